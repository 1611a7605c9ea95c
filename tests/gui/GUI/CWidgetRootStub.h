#pragma once

#include "foundation/Core/C2DRectangle.h"
#include "gui/GUI/CWidgetRoot.h"

namespace Tessel::Testing {

// The widget root with what its platform half adds doing nothing: the base
// of test widgets that need the root's own behaviour and no more.
class CWidgetRootStub : public GUI::CWidgetRoot
{
public:
  void InvalidateRect(const Core::C2DRectangle&) override {}
  Containers::TIIterator<GUI::IWidget>* GetChildren() override { return nullptr; }
  bool CanBecomeKeyView() override { return false; }
  void SetCanBecomeKeyView(bool) override {}
  void SetOffscreenType(int) override {}
  void SetDeferredUpdate(bool) override {}
  System::ITimerProvider* GetTimerProvider() override { return nullptr; }
  System::IThreadInvoker* GetThreadInvoker() override { return nullptr; }

private:
  void CallNativeDefault(GUI::INativeEvent&) override {}
};

} // namespace Tessel::Testing
