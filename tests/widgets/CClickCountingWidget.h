#pragma once

#include "gui/GUI/CMouseTarget.h"
#include "tests/gui/GUI/CTestLightWidget.h"

namespace Tessel::Testing {

// A plain widget that counts the left clicks it gets: what lies under a
// widget that should let clicks through.
class CClickCountingWidget : public CTestLightWidget
{
public:
  explicit CClickCountingWidget(const Core::C2DRectangle& rectangle) : CTestLightWidget(rectangle) {}
  GUI::IMouseTarget& GetUserMouseTarget() override { return m_counter; }

  int clicks = 0;

private:
  class CCounter : public GUI::CMouseTarget
  {
  public:
    explicit CCounter(CClickCountingWidget& owner) : CMouseTarget(nullptr), m_owner(owner) {}
    void OnLeftClick(const GUI::IMouseEvent&) override { ++m_owner.clicks; }

  private:
    CClickCountingWidget& m_owner;
  };
  CCounter m_counter{*this};
};

} // namespace Tessel::Testing
