/*
 * Checks that the setters of the layout options raise the change event only when something really
 * changes, and that a copy is complete but separate. One listener counts events over a table of
 * steps run in order on the same object, so each expected total includes the steps before it. The
 * copy is then changed to see that this count stays put.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "gui/Layout/CLayoutOptions.h"
#include "tests/support/CFunctionCommand.h"

using namespace Tessel;
using Tessel::Layout::CLayoutOptions;

TEST(CLayoutOptions, SettersFireOnlyOnARealChangeAndAPositionBecomesExplicit)
{
  CLayoutOptions options;
  int fired = 0;
  Tessel::Testing::CFunctionCommand count([&fired] { ++fired; });
  options.GetChangedEvent().AddListener(count);
  EXPECT_EQ(1, options.GetHAlign());
  EXPECT_EQ(1, options.GetVAlign());
  EXPECT_FALSE(options.IsHPositionSet());
  EXPECT_EQ(-1.0f, options.GetWidthRatio());
  EXPECT_EQ(-1.0f, options.GetHeightRatio());
  EXPECT_EQ(0.0f, options.GetFlex());

  struct Step
  {
    const char* name;
    std::function<void()> set;
    int fired;
  };
  // NaN is unequal even to itself, so a plain comparison would see a change on each set; the
  // second NaN step expects the total to stay at 7. Position 0 on fresh options does count as a
  // change, because it turns from unset to set.
  const float nan = std::nanf("");
  const Step steps[] = {
    {"h align unchanged", [&] { options.SetHAlign(1); }, 0},
    {"h align", [&] { options.SetHAlign(2); }, 1},
    {"v align", [&] { options.SetVAlign(0); }, 2},
    {"h position 0 on fresh options", [&] { options.SetHPosition(0); }, 3},
    {"h position 0 again", [&] { options.SetHPosition(0); }, 3},
    {"v position 0 on fresh options", [&] { options.SetVPosition(0); }, 4},
    {"v position 7", [&] { options.SetVPosition(7); }, 5},
    {"width ratio", [&] { options.SetWidthRatio(0.5f); }, 6},
    {"width ratio unchanged", [&] { options.SetWidthRatio(0.5f); }, 6},
    {"height ratio NaN", [&] { options.SetHeightRatio(nan); }, 7},
    {"height ratio NaN again", [&] { options.SetHeightRatio(nan); }, 7},
    {"flex", [&] { options.SetFlex(2.0f); }, 8},
    {"flex unchanged", [&] { options.SetFlex(2.0f); }, 8},
  };
  for (const Step& step : steps)
  {
    SCOPED_TRACE(step.name);
    step.set();
    EXPECT_EQ(step.fired, fired);
  }
  EXPECT_TRUE(options.IsHPositionSet());
  EXPECT_TRUE(options.IsVPositionSet());
  EXPECT_EQ(7, options.GetVPosition());

  // A copy takes every value and flag, with an event of its own.
  CLayoutOptions copy(options);
  EXPECT_EQ(2, copy.GetHAlign());
  EXPECT_EQ(0, copy.GetVAlign());
  EXPECT_TRUE(copy.IsHPositionSet());
  EXPECT_EQ(7, copy.GetVPosition());
  EXPECT_EQ(0.5f, copy.GetWidthRatio());
  EXPECT_EQ(2.0f, copy.GetFlex());
  copy.SetFlex(3.0f);
  EXPECT_EQ(8, fired);
  options.GetChangedEvent().RemoveListener(&count);
}
