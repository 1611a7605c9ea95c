#include <gtest/gtest.h>

#include "graphics/CPushableImageWidgetGraphics.h"
#include "gui/GUI/CMouseTarget.h"
#include "tests/widgets/StateImages.h"
#include "tests/widgets/WidgetTestFixture.h"
#include "widgets/CPushableWidgetState.h"

namespace Tessel::DataModel::GUIWidgets {
namespace {

using Core::C2DPoint;
using Tessel::Testing::FrameOfColor;
using Testing::kButtonPosition;
using Testing::kInButton;
using Testing::kOffButton;

// A pressable image widget as the skin's buttons are: its user control
// pushes the state on a left press and lets it go on the release, then
// passes the event on to the widget's idle target.
class CStateImageWidget : public GUI::CLightWidget
{
public:
  CStateImageWidget()
  {
    Tessel::Testing::SetStateImages(m_drawer);
    SetPosition(kButtonPosition);
    ConnectGraphics();
  }
  ~CStateImageWidget() override { DisconnectGraphics(); }

  CPushableImageWidgetGraphics* GetGraphics() override { return &m_drawer; }
  const CPushableImageWidgetGraphics* GetGraphics() const override { return &m_drawer; }
  GUI::IMouseTarget& GetUserMouseTarget() override { return m_control; }

private:
  class CPressControl : public GUI::CMouseTarget
  {
  public:
    CPressControl(GUI::IMouseTarget& next, CPushableWidgetState& state) : CMouseTarget(&next), m_state(state) {}
    void OnLeftButtonDown(const GUI::IMouseEvent& event) override
    {
      m_state.SetPushed(true);
      CMouseTarget::OnLeftButtonDown(event);
    }
    void OnLeftButtonUp(const GUI::IMouseEvent& event) override
    {
      m_state.SetPushed(false);
      CMouseTarget::OnLeftButtonUp(event);
    }

  private:
    CPushableWidgetState& m_state;
  };

  CPushableWidgetState m_state{*this};
  CPushableImageWidgetGraphics m_drawer{m_state};
  CPressControl m_control{CLightWidget::GetUserMouseTarget(), m_state};
};

class CPushableWidgetStateInAWindowTest : public Tessel::Testing::CWidgetTest
{
protected:
  void SetUp() override
  {
    CWidgetTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    Root().AddChild(widget = new CStateImageWidget, true);
    ASSERT_TRUE(ShowWindow());
  }

  void MouseAt(NSEventType type, const C2DPoint& point) { Mouse(type, point.x, point.y); }
  // The state image the window shows in the middle of the widget.
  int Shown() { return FrameOfColor(ShownPixel(kInButton.x, kInButton.y)); }
  // After a release with the pointer away: focused by the press, or not.
  int Away() { return widget->HasFocus() ? PushableWidget::kFocus : PushableWidget::kNormal; }

  CStateImageWidget* widget = nullptr;
};

TEST_F(CPushableWidgetStateInAWindowTest, ThePointerEntersPressesReleasesAndLeaves)
{
  MouseAt(NSMouseMoved, kOffButton);
  EXPECT_EQ(PushableWidget::kNormal, Shown());
  MouseAt(NSMouseMoved, kInButton);
  EXPECT_EQ(PushableWidget::kHover, Shown());
  MouseAt(NSLeftMouseDown, kInButton);
  EXPECT_EQ(PushableWidget::kPushed, Shown());
  MouseAt(NSLeftMouseUp, kInButton);
  // The press took the focus; the pointer over the widget wins over it.
  EXPECT_TRUE(widget->HasFocus());
  EXPECT_EQ(PushableWidget::kHover, Shown());
  MouseAt(NSMouseMoved, kOffButton);
  EXPECT_EQ(PushableWidget::kFocus, Shown());

  // Pressed, dragged away and released there.
  MouseAt(NSMouseMoved, kInButton);
  MouseAt(NSLeftMouseDown, kInButton);
  MouseAt(NSLeftMouseDragged, kOffButton);
  EXPECT_EQ(PushableWidget::kPushed, Shown());
  MouseAt(NSLeftMouseUp, kOffButton);
  EXPECT_EQ(Away(), Shown());
}

TEST_F(CPushableWidgetStateInAWindowTest, DisabledShowsImageZeroAndAPressedWidgetComesBackPushed)
{
  MouseAt(NSMouseMoved, kInButton);
  MouseAt(NSLeftMouseDown, kInButton);
  widget->SetEnabled(false);
  EXPECT_EQ(PushableWidget::kDisabled, Shown());
  widget->SetEnabled(true);
  EXPECT_EQ(PushableWidget::kPushed, Shown());
  MouseAt(NSLeftMouseUp, kInButton);
  EXPECT_EQ(PushableWidget::kHover, Shown());

  widget->SetEnabled(false);
  MouseAt(NSMouseMoved, kOffButton);
  EXPECT_EQ(PushableWidget::kDisabled, Shown());
}

} // namespace
} // namespace Tessel::DataModel::GUIWidgets
