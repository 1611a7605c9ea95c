#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/widgets/CMouseEventAt.h"
#include "tests/widgets/CRecordedParam.h"
#include "tests/widgets/WidgetTestFixture.h"
#include "widgets/CGUIParamMouseCoordinates.h"

namespace Tessel::DataModel::GUIWidgets {
namespace {

using Core::C2DPoint;
using Core::C2DSize;
using Strings = std::vector<std::string>;

constexpr C2DPoint kPadAt(40, 40);
constexpr C2DSize kPadSize(101, 101);

// Two parameters of 0 to 1 (values are positions), at 0.3 and 0.6, under a
// pad; each records what the pad does to it from here on.
struct SPad
{
  SPad()
  {
    pad.SetPosition(kPadAt);
    pad.GetGraphics()->SetSize(kPadSize);
  }

  Tessel::Testing::CRecordedParam x{0.3f, 1.0f};
  Tessel::Testing::CRecordedParam y{0.6f, 1.0f};
  CGUIParamMouseCoordinates pad{x.param, y.param};
};

class CGUIParamMouseCoordinatesTest : public Tessel::Testing::CWidgetTest
{
protected:
  void SetUp() override
  {
    CWidgetTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    Root().AddChild(&m_shown.pad, false);
    ASSERT_TRUE(ShowWindow());
  }
  void TearDown() override
  {
    Root().RemoveChild(&m_shown.pad);
    CWidgetTest::TearDown();
  }

  // A mouse event at exactly that point of the pad.
  void PadMouse(NSEventType type, int x, int y) { MouseExactly(type, kPadAt.x + x, kPadAt.y + y); }
  // The pointer comes in: the move that enters is a move over the pad, and
  // writes its place.
  void Enter()
  {
    PadMouse(NSMouseMoved, 70, 70);
    EXPECT_EQ(Strings{"set outside 0.70"}, m_shown.x.Take());
    EXPECT_EQ(Strings{"set outside 0.30"}, m_shown.y.Take());
  }

  SPad m_shown;
};

TEST_F(CGUIParamMouseCoordinatesTest, MovesOverThePadWriteTheirPlaceWithoutAGesture)
{
  EXPECT_FALSE(m_shown.pad.WantsKeyboardFocus());
  Enter();
  struct SRow
  {
    C2DPoint at;
    const char* x;
    const char* y;
  };
  const SRow rows[] = {
    {{100, 100}, "set outside 1.00", "set outside 0.00"},
    {{50, 25}, "set outside 0.50", "set outside 0.75"},
    {{1, 99}, "set outside 0.01", "set outside 0.01"},
  };
  for (const SRow& row : rows)
  {
    SCOPED_TRACE(testing::Message() << row.at.x << ", " << row.at.y);
    PadMouse(NSMouseMoved, row.at.x, row.at.y);
    EXPECT_EQ(Strings{row.x}, m_shown.x.Take());
    EXPECT_EQ(Strings{row.y}, m_shown.y.Take());
  }
  // Clicks write nothing more.
  PadMouse(NSLeftMouseDown, 50, 25);
  PadMouse(NSLeftMouseUp, 50, 25);
  EXPECT_TRUE(m_shown.x.Take().empty());
  EXPECT_TRUE(m_shown.y.Take().empty());
}

TEST_F(CGUIParamMouseCoordinatesTest, ADragWithTheButtonHeldChangesNothing)
{
  Enter();
  PadMouse(NSMouseMoved, 50, 25);
  PadMouse(NSLeftMouseDown, 50, 25);
  m_shown.x.Take();
  m_shown.y.Take();
  for (const C2DPoint& at : {C2DPoint(10, 10), C2DPoint(90, 80), C2DPoint(60, 30)})
    PadMouse(NSLeftMouseDragged, at.x, at.y);
  PadMouse(NSLeftMouseUp, 60, 30);
  EXPECT_TRUE(m_shown.x.Take().empty());
  EXPECT_TRUE(m_shown.y.Take().empty());
  EXPECT_EQ(0.5f, m_shown.x.param.GetValue());
  EXPECT_EQ(0.75f, m_shown.y.param.GetValue());
}

// Points and sizes the window never delivers to the pad, given to its mouse
// control as the window would.
TEST(CMouseCoordinatesMouseControlTest, TheTopLeftCornerOutsidePointsAndShortAxes)
{
  struct SRow
  {
    const char* name;
    C2DSize size;
    C2DPoint at;
    float x; // the values after the move; 0.3 and 0.6 untouched
    float y;
  };
  const SRow rows[] = {
    {"top-left corner", kPadSize, {0, 0}, 0.0f, 1.0f},
    {"left of the pad", kPadSize, {-1, 50}, 0.3f, 0.6f},
    {"above the pad", kPadSize, {50, -1}, 0.3f, 0.6f},
    {"right of the pad", kPadSize, {101, 50}, 0.3f, 0.6f},
    {"below the pad", kPadSize, {50, 101}, 0.3f, 0.6f},
    {"one pixel wide", {1, 101}, {0, 50}, 0.3f, 0.5f},
    {"one pixel high", {101, 1}, {25, 0}, 0.25f, 0.6f},
    {"one pixel", {1, 1}, {0, 0}, 0.3f, 0.6f},
    {"no width", {0, 101}, {0, 50}, 0.3f, 0.6f},
    {"no size", {0, 0}, {0, 0}, 0.3f, 0.6f},
  };
  for (const SRow& row : rows)
  {
    SCOPED_TRACE(row.name);
    SPad shown;
    shown.pad.GetGraphics()->SetSize(row.size);
    shown.pad.GetUserMouseTarget().OnMouseMove(Tessel::Testing::CMouseEventAt(row.at));
    EXPECT_EQ(row.x, shown.x.param.GetValue());
    EXPECT_EQ(row.y, shown.y.param.GetValue());
    EXPECT_FALSE(shown.x.param.IsCaptured() || shown.y.param.IsCaptured());
  }
}

} // namespace
} // namespace Tessel::DataModel::GUIWidgets
