#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <functional>
#include <list>
#include <string>
#include <vector>

#include "tests/support/CFunctionCommand.h"
#include "tests/widgets/CMouseEventAt.h"
#include "tests/widgets/CRecordedParam.h"
#include "tests/widgets/WidgetTestFixture.h"
#include "widgets/CGUIXYZoomSelector.h"

namespace Tessel::DataModel::GUIWidgets {
namespace {

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;
using Strings = std::vector<std::string>;
using Tessel::Testing::CMouseEventAt;
using Tessel::Testing::CRecordedParam;

constexpr C2DPoint kZoomPadAt(40, 40);
constexpr C2DSize kZoomPadSize(201, 101);
constexpr std::uint32_t kWhite = 0xFFFFFF;

// A rectangle as x, y, width and height, to compare.
std::array<int, 4> Sides(const C2DRectangle& r)
{
  return {r.x, r.y, r.width, r.height};
}

// What the selector does to its four zoom and offset parameters, in one
// log, in the order it does it.
class COrderLog
{
public:
  void Watch(Objects::CCaptureParam& param, const std::string& name)
  {
    Add(param.GetCaptureBeginEvent(), [=] { return name + " begin"; });
    Add(param.GetCaptureEndEvent(), [=] { return name + " end"; });
    Objects::CCaptureParam* watched = &param;
    Add(param.GetValueChangedEvent(), [=] { return name + " set " + ValueText(watched->GetValue()); });
  }
  ~COrderLog()
  {
    auto command = m_commands.begin();
    for (Core::IEventProvider* source : m_sources)
      source->RemoveListener(&*command++);
  }

  Strings log;

private:
  static std::string ValueText(float value)
  {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
  }
  void Add(Core::IEventProvider& source, std::function<std::string()> entry)
  {
    m_commands.emplace_back([=] { log.push_back(entry()); });
    source.AddListener(m_commands.back());
    m_sources.push_back(&source);
  }

  std::list<Tessel::Testing::CFunctionCommand> m_commands;
  std::vector<Core::IEventProvider*> m_sources;
};

// A selector of a size over six parameters: x and y of 0 to 1, zooms of 1
// to 10 at 1 and offsets of 0 to 1 at 0, those the defaults.
struct SSelector
{
  explicit SSelector(const C2DSize& size = kZoomPadSize)
  {
    for (CRecordedParam* zoom : {&xZoom, &yZoom})
    {
      zoom->param.GetParamInfo().SetMin(1.0f);
      zoom->param.GetParamInfo().SetDefault(1.0f);
      zoom->param.SetValue(1.0f);
    }
    order.Watch(xZoom.param, "x zoom");
    order.Watch(yZoom.param, "y zoom");
    order.Watch(xOffset.param, "x offset");
    order.Watch(yOffset.param, "y offset");
    selector.SetPosition(kZoomPadAt);
    selector.GetGraphics()->SetSize(size);
  }
  // The view the graph shows, as the skin gives it to the x and y controls,
  // with the zoom and offset parameters at it.
  void View(float xZoomValue, float xOffsetValue, float yZoomValue, float yOffsetValue)
  {
    selector.GetXControl().SetZoom(xZoomValue);
    selector.GetXControl().SetOffset(xOffsetValue);
    selector.GetYControl().SetZoom(yZoomValue);
    selector.GetYControl().SetOffset(yOffsetValue);
    xZoom.param.SetValue(xZoomValue);
    xOffset.param.SetValue(xOffsetValue);
    yZoom.param.SetValue(yZoomValue);
    yOffset.param.SetValue(yOffsetValue);
    order.log.clear();
  }
  // The four parameters' values.
  std::vector<float> Zooms() const
  {
    return {xZoom.param.GetValue(), yZoom.param.GetValue(), xOffset.param.GetValue(), yOffset.param.GetValue()};
  }

  CRecordedParam x{0.3f, 1.0f};
  CRecordedParam y{0.6f, 1.0f};
  CRecordedParam xZoom{1.0f, 10.0f};
  CRecordedParam yZoom{1.0f, 10.0f};
  CRecordedParam xOffset{0.0f, 1.0f};
  CRecordedParam yOffset{0.0f, 1.0f};
  COrderLog order;
  CGUIXYZoomSelector selector{x.param, y.param, xZoom.param, yZoom.param, xOffset.param, yOffset.param};
};

class CGUIXYZoomSelectorTest : public Tessel::Testing::CWidgetTest
{
protected:
  void SetUp() override
  {
    CWidgetTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    Root().AddChild(&m_shown.selector, false);
    ASSERT_TRUE(ShowWindow());
    // The pointer comes in; the toolkit makes that event an entry.
    PadMouse(NSMouseMoved, 100, 50);
  }
  void TearDown() override
  {
    Root().RemoveChild(&m_shown.selector);
    CWidgetTest::TearDown();
  }

  // A mouse event at exactly that point of the pad.
  void PadMouse(NSEventType type, int x, int y, NSUInteger flags = 0)
  {
    MouseExactly(type, kZoomPadAt.x + x, kZoomPadAt.y + y, flags);
  }
  // A press at from, one drag to to and the release there.
  void Drag(const C2DPoint& from, const C2DPoint& to)
  {
    PadMouse(NSMouseMoved, from.x, from.y);
    PadMouse(NSLeftMouseDown, from.x, from.y);
    PadMouse(NSLeftMouseDragged, to.x, to.y);
    PadMouse(NSLeftMouseUp, to.x, to.y);
  }
  // The colour the window shows at a point of the pad.
  std::uint32_t PadPixel(int x, int y) { return ShownPixel(kZoomPadAt.x + x, kZoomPadAt.y + y); }

  SSelector m_shown;
};

TEST_F(CGUIXYZoomSelectorTest, ADragShowsTheSelectionAndItsReleaseZoomsIntoItInOneGesture)
{
  PadMouse(NSMouseMoved, 50, 25);
  PadMouse(NSLeftMouseDown, 50, 25);
  EXPECT_EQ(Sides(C2DRectangle(50, 25, 1, 1)), Sides(m_shown.selector.GetGraphics()->GetRectangle()));
  PadMouse(NSLeftMouseDragged, 149, 74);
  EXPECT_EQ(Sides(C2DRectangle(50, 25, 100, 50)), Sides(m_shown.selector.GetGraphics()->GetRectangle()));
  // The outline where the pointer dragged, the graph under it inside.
  EXPECT_EQ(kWhite, PadPixel(50, 50));
  EXPECT_EQ(kWhite, PadPixel(100, 25));
  EXPECT_EQ(kRootColor, PadPixel(100, 50));
  EXPECT_EQ(kRootColor, PadPixel(40, 50));
  // x and y follow the pointer as on the XY pad, without a gesture.
  EXPECT_FLOAT_EQ(149.0f / 200.0f, m_shown.x.param.GetValue());
  EXPECT_FLOAT_EQ(0.26f, m_shown.y.param.GetValue());
  EXPECT_FALSE(m_shown.x.param.IsCaptured() || m_shown.y.param.IsCaptured());
  EXPECT_EQ((Strings{"x zoom begin", "y zoom begin", "x offset begin", "y offset begin"}), m_shown.order.log);

  PadMouse(NSLeftMouseUp, 149, 74);
  EXPECT_EQ((Strings{"x zoom begin", "y zoom begin", "x offset begin", "y offset begin", "x zoom set 2.01",
                     "y zoom set 2.02", "x offset set 0.50", "y offset set 0.50", "x zoom end", "y zoom end",
                     "x offset end", "y offset end"}),
            m_shown.order.log);
  EXPECT_FLOAT_EQ(2.01f, m_shown.xZoom.param.GetValue());
  EXPECT_FLOAT_EQ(2.02f, m_shown.yZoom.param.GetValue());
  EXPECT_NEAR(0.5f, m_shown.xOffset.param.GetValue(), 1e-6f);
  EXPECT_NEAR(0.5f, m_shown.yOffset.param.GetValue(), 1e-6f);
  // The selection collapses where the button went up, and no longer shows.
  EXPECT_EQ(Sides(C2DRectangle(149, 74, 0, 0)), Sides(m_shown.selector.GetGraphics()->GetRectangle()));
  EXPECT_EQ(kRootColor, PadPixel(50, 50));
}

TEST_F(CGUIXYZoomSelectorTest, AClickWithoutMovingCentresTheClickedPointOnlyWhenZoomedIn)
{
  struct SRow
  {
    const char* name;
    float zoom;
    float offset;
    std::vector<float> after; // x zoom, y zoom, x offset, y offset
  };
  // At x 150: c = (150 + 151) / 2 / 200; at y 30: c = 1 - (30 + 31) / 2 / 100.
  const SRow rows[] = {
    {"zoom 1", 1.0f, 0.0f, {1.0f, 1.0f, 0.0f, 0.0f}},
    {"zoom 2", 2.0f, 0.5f, {2.0f, 2.0f, 0.5f + (0.7525f - 0.5f), 0.5f + (0.695f - 0.5f)}},
  };
  for (const SRow& row : rows)
  {
    SCOPED_TRACE(row.name);
    m_shown.View(row.zoom, row.offset, row.zoom, row.offset);
    Drag(C2DPoint(150, 30), C2DPoint(150, 30));
    const std::vector<float> after = m_shown.Zooms();
    for (int i = 0; i < 4; ++i)
      EXPECT_NEAR(row.after[i], after[i], 1e-5f) << i;
    // The zooms were written unchanged: no change told.
    for (const std::string& entry : m_shown.order.log)
      EXPECT_EQ(std::string::npos, entry.find("zoom set")) << entry;
  }
}

TEST_F(CGUIXYZoomSelectorTest, AReleaseBeyondThePadIsKeptToThePixelsOfTheWholeRange)
{
  struct SRow
  {
    const char* name;
    C2DPoint from;
    C2DPoint to;
    std::vector<float> after;
  };
  // Clamped to (200, 100): the selection (150, 50, 51, 51). Clamped to (0,
  // 0): from (50, 50) the two-corner rectangle normalises to (1, 1, 49, 49).
  const SRow rows[] = {
    {"right and below", {150, 50}, {250, 150}, {201.0f / 51, 101.0f / 51, 0.0f, 0.0f}},
    {"left and above", {50, 50}, {-30, -20}, {201.0f / 49, 101.0f / 49, 0.0f, 0.0f}},
  };
  for (const SRow& row : rows)
  {
    SCOPED_TRACE(row.name);
    m_shown.View(1.0f, 0.0f, 1.0f, 0.0f);
    Drag(row.from, row.to);
    const std::vector<float> after = m_shown.Zooms();
    EXPECT_FLOAT_EQ(row.after[0], after[0]);
    EXPECT_FLOAT_EQ(row.after[1], after[1]);
    // The collapsed selection is at the point let go, unclamped.
    EXPECT_EQ(Sides(C2DRectangle(row.to, C2DSize())), Sides(m_shown.selector.GetGraphics()->GetRectangle()));
  }
  // The last row's offsets, by the centring formula.
  const float xZoom = 201.0f / 49;
  const float yZoom = 101.0f / 49;
  EXPECT_NEAR((0.1275 * xZoom - 0.5) / (xZoom - 1), m_shown.xOffset.param.GetValue(), 1e-5);
  EXPECT_NEAR((0.745 * yZoom - 0.5) / (yZoom - 1), m_shown.yOffset.param.GetValue(), 1e-5);
}

TEST_F(CGUIXYZoomSelectorTest, AZoomLimitedToExactlyOneLeavesItsOffset)
{
  m_shown.xZoom.param.GetParamInfo().SetMax(1.0f);
  m_shown.View(1.0f, 0.25f, 1.0f, 0.0f);
  Drag(C2DPoint(50, 25), C2DPoint(149, 74));
  EXPECT_EQ((std::vector<float>{1.0f, 2.02f, 0.25f, 0.5f}), m_shown.Zooms());
  // The x zoom parameter tells of the write it limited back to 1.
  EXPECT_EQ((Strings{"x zoom begin", "y zoom begin", "x offset begin", "y offset begin", "x zoom set 1.00",
                     "y zoom set 2.02", "y offset set 0.50", "x zoom end", "y zoom end", "x offset end", "y offset end"}),
            m_shown.order.log);
}

TEST_F(CGUIXYZoomSelectorTest, TheRightButtonAndAltClickResetTheFourInOrderInOneGesture)
{
  struct SRow
  {
    const char* name;
    NSEventType down;
    NSEventType up;
    NSUInteger flags;
  };
  const SRow rows[] = {{"right button", NSRightMouseDown, NSRightMouseUp, 0},
                       {"Alt-click", NSLeftMouseDown, NSLeftMouseUp, NSAlternateKeyMask}};
  for (const SRow& row : rows)
  {
    SCOPED_TRACE(row.name);
    m_shown.View(3.0f, 0.25f, 2.0f, 0.75f);
    PadMouse(row.down, 100, 50, row.flags);
    PadMouse(row.up, 100, 50, row.flags);
    EXPECT_EQ((Strings{"x zoom begin", "y zoom begin", "x offset begin", "y offset begin", "x zoom set 1.00",
                       "y zoom set 1.00", "x offset set 0.00", "y offset set 0.00", "x zoom end", "y zoom end",
                       "x offset end", "y offset end"}),
              m_shown.order.log);
    // No selection was begun.
    EXPECT_EQ(0, m_shown.selector.GetGraphics()->GetRectangle().width);
  }
}

// Sizes and events the window never delivers, given to the mouse control as
// the window would.
TEST(CGUIXYZoomSelectorMouseControlTest, AReleaseWithoutAPressAndAOnePixelPadChangeNoZoom)
{
  SSelector lone;
  GUI::IMouseTarget& mouse = lone.selector.GetUserMouseTarget();
  lone.View(2.0f, 0.5f, 2.0f, 0.5f);
  mouse.OnLeftButtonUp(CMouseEventAt(C2DPoint(60, 40)));
  EXPECT_TRUE(lone.order.log.empty());

  for (const C2DSize& size : {C2DSize(1, 101), C2DSize(201, 1)})
  {
    SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
    SSelector thin(size);
    thin.View(2.0f, 0.5f, 2.0f, 0.5f);
    GUI::IMouseTarget& thinMouse = thin.selector.GetUserMouseTarget();
    thinMouse.OnLeftButtonDown(CMouseEventAt(C2DPoint(0, 0)));
    thinMouse.OnMouseDrag(CMouseEventAt(C2DPoint(30, 30)));
    thinMouse.OnLeftButtonUp(CMouseEventAt(C2DPoint(30, 30)));
    EXPECT_EQ((Strings{"x zoom begin", "y zoom begin", "x offset begin", "y offset begin", "x zoom end", "y zoom end",
                       "x offset end", "y offset end"}),
              thin.order.log);
    EXPECT_EQ(Sides(C2DRectangle(30, 30, 0, 0)), Sides(thin.selector.GetGraphics()->GetRectangle()));
  }
}

} // namespace
} // namespace Tessel::DataModel::GUIWidgets
