#pragma once

#include <vector>

#include "foundation/Core/C2DRectangle.h"
#include "foundation/Core/C2DSize.h"
#include "tests/gui/GUI/CWidgetRootStub.h"

namespace Tessel::Testing {

// A host for light-widget trees: the widget root as it stands, recording the
// redraws it is asked for instead of passing them to a view. It may borrow a
// real view (not owned); without one it counts as shown while visible, as a
// made view would.
class CRecordingHost : public CWidgetRootStub
{
public:
  explicit CRecordingHost(const Core::C2DSize& size, GUI::NativeViewHandle view = nullptr)
  {
    SetSize(size);
    SetNativeViewHandle(view);
  }

  void InvalidateRect(const Core::C2DRectangle& rectangle) override { invalidated.push_back(rectangle); }
  bool IsShown() override { return HasNativeView() ? CWidgetRoot::IsShown() : IsVisible(); }

  std::vector<Core::C2DRectangle> invalidated;
};

} // namespace Tessel::Testing
