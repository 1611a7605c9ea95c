/*
 * Checks the IMAGE and IMAGE_GROUP_BOX elements from markup to pixels. Each test writes small
 * tagged pictures, parses one skin that holds all its cases, and finds the widgets again by their
 * order in the markup. Sizes are read twice, before and after Layout, because the handler sets
 * some of them while parsing and leaves others to the layout. Where the pixels matter, the widget
 * is drawn and single points are compared with the tag of the picture expected there.
 */
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gui/LightWidgets/CBitmapLightWidget.h"
#include "tests/Tessel/SkinEngine/UI/CImageControlsTest.h"
#include "tests/graphics/TestPictures.h"
#include "widgets/CGUIImageGroupBox.h"

namespace Tessel::SkinEngine {
namespace {

using DataModel::GUIWidgets::CGUIImageGroupBox;
using DataModel::GUIWidgets::CImageGroupBoxGraphics;
using Graphics::CImageGraphics;
using GUI::LightWidgets::CBitmapLightWidget;
using Testing::Drawn;
using Tessel::Testing::CTarget;
using Tessel::Testing::SizeText;
using Tessel::Testing::TagWord;

// The image controls' fixture, under the name of this file.
using CSkinUIImageElementsTest = Testing::CImageControlsTest;

TEST_F(CSkinUIImageElementsTest, AnImageIsDrawnPlainTiledOrStretchedAndTiledOnesGrowWithTheirContent)
{
  Picture("tile.png", 6, 4, 1);
  struct SCase
  {
    const char* attributes;
    CImageGraphics::EDrawMode mode;
    const char* laidOut;  // with a 30 x 20 row inside
  };
  // Only a repeated image grows to its 30 x 20 row; others keep the picture's size on a side not
  // given. With both repeat and stretch the drawing is stretched, but the size still grows. A
  // height of -1 acts as not given and becomes 20, while -9 is clamped to 0.
  const std::vector<SCase> cases = {
    {"", CImageGraphics::kNormal, "6x4"},
    {R"(repeat="true")", CImageGraphics::kTiled, "30x20"},
    {R"(repeat="yes")", CImageGraphics::kNormal, "6x4"},
    {R"(stretch="true")", CImageGraphics::kStretched, "6x4"},
    {R"(repeat="true" stretch="true")", CImageGraphics::kStretched, "30x20"},
    {R"(width="200")", CImageGraphics::kNormal, "200x4"},
    {R"(repeat="true" width="50")", CImageGraphics::kTiled, "50x20"},
    {R"(repeat="true" height="-1")", CImageGraphics::kTiled, "30x20"},
    {R"(height="-9")", CImageGraphics::kNormal, "6x0"},
  };
  std::string skin;
  // The widgets come out in the order of the table, so images[i] belongs to cases[i]. The two
  // images added below follow at cases.size() and at the back.
  for (const SCase& c : cases)
    skin += std::string(R"(<IMAGE image="tile.png" )") + c.attributes + R"(><ROW width="30" height="20"/></IMAGE>)";
  // A picture with a mask: transparent where the mask is black.
  Picture("masked.png", 6, 4, 2);
  // The mask is white for x below 3 and black from there on, so the pixel at 0 keeps the picture's
  // tag and the one at 5 comes out as 0.
  ASSERT_TRUE(Tessel::Testing::WritePicture(rig.folder.Path("cut.png"), 6, 4,
                                            [](int x, int) { return x < 3 ? 0xFFFFFFFFu : 0xFF000000u; }));
  skin += R"(<IMAGE/><IMAGE image="masked.png" image_mask="cut.png" mouse_sensitive="true"/>)";
  Parse(skin);
  const std::vector<CBitmapLightWidget*> images = Widgets<CBitmapLightWidget>();
  ASSERT_EQ(images.size(), cases.size() + 2);
  const std::unique_ptr<CTarget> masked = Drawn(*images.back());
  EXPECT_EQ(masked->At(0, 0), TagWord(0, 2));
  EXPECT_EQ(masked->At(5, 0), 0u);
  for (size_t i = 0; i < cases.size(); ++i)
  {
    SCOPED_TRACE(cases[i].attributes);
    EXPECT_EQ(images[i]->GetGraphics()->GetDrawMode(), cases[i].mode);
    EXPECT_EQ(SizeText(images[i]->GetGraphics()->GetSize()), "6x4") << "the picture's size until laid out";
    EXPECT_FALSE(images[i]->IsHitTestEnabled());
  }
  EXPECT_EQ(SizeText(images[cases.size()]->GetGraphics()->GetSize()), "0x0");
  EXPECT_TRUE(images.back()->IsHitTestEnabled());

  // Must follow the checks above, which expect the picture's own 6x4 even for an image with
  // width="200".
  Layout();
  for (size_t i = 0; i < cases.size(); ++i)
  {
    SCOPED_TRACE(cases[i].attributes);
    EXPECT_EQ(SizeText(images[i]->GetGraphics()->GetSize()), cases[i].laidOut);
  }
}

TEST_F(CSkinUIImageElementsTest, AGroupBoxPutsEachPictureInItsPartAndTakesItsSizeOnlyWhenBothSidesAreGiven)
{
  // The position in this list is the part number used below, both for the tag (part + 1) and in
  // the table of places.
  const char* parts[] = {"top_left", "top_right", "bottom_left", "bottom_right", "top",
                         "left",     "right",     "bottom",      "center"};
  std::string pictures;
  for (int part = 0; part < CImageGroupBoxGraphics::kPartCount; ++part)
  {
    const std::string file = std::string(parts[part]) + ".png";
    Picture(file.c_str(), 3, 3, part + 1);
    pictures += std::string(" image_") + parts[part] + "=\"" + file + "\"";
  }
  Parse("<IMAGE_GROUP_BOX" + pictures + R"( width="16" height="12"/>
         <IMAGE_GROUP_BOX)" + pictures + R"( width="100"><ROW width="30" height="20"/></IMAGE_GROUP_BOX>
         <IMAGE_GROUP_BOX><ROW width="30" height="20"/></IMAGE_GROUP_BOX>
         <IMAGE_GROUP_BOX width="-5" height="7"/>)");
  const std::vector<CGUIImageGroupBox*> boxes = Widgets<CGUIImageGroupBox>();
  ASSERT_EQ(boxes.size(), 4u);

  // Both sides: laid out at once, each picture in its part.
  CImageGroupBoxGraphics& framed = *boxes[0]->GetGraphics();
  EXPECT_EQ(SizeText(framed.GetSize()), "16x12");
  const std::unique_ptr<CTarget> target = Drawn(*boxes[0]);
  struct SPlace
  {
    int x, y, part;
  };
  // The pictures are 3 x 3, so in a 16 x 12 box the corners cover 3 pixels each way. (7, 0) is
  // therefore on the top edge between two corners, and (3, 3) is the first pixel of the centre.
  for (const SPlace& p : {SPlace{0, 0, 0}, SPlace{15, 0, 1}, SPlace{0, 11, 2}, SPlace{15, 11, 3}, SPlace{7, 0, 4},
                          SPlace{0, 5, 5}, SPlace{15, 5, 6}, SPlace{7, 11, 7}, SPlace{3, 3, 8}})
  {
    SCOPED_TRACE(parts[p.part]);
    EXPECT_EQ(target->At(p.x, p.y), TagWord(0, p.part + 1));
  }
  // One side or none: the handler leaves the size to the layout, which
  // gives the open sides the content's.
  EXPECT_EQ(SizeText(boxes[1]->GetGraphics()->GetSize()), "0x0");
  EXPECT_EQ(SizeText(boxes[2]->GetGraphics()->GetSize()), "0x0");
  // Both sides are given here, so the size is set without waiting for the layout, with -5 clamped
  // to 0.
  EXPECT_EQ(SizeText(boxes[3]->GetGraphics()->GetSize()), "0x7");
  EXPECT_FALSE(boxes[0]->IsHitTestEnabled());
  Layout();
  EXPECT_EQ(SizeText(boxes[1]->GetGraphics()->GetSize()), "100x20");
  EXPECT_EQ(SizeText(boxes[2]->GetGraphics()->GetSize()), "30x20");
  // A size given on both sides must survive the layout unchanged.
  EXPECT_EQ(SizeText(framed.GetSize()), "16x12");
}

} // namespace
} // namespace Tessel::SkinEngine
