#pragma once

// Objective-C++ only.
#include <optional>

#include "gui/GUI/IMouseEvent.h"
#include "gui/cocoa/COSXNativeNSEvent.h"

namespace Tessel::GUI::Private {

// A mouse event for the targets: the position in the receiving view and the
// button states the view keeps (not Cocoa's).
class COSXMouseEvent : public virtual IMouseEvent
{
public:
  // At the position given, when one is (a double click is where its second
  // press was), else at the native event's.
  COSXMouseEvent(COSXNativeNSEvent* native, bool leftDown, bool otherDown, bool rightDown,
                 std::optional<Core::C2DPoint> position = std::nullopt)
    : m_native(native), m_position(position), m_right(rightDown), m_left(leftDown), m_other(otherDown)
  {
  }

  INativeEvent& GetNativeEvent() const override { return *m_native; }
  // The position given, else the event's window location in the receiving
  // view, top-left origin; (0, 0) without an NSEvent or a view.
  Core::C2DPoint GetPosition() const override;
  bool IsModifierDown(int modifier) const override;
  bool IsButtonDown(int button) const override;
  bool IsAnyButtonDown() const override;

private:
  COSXNativeNSEvent* m_native;
  std::optional<Core::C2DPoint> m_position;
  bool m_right;
  bool m_left;
  bool m_other;
};

} // namespace Tessel::GUI::Private
