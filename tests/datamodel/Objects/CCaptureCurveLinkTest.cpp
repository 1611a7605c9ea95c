/*
 * Checks a link that copies one curve's function and capture gesture to another. The fixture
 * counts the target's value events, and the tests switch the link's enabled, paused and
 * modify-only states to see which of them cause a copy.
 */
#include <gtest/gtest.h>

#include <functional>

#include "datamodel/Objects/CCaptureCurve.h"
#include "datamodel/Objects/CCaptureCurveLink.h"
#include "math/CConstantFunction.h"
#include "tests/support/CFunctionCommand.h"

using namespace Tessel;
using namespace Tessel::DataModel::Objects;

namespace {

using Tessel::Testing::CFunctionCommand;

// A source at 3 linked to a counted target.
struct CurveLinkTest : ::testing::Test
{
  CurveLinkTest()
  {
    source.SetValue(Math::CConstantFunction(3.0f));
    target.GetValueChangedEvent().AddListener(count);
  }

  int TakeChanges()
  {
    const int taken = changes;
    changes = 0;
    return taken;
  }

  // The link takes the addresses of source and target, so both are declared before it and
  // destroyed after it.
  CCaptureCurve source;
  CCaptureCurve target;
  int changes = 0;
  CFunctionCommand count{[this] { ++changes; }};
  CCaptureCurveLink link{&source, &target};
};

} // namespace

// Every copy is one change of the target, also of an equal function; what is
// set on the target stays until the source changes again.
TEST_F(CurveLinkTest, EachCopyIsOneChangeAndTheTargetKeepsItsOwnUntilTheNext)
{
  // The source has held 3 since the fixture was built; enabling alone copies it.
  link.SetEnabled(true);
  EXPECT_EQ(TakeChanges(), 1);
  EXPECT_EQ(target.GetValue().Evaluate(0.0f), 3.0f);

  source.SetValue(Math::CConstantFunction(3.0f));
  EXPECT_EQ(TakeChanges(), 1);

  target.SetValue(Math::CConstantFunction(7.0f));
  // Discards the change made by the test's own SetValue, so the later count covers the link alone.
  TakeChanges();
  link.SetPaused(true);
  source.SetValue(Math::CConstantFunction(4.0f));
  EXPECT_EQ(target.GetValue().Evaluate(0.0f), 7.0f);
  // Resuming makes up for the change missed during the pause with one copy, from 7 to 4.
  link.SetPaused(false);
  EXPECT_EQ(TakeChanges(), 1);
  EXPECT_EQ(target.GetValue().Evaluate(0.0f), 4.0f);
}

TEST_F(CurveLinkTest, ModifyOnlyCopiesFirstOnTheSourcesNextChange)
{
  link.SetModifyOnly(true);
  link.SetEnabled(true);
  link.SetPaused(true);
  // Neither enabling nor resuming copies in this mode.
  link.SetPaused(false);
  EXPECT_EQ(TakeChanges(), 0);
  source.SetValue(Math::CConstantFunction(5.0f));
  EXPECT_EQ(TakeChanges(), 1);
  EXPECT_EQ(target.GetValue().Evaluate(0.0f), 5.0f);
}

TEST_F(CurveLinkTest, PassesTheSourcesGestureAndEndsItWhenDisabled)
{
  link.SetEnabled(true);
  source.BeginCapture();
  EXPECT_TRUE(target.IsCaptured());
  source.EndCapture();
  EXPECT_FALSE(target.IsCaptured());
  source.BeginCapture();
  // The source's gesture is still open, so the link itself has to end it on the target.
  link.SetEnabled(false);
  EXPECT_FALSE(target.IsCaptured());
}
