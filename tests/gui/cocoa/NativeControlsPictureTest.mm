#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "gui/cocoa/CButton.h"
#include "gui/cocoa/CCheckBoxBase.h"
#include "gui/cocoa/CDropDownListWidgetBase.h"
#include "tests/gui/cocoa/CNativeControlTest.h"

namespace Tessel::GUI {
namespace {

using Core::C2DPoint;
using Core::C2DRectangle;
using Testing::CNativeControlTest;

class CPlainCheckBox : public Widgets::CCheckBoxBase
{
  IButtonEventsHandler* GetEventsHandler() override { return nullptr; }
};

class CPlainDropDownList : public Widgets::CDropDownListWidgetBase
{
  IDropDownListEventsHandler* GetEventsHandler() override { return nullptr; }
};

class NativeControlsPictureTest : public CNativeControlTest
{
protected:
  // Pixels of the rectangle (clipped to the picture) unlike the background.
  static int CountUnlike(NSBitmapImageRep* picture, const C2DRectangle& r, std::uint32_t background)
  {
    int count = 0;
    for (int y = std::max(r.y, 0); y < std::min<int>(r.y + r.height, [picture pixelsHigh]); ++y)
      for (int x = std::max(r.x, 0); x < std::min<int>(r.x + r.width, [picture pixelsWide]); ++x)
        count += Pixel(picture, x, y) != background ? 1 : 0;
    return count;
  }
};

TEST_F(NativeControlsPictureTest, TheControlsDrawInsideTheirFrames)
{
  Widgets::CButton button;
  button.SetPosition(C2DPoint(20, 20));
  ASSERT_TRUE(button.CreateInWidget(Host()));
  button.SetTitle("Apply");
  CPlainCheckBox box;
  box.SetPosition(C2DPoint(20, 70));
  ASSERT_TRUE(box.CreateInWidget(Host()));
  box.SetChecked(true);
  CPlainDropDownList list;
  list.SetPosition(C2DPoint(20, 110));
  ASSERT_TRUE(list.CreateInWidget(Host()));
  list.AddItem("Triangle");
  list.AddItem("Sine");
  ASSERT_TRUE(ShowWindow());

  NSBitmapImageRep* picture = Picture(ViewOf(Host()));
  ASSERT_NE(nil, picture);
  const std::string png = std::string(::testing::TempDir()) + "/tessel_native_controls.png";
  EXPECT_TRUE(WritePNG(picture, png)) << png;
  const std::uint32_t background = Pixel(picture, kWidth - 5, kHeight - 5);

  const struct
  {
    const char* name;
    IWidget* control;
    C2DRectangle frame;
  } controls[] = {
    {"button", &button, C2DRectangle(20, 20, 80, 25)},
    {"check box", &box, C2DRectangle(20, 70, 18, 18)},
    {"drop-down list", &list, C2DRectangle(20, 110, 80, 25)},
  };
  for (const auto& c : controls)
  {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(C2DPoint(c.frame.x, c.frame.y), c.control->GetPosition());
    const int area = c.frame.width * c.frame.height;
    EXPECT_GT(CountUnlike(picture, c.frame, background), area / 10) << "drawn";
    // A band of 4 pixels round the frame stays background.
    const C2DRectangle outer(c.frame.x - 4, c.frame.y - 4, c.frame.width + 8, c.frame.height + 8);
    EXPECT_EQ(CountUnlike(picture, c.frame, background), CountUnlike(picture, outer, background))
      << "nothing drawn outside the frame";
  }
  [picture release];
}

} // namespace
} // namespace Tessel::GUI
