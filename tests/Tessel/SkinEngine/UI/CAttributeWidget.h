#pragma once

#include <memory>

#include "foundation/Core/CEventProvider.h"
#include "gui/GUI/ICursor.h"
#include "tests/gui/GUI/CRecordingWidget.h"

namespace Tessel::Testing {

// A native widget double that keeps what the common widget attributes set,
// with its own focus, opacity and mouse-over events.
class CAttributeWidget : public CRecordingWidget
{
public:
  CAttributeWidget() : CRecordingWidget(10, 10) {}

  void SetOffscreenType(int type) override { offscreenType = type; }
  void SetDeferredUpdate(bool deferred) override { deferredUpdate = deferred; }
  void SetCursor(const GUI::ICursor* value) override { cursor.reset(value != nullptr ? value->Clone() : nullptr); }
  GUI::ICursor* GetCursor() override { return cursor.get(); }
  void SetWantsKeyboardFocus(bool wants) override { wantsFocus = wants; }
  bool WantsKeyboardFocus() const override { return wantsFocus; }
  void SetFocus(bool value) override
  {
    if (value == focus)
      return;
    focus = value;
    focusChanged.Notify();
  }
  bool HasFocus() override { return focus; }
  Core::IEventProvider& GetFocusChangedEvent() override { return focusChanged; }
  // Passed on as written, so that what the published property hands over
  // shows.
  void SetAlpha(float value) override
  {
    alpha = value;
    alphaChanged.Notify();
  }
  Core::IEventProvider& GetAlphaChangedEvent() override { return alphaChanged; }
  bool IsMouseOver() const override { return mouseOver; }
  Core::IEventProvider& GetMouseOverChangedEvent() override { return mouseOverChanged; }

  int offscreenType = -1;
  bool deferredUpdate = false;
  bool wantsFocus = false;
  bool focus = false;
  bool mouseOver = false;
  std::unique_ptr<GUI::ICursor> cursor;
  Core::CEventProvider focusChanged;
  Core::CEventProvider alphaChanged;
  Core::CEventProvider mouseOverChanged;
};

} // namespace Tessel::Testing
