#pragma once

#include "foundation/Core/C2DRectangle.h"
#include "gui/GUI/IObject.h"

namespace Tessel::GUI {

class ICursor;

// What native and light widgets share: hit testing, mouse-over, redraw
// requests, the cursor and the keyboard-focus wish.
class IWidgetBase : public virtual IObject
{
public:
  // A light widget's state, as its drawers show it.
  enum EWidgetState : int
  {
    kStateDisabled = 0,
    kStateNormal = 1,
    kStateFocused = 2,
    kStateMouseOver = 3,
  };

  using MousePositionEventProvider = Core::TIArgEventProvider<const Core::C2DPoint&>;

  virtual void SetWantsKeyboardFocus(bool wants) = 0;
  virtual bool WantsKeyboardFocus() const = 0;
  virtual bool IsMouseOver() const = 0;
  // The point is in the widget's coordinates.
  virtual bool HitTest(const Core::C2DPoint& point) = 0;
  virtual MousePositionEventProvider& GetMousePositionEvent() = 0;
  virtual Core::IEventProvider& GetMouseOverChangedEvent() = 0;
  virtual void SetHitTestEnabled(bool enabled) = 0;
  virtual bool IsHitTestEnabled() const = 0;
  // Asks for a redraw of the rectangle, in the widget's coordinates.
  virtual void InvalidateRect(const Core::C2DRectangle& rectangle) = 0;
  virtual void Invalidate() = 0;
  // Keeps a clone of the cursor (null: none).
  virtual void SetCursor(const ICursor* cursor) = 0;
  // The widget's cursor, still owned by the widget; null when none.
  virtual ICursor* GetCursor() = 0;
  virtual Core::C2DPoint GetPositionInHost() = 0;
};

} // namespace Tessel::GUI
