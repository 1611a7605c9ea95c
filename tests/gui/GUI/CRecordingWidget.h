#pragma once

#include "gui/GUI/IWidget.h"
#include "tests/gui/GUI/TRecordingWidgetBase.h"

namespace Tessel::Testing {

// A native widget double: a native view it may or may not have, a parent,
// and a client area inside a border.
class CRecordingWidget : public TRecordingWidgetBase<GUI::IWidget>
{
public:
  CRecordingWidget(int width, int height) { size = Core::C2DSize(width, height); }

  // ISystemObject
  void Destroy() override { hasView = false; }
  Core::IEventProvider& GetDestroyedEvent() override { return m_destroyed; }
  bool Exists() const override { return hasView; }
  Core::C2DSize GetNativeSize() override { return size; }
  // The size less the border: left and top `border`, right and bottom
  // `border` too.
  Core::C2DRectangle GetClientRectangle() override
  {
    return Core::C2DRectangle(border, border, size.width - 2 * border, size.height - 2 * border);
  }
  System::ITimerProvider* GetTimerProvider() override { return nullptr; }
  System::IThreadInvoker* GetThreadInvoker() override { return nullptr; }
  // IWidget
  GUI::NativeViewHandle GetNativeView() override { return nullptr; }
  GUI::IWidget* GetParent() override { return parent; }
  void SetParent(GUI::IWidget& value) override { parent = &value; }
  Containers::TIIterator<GUI::IWidget>* GetChildren() override { return nullptr; }
  void PlaceAbove(GUI::IWidget&) override {}
  bool CanBecomeKeyView() override { return false; }
  void SetCanBecomeKeyView(bool) override {}
  Core::C2DPoint GetNativePosition() override { return position; }
  Core::C2DPoint GetScreenPosition() override { return position; }
  void SetOffscreenType(int) override {}
  void SetDeferredUpdate(bool) override {}

  bool hasView = true;
  int border = 0;
  GUI::IWidget* parent = nullptr;

private:
  Core::CEventProvider m_destroyed;
};

} // namespace Tessel::Testing
