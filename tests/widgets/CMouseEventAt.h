#pragma once

#include "gui/GUI/EModifier.h"
#include "tests/gui/GUI/CFakeEvent.h"

namespace Tessel::Testing {

// A mouse event at a point of the widget, Alt held or not: for points and
// widget sizes that a window never delivers (the toolkit's hit test leaves
// out a widget's left column and top row, so the whole of a widget one
// pixel wide).
class CMouseEventAt : public CFakeEvent
{
public:
  explicit CMouseEventAt(const Core::C2DPoint& at, bool alt = false) : m_at(at), m_alt(alt) {}
  Core::C2DPoint GetPosition() const override { return m_at; }
  bool IsModifierDown(int modifier) const override { return m_alt && modifier == GUI::kModifierOption; }

private:
  Core::C2DPoint m_at;
  bool m_alt;
};

} // namespace Tessel::Testing
