#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gui/GUI/CChildGrid.h"
#include "tests/gui/GUI/CTestLightWidget.h"

using namespace Tessel;
using Core::C2DPoint;
using Core::C2DRectangle;
using GUI::CChildGrid;
using GUI::ILightWidget;

namespace {

// Children named by letter, in drawing order, filed by their rectangles.
struct SGrid
{
  explicit SGrid(const std::vector<C2DRectangle>& rectangles)
  {
    std::vector<CChildGrid::SPlace> places;
    for (const C2DRectangle& rectangle : rectangles)
    {
      widgets.push_back(std::make_unique<Tessel::Testing::CTestLightWidget>(rectangle));
      places.push_back({widgets.back().get(), rectangle});
    }
    grid = std::make_unique<CChildGrid>(std::move(places));
  }
  std::string Name(ILightWidget& widget) const
  {
    for (std::size_t i = 0; i < widgets.size(); ++i)
      if (widgets[i].get() == &widget)
        return std::string(1, static_cast<char>('a' + i));
    return "?";
  }
  std::string At(int x, int y) const
  {
    std::string names;
    grid->VisitAt(C2DPoint(x, y), [&](ILightWidget& widget) {
      names += Name(widget);
      return false;
    });
    return names;
  }
  std::string In(const C2DRectangle& area) const
  {
    std::string names;
    grid->VisitIn(area, [&](ILightWidget& widget) { names += Name(widget); });
    return names;
  }

  std::vector<std::unique_ptr<Tessel::Testing::CTestLightWidget>> widgets;
  std::unique_ptr<CChildGrid> grid;
};

} // namespace

// A background under everything, small children, two overlapping ones, one
// of no area and one at negative coordinates: a point gives those holding
// it topmost first, an area those meeting it in drawing order, each once.
TEST(CChildGrid, GivesThoseAtAPointTopmostFirstAndThoseInAnAreaInDrawingOrder)
{
  const SGrid g({C2DRectangle(-20, -20, 1000, 1000), C2DRectangle(10, 10, 20, 20), C2DRectangle(20, 20, 20, 20),
                 C2DRectangle(300, 300, 0, 10), C2DRectangle(-15, -15, 5, 5), C2DRectangle(900, 900, 50, 50)});
  const struct
  {
    int x, y;
    const char* at;
  } points[] = {
    {15, 15, "ba"}, {25, 25, "cba"}, {39, 39, "ca"}, {40, 40, "a"}, {300, 305, "a"},
    {-12, -12, "ea"}, {-21, 0, ""}, {949, 949, "fa"}, {950, 950, "a"}, {980, 0, ""},
  };
  for (const auto& t : points)
  {
    SCOPED_TRACE(std::to_string(t.x) + "," + std::to_string(t.y));
    EXPECT_EQ(t.at, g.At(t.x, t.y));
  }
  EXPECT_EQ("abc", g.In(C2DRectangle(15, 15, 10, 10)));
  EXPECT_EQ("abcef", g.In(C2DRectangle(-100, -100, 2000, 2000)));
  EXPECT_EQ("", g.In(C2DRectangle(15, 15, 0, 10)));
  EXPECT_EQ("a", g.In(C2DRectangle(960, 960, 100, 100)));
}

// A background over more cells than a child is filed in is asked wherever
// the point, still below the children drawn after it.
TEST(CChildGrid, AChildOverManyCellsIsMergedInItsOrder)
{
  std::vector<C2DRectangle> rectangles{C2DRectangle(0, 0, 10, 10), C2DRectangle(0, 0, 1000, 1000)};
  for (int i = 0; i < 98; ++i)
    rectangles.push_back(C2DRectangle(i * 10, i * 10, 2, 2));
  const SGrid g(rectangles);
  ASSERT_GT(g.grid->GetCellCount(), 64u);
  std::vector<ILightWidget*> found;
  g.grid->VisitAt(C2DPoint(501, 501), [&](ILightWidget& widget) {
    found.push_back(&widget);
    return false;
  });
  EXPECT_EQ((std::vector<ILightWidget*>{g.widgets[52].get(), g.widgets[1].get()}), found);
  found.clear();
  g.grid->VisitAt(C2DPoint(1, 1), [&](ILightWidget& widget) {
    found.push_back(&widget);
    return &widget == g.widgets[1].get();
  });
  EXPECT_EQ((std::vector<ILightWidget*>{g.widgets[2].get(), g.widgets[1].get()}), found);
}

// Forty children spread along the whole width of the coordinates: the grid
// keeps about a cell per child and still finds each one.
TEST(CChildGrid, ChildrenFarApartNeedNoMoreCellsThanTheyAreMany)
{
  const auto left = [](int i) { return static_cast<int>(-2000000000LL + i * 100000000LL); };
  std::vector<C2DRectangle> rectangles;
  for (int i = 0; i < 40; ++i)
    rectangles.push_back(C2DRectangle(left(i), 5, 8, 8));
  const SGrid g(rectangles);
  EXPECT_LE(g.grid->GetCellCount(), 4u * 40u + 1u);
  EXPECT_EQ("a", g.At(left(0) + 4, 9));
  EXPECT_EQ("n", g.At(left(13) + 4, 9));
  EXPECT_EQ("", g.At(left(13) + 9, 9));
}
