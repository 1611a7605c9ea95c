#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "datamodel/Objects/CEnumToText.h"
#include "tests/widgets/CMenuButtonRealPointerTest.h"
#include "tests/widgets/CRecordedParam.h"
#include "widgets/CGUIInvisibleParamDropDownList.h"

namespace Tessel::DataModel::GUIWidgets {
namespace {

using Testing::kButtonPosition;
using Testing::kButtonSize;
using Tessel::Testing::SShownMenu;
using Log = std::vector<std::string>;

class CGUIInvisibleParamDropDownListRealPointerTest : public Tessel::Testing::CMenuButtonRealPointerTest
{
};

TEST_F(CGUIInvisibleParamDropDownListRealPointerTest, AClickAnywhereOnItShowsTheParametersEntries)
{
  Tessel::Testing::CRecordedParam recorded(0.0f, 2.0f);
  Objects::CParamInfo& info = recorded.param.GetParamInfo();
  info.SetType(1);
  info.SetValueToText(new Objects::CEnumToText("Sine;Triangle;Square", 0), 1);
  auto made = std::make_unique<CGUIInvisibleParamDropDownList>(recorded.param);
  made->GetGraphics()->SetSize(kButtonSize);
  const auto button = Place(std::move(made));
  EXPECT_EQ(kRootColor, ShownPixel(kButtonPosition.x + 1, kButtonPosition.y + 1));

  SShownMenu shown;
  ASSERT_TRUE(WithMenu(
    [&] {
      // Its bottom-right corner, where no image would be.
      const int x = kButtonPosition.x + kButtonSize.width - 1;
      const int y = kButtonPosition.y + kButtonSize.height - 1;
      Mouse(NSLeftMouseDown, x, y);
      Mouse(NSLeftMouseUp, x, y);
    },
    2, &shown));
  EXPECT_EQ(shown.titles, (std::vector<std::string>{"Sine ", "Triangle ", "Square "}));
  EXPECT_EQ(shown.ticked, (std::vector<int>{1, 0, 0}));
  EXPECT_EQ(recorded.recorder.log, (Log{"begin", "set 2.00", "end"}));
}

} // namespace
} // namespace Tessel::DataModel::GUIWidgets
