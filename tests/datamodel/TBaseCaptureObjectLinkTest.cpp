/*
 * Checks that a link copies a source object's value and capture gestures to a target only while it
 * is enabled, not paused and has both ends. Most tests drive the fixture's source string, then
 * compare the target's log, a short text in which the order of events can be read. Taking the log
 * empties it, so a comparison covers only the events since the last take, and a take without a
 * comparison throws away what the setup caused. A curve test at the end puts the same template
 * over another value type and counts events instead.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "datamodel/Objects/CCaptureCurve.h"
#include "datamodel/Objects/CCaptureString.h"
#include "datamodel/TCaptureObjectLink.h"
#include "math/CConstantFunction.h"
#include "tests/support/CFunctionCommand.h"

using namespace Tessel;
using namespace Tessel::DataModel;
using namespace Tessel::DataModel::Objects;

namespace {

using StringLink = TCaptureObjectLink<TIConstCaptureObject<const char*, IConstStringInfo>,
                                      TICaptureObject<const char*, IConstStringInfo>>;
using CurveLink = TCaptureObjectLink<TIConstCaptureObject<const Math::IFunction&, IConstCurveInfo>,
                                     TICaptureObject<const Math::IFunction&, IConstCurveInfo>>;

using Tessel::Testing::CFunctionCommand;

// A string whose events are written to a log: "=text", "[" for a capture
// begin, "]" for a capture end.
struct SLoggedString
{
  explicit SLoggedString(const char* text = "")
  {
    // Set before the listeners are attached, so the starting text leaves no entry in the log.
    string.SetValue(text);
    string.GetValueChangedEvent().AddListener(changed);
    string.GetCaptureBeginEvent().AddListener(begun);
    string.GetCaptureEndEvent().AddListener(ended);
  }

  std::string TakeLog()
  {
    std::string taken;
    taken.swap(log);
    return taken;
  }

  CCaptureString string;
  std::string log;
  CFunctionCommand changed{[this] { log += std::string("=") + string.GetValue(); }};
  CFunctionCommand begun{[this] { log += "["; }};
  CFunctionCommand ended{[this] { log += "]"; }};
};

struct LinkTest : ::testing::Test
{
  SLoggedString source{"a"};
  SLoggedString target{"t"};
  // Declared last, so it is destroyed first, while both strings it points to still exist.
  StringLink link{&source.string, &target.string};
};

} // namespace

TEST_F(LinkTest, WritesNothingUntilEnabledThenCopiesAndFollows)
{
  int enabledChanges = 0;
  CFunctionCommand countEnabled([&] { ++enabledChanges; });
  link.GetEnabledChangedEvent().AddListener(countEnabled);

  source.string.SetValue("b");
  EXPECT_EQ(target.TakeLog(), "");
  EXPECT_FALSE(link.IsEnabled());

  link.SetEnabled(true);
  link.SetEnabled(true);
  EXPECT_EQ(target.TakeLog(), "=b");
  EXPECT_EQ(enabledChanges, 1);

  source.string.SetValue("c");
  EXPECT_EQ(target.TakeLog(), "=c");

  link.SetEnabled(false);
  source.string.SetValue("d");
  EXPECT_EQ(target.TakeLog(), "");
  EXPECT_EQ(enabledChanges, 2);
  // The command is a local and the link belongs to the fixture, which outlives it, so the listener
  // has to come off here.
  link.GetEnabledChangedEvent().RemoveListener(&countEnabled);
}

TEST_F(LinkTest, ModifyOnlyWritesOnlyInAnswerToASourceChange)
{
  link.SetModifyOnly(true);
  link.SetEnabled(true);
  // Enabling, resuming and changing the target each copy at once in an ordinary link; here none of
  // them may write.
  link.SetPaused(true);
  link.SetPaused(false);
  SLoggedString other("o");
  link.SetTarget(&other.string);
  link.SetTarget(&target.string);
  EXPECT_EQ(target.TakeLog() + other.TakeLog(), "");

  source.string.SetValue("b");
  EXPECT_EQ(target.TakeLog(), "=b");
}

TEST_F(LinkTest, PausedLinkIgnoresChangesAndGesturesAndResumingResynchronises)
{
  link.SetEnabled(true);
  target.TakeLog();
  link.SetPaused(true);
  source.string.SetValue("b");
  source.string.BeginCapture();
  EXPECT_EQ(target.TakeLog(), "");

  link.SetPaused(false);
  // The source's gesture is still open on resuming, so the target first joins it and then gets the
  // value missed during the pause, both without any new source event.
  EXPECT_EQ(target.TakeLog(), "[=b");
  EXPECT_TRUE(link.IsEnabled());
}

TEST_F(LinkTest, SetTargetTransfersWhileEnabledOnly)
{
  SLoggedString other("o");
  link.SetTarget(&other.string);
  EXPECT_EQ(other.TakeLog(), "");
  link.SetEnabled(true);
  EXPECT_EQ(other.TakeLog(), "=a");
  // The new target gets the current value at once, without waiting for the source to change; from
  // then on the old one receives nothing.
  link.SetTarget(&target.string);
  EXPECT_EQ(target.TakeLog(), "=a");
  source.string.SetValue("b");
  EXPECT_EQ(other.TakeLog() + "|" + target.TakeLog(), "|=b");
}

TEST_F(LinkTest, PassesGesturesOnAndEndsTheOneItBeganWhenDisabled)
{
  link.SetEnabled(true);
  target.TakeLog();
  source.string.BeginCapture();
  source.string.SetValue("b");
  source.string.EndCapture();
  EXPECT_EQ(target.TakeLog(), "[=b]");

  source.string.BeginCapture();
  EXPECT_TRUE(link.IsTargetCaptured());
  link.SetEnabled(false);
  // The "[" comes from the source's begin and the "]" from disabling, as the source itself is
  // still in its gesture.
  EXPECT_EQ(target.TakeLog(), "[]");
  EXPECT_FALSE(link.IsTargetCaptured());

  // Enabled again during the same gesture: the target joins it at once.
  link.SetEnabled(true);
  EXPECT_EQ(target.TakeLog(), "[");
  source.string.EndCapture();
  EXPECT_EQ(target.TakeLog(), "]");

  // A gesture of the target's own is not the link's to end.
  target.string.BeginCapture();
  // The target is already captured, so the link begins nothing on it and has nothing to end: the
  // one "[" is the target's own, and neither the source's end nor disabling adds a "]".
  source.string.BeginCapture();
  source.string.EndCapture();
  link.SetEnabled(false);
  EXPECT_TRUE(target.string.IsCaptured());
  EXPECT_EQ(target.TakeLog(), "[");
}

// The gesture a link began is ended on the target it began it on, whatever
// takes the target away.
TEST_F(LinkTest, GestureEndsOnTheTargetWhenTheTargetIsReplacedClearedOrTheLinkDestroyed)
{
  CCaptureString replacement;
  const std::function<void(StringLink&)> takeAway[] = {
    [](StringLink& l) { l.Disconnect(); },
    [](StringLink& l) { l.SetTarget(nullptr); },
    [&](StringLink& l) {
      l.SetTarget(&replacement);
      // A new target does not join a gesture that is already running, though enabling the link
      // during one does join it.
      EXPECT_FALSE(replacement.IsCaptured());
    },
  };
  for (const auto& action : takeAway)
  {
    SLoggedString from("a");
    SLoggedString to("t");
    StringLink l(&from.string, &to.string);
    l.SetEnabled(true);
    from.string.BeginCapture();
    to.TakeLog();
    action(l);
    EXPECT_FALSE(to.string.IsCaptured());
    EXPECT_EQ(to.TakeLog(), "]");
    // The source's end no longer reaches the old target.
    from.string.EndCapture();
    EXPECT_EQ(to.TakeLog(), "");
  }

  SLoggedString from("a");
  SLoggedString to("t");
  {
    StringLink l(&from.string, &to.string);
    l.SetEnabled(true);
    from.string.BeginCapture();
  }
  EXPECT_FALSE(to.string.IsCaptured());
  from.string.SetValue("b");
  from.string.EndCapture();
  // "=a" is from enabling, "[" from the source's begin and "]" from the link's destruction; the
  // later "b" and the source's end add nothing because the link no longer listens.
  EXPECT_EQ(to.TakeLog(), "=a[]");
}

TEST_F(LinkTest, SetSourceMovesTheListenersAndKeepsTheEnabledState)
{
  link.SetEnabled(true);
  target.TakeLog();
  int enabledChanges = 0;
  CFunctionCommand countEnabled([&] { ++enabledChanges; });
  link.GetEnabledChangedEvent().AddListener(countEnabled);

  SLoggedString other("x");
  link.SetSource(&other.string);
  EXPECT_TRUE(link.IsEnabled());
  // The link switches itself off and on again around the move, which fires the event twice and
  // leaves the flag as it was; switching on also copies "x".
  EXPECT_EQ(enabledChanges, 2);
  EXPECT_EQ(target.TakeLog(), "=x");

  source.string.SetValue("b");
  source.string.BeginCapture();
  EXPECT_EQ(target.TakeLog(), "");
  other.string.SetValue("y");
  EXPECT_EQ(target.TakeLog(), "=y");

  // A link without a source keeps its flag and acts on nothing.
  link.Disconnect();
  EXPECT_TRUE(link.IsEnabled());
  EXPECT_EQ(link.GetSource(), nullptr);
  other.string.SetValue("z");
  EXPECT_EQ(target.TakeLog(), "");
  link.GetEnabledChangedEvent().RemoveListener(&countEnabled);
}

TEST_F(LinkTest, SetSourceOnADisabledLinkOnlyMovesTheListeners)
{
  SLoggedString other("x");
  link.SetSource(&other.string);
  EXPECT_FALSE(link.IsEnabled());
  other.string.SetValue("y");
  EXPECT_EQ(target.TakeLog(), "");
  // Enabled later, it copies from the new source only.
  link.SetEnabled(true);
  source.string.SetValue("b");
  EXPECT_EQ(target.TakeLog(), "=y");

  // A null source leaves the old one's events.
  link.SetSource(nullptr);
  EXPECT_TRUE(link.IsEnabled());
  other.string.SetValue("z");
  other.string.BeginCapture();
  EXPECT_EQ(target.TakeLog(), "");
}

TEST(CurveLink, TheSameTemplateCopiesCurves)
{
  CCaptureCurve source;
  CCaptureCurve target;
  int changes = 0;
  CFunctionCommand countChanges([&] { ++changes; });
  target.GetValueChangedEvent().AddListener(countChanges);
  CurveLink link(&source, &target);

  source.SetValue(Math::CConstantFunction(3.0f));
  EXPECT_EQ(changes, 0);
  link.SetEnabled(true);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(target.GetValue().Evaluate(0.5f), 3.0f);
  source.SetValue(Math::CConstantFunction(4.0f));
  EXPECT_EQ(target.GetValue().Evaluate(0.5f), 4.0f);
  // Each object keeps a function of its own: the temporaries passed in are gone by the end of
  // their statements, so holding a reference to one would dangle.
  EXPECT_NE(&target.GetValue(), &source.GetValue());
}
