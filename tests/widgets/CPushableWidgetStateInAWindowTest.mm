#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "graphics/CPushableImageWidgetGraphics.h"
#include "gui/GUI/CMouseTarget.h"
#include "tests/widgets/FrameStrips.h"
#include "tests/widgets/WidgetTestFixture.h"
#include "widgets/CPushableWidgetState.h"

namespace Tessel::DataModel::GUIWidgets {
namespace {

using Core::C2DPoint;
using Core::C2DSize;
using Testing::FrameOfColor;

constexpr C2DSize kSize(40, 30);
constexpr C2DPoint kPosition(40, 30);
// A point inside the widget and one outside it.
constexpr C2DPoint kInside(60, 45);
constexpr C2DPoint kOutside(200, 150);

// A pressable image widget as the skin's buttons are: its user control
// pushes the state on a left press and lets it go on the release, then
// passes the event on to the widget's idle target.
class CStateImageWidget : public GUI::CLightWidget
{
public:
  CStateImageWidget()
  {
    for (int state = 0; state < 5; ++state)
    {
      m_images.push_back(Testing::MakeFrameStrip(kSize, 1, state));
      m_drawer.SetStateImage(state, *m_images.back(), nullptr);
    }
    m_drawer.AdjustSizeToImages();
    SetPosition(kPosition);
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

  std::vector<std::unique_ptr<Graphics::ISharedImage>> m_images;
  CPushableWidgetState m_state{*this};
  CPushableImageWidgetGraphics m_drawer{m_state};
  CPressControl m_control{CLightWidget::GetUserMouseTarget(), m_state};
};

class CPushableWidgetStateInAWindowTest : public Testing::CWidgetTest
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
  int Shown() { return FrameOfColor(ShownPixel(kInside.x, kInside.y)); }
  // After a release with the pointer away: focused by the press, or not.
  int Away() { return widget->HasFocus() ? PushableWidget::kFocus : PushableWidget::kNormal; }

  CStateImageWidget* widget = nullptr;
};

TEST_F(CPushableWidgetStateInAWindowTest, ThePointerEntersPressesReleasesAndLeaves)
{
  MouseAt(NSMouseMoved, kOutside);
  EXPECT_EQ(PushableWidget::kNormal, Shown());
  MouseAt(NSMouseMoved, kInside);
  EXPECT_EQ(PushableWidget::kHover, Shown());
  MouseAt(NSLeftMouseDown, kInside);
  EXPECT_EQ(PushableWidget::kPushed, Shown());
  MouseAt(NSLeftMouseUp, kInside);
  // The press took the focus; the pointer over the widget wins over it.
  EXPECT_TRUE(widget->HasFocus());
  EXPECT_EQ(PushableWidget::kHover, Shown());
  MouseAt(NSMouseMoved, kOutside);
  EXPECT_EQ(PushableWidget::kFocus, Shown());

  // Pressed, dragged away and released there.
  MouseAt(NSMouseMoved, kInside);
  MouseAt(NSLeftMouseDown, kInside);
  MouseAt(NSLeftMouseDragged, kOutside);
  EXPECT_EQ(PushableWidget::kPushed, Shown());
  MouseAt(NSLeftMouseUp, kOutside);
  EXPECT_EQ(Away(), Shown());
}

TEST_F(CPushableWidgetStateInAWindowTest, DisabledShowsImageZeroAndAPressedWidgetComesBackPushed)
{
  MouseAt(NSMouseMoved, kInside);
  MouseAt(NSLeftMouseDown, kInside);
  widget->SetEnabled(false);
  EXPECT_EQ(PushableWidget::kDisabled, Shown());
  widget->SetEnabled(true);
  EXPECT_EQ(PushableWidget::kPushed, Shown());
  MouseAt(NSLeftMouseUp, kInside);
  EXPECT_EQ(PushableWidget::kHover, Shown());

  widget->SetEnabled(false);
  MouseAt(NSMouseMoved, kOutside);
  EXPECT_EQ(PushableWidget::kDisabled, Shown());
}

} // namespace
} // namespace Tessel::DataModel::GUIWidgets
