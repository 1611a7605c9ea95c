#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "datamodel/Objects/CCaptureString.h"
#include "datamodel/TMultipleCaptureObjectLink.h"
#include "tests/support/CFunctionCommand.h"

using namespace Tessel;
using namespace Tessel::DataModel;
using namespace Tessel::DataModel::Objects;

namespace {

using ConstString = TIConstCaptureObject<const char*, IConstStringInfo>;
using String = TICaptureObject<const char*, IConstStringInfo>;

using Tessel::Testing::CFunctionCommand;

// A named string whose events go to a log shared by all: "x=text" for a
// value change, "x[" for a capture begin, "x]" for a capture end.
struct SMultiLoggedString
{
  SMultiLoggedString(char name, std::string& log) : name(name), log(log)
  {
    string.GetValueChangedEvent().AddListener(changed);
    string.GetCaptureBeginEvent().AddListener(begun);
    string.GetCaptureEndEvent().AddListener(ended);
  }

  char name;
  std::string& log;
  CCaptureString string;
  CFunctionCommand changed{[this] { log += std::string(" ") + name + "=" + string.GetValue(); }};
  CFunctionCommand begun{[this] { log += std::string(" ") + name + "["; }};
  CFunctionCommand ended{[this] { log += std::string(" ") + name + "]"; }};
};

// Logs each update as "u(x)", x the source that asked for it ("-" for none),
// and writes "#n" (n counting the updates) into every target but that
// source.
class CRecordingLink : public TMultipleCaptureObjectLink<ConstString, String>
{
public:
  explicit CRecordingLink(std::string& log) : m_log(log) {}

protected:
  void Update(ConstString* changed) override
  {
    m_log += std::string(" u(") + (changed != nullptr ? NameOf(changed) : '-') + ")";
    const std::string text = "#" + std::to_string(++m_updates);
    for (int i = 0; i < GetTargetCount(); ++i)
      if (!IsSame(GetTarget(i), changed))
        GetTarget(i)->SetValue(text.c_str());
  }

private:
  // The first character of the source's info name.
  static char NameOf(ConstString* source) { return source->GetInfo().GetName()[0]; }

  std::string& m_log;
  int m_updates = 0;
};

struct MultipleLinkTest : ::testing::Test
{
  MultipleLinkTest()
  {
    for (SMultiLoggedString* s : {&a, &b, &x, &y})
      s->string.GetInfo().SetName(std::string(1, s->name).c_str());
    link.AddSource(&a.string);
    link.AddSource(&b.string);
    link.AddTarget(&x.string);
    link.AddTarget(&y.string);
  }

  std::string TakeLog()
  {
    std::string taken;
    taken.swap(log);
    return taken;
  }

  std::string log;
  SMultiLoggedString a{'a', log};
  SMultiLoggedString b{'b', log};
  SMultiLoggedString x{'x', log};
  SMultiLoggedString y{'y', log};
  CRecordingLink link{log};
};

} // namespace

TEST_F(MultipleLinkTest, WritesNothingUntilEnabledThenFollowsEverySource)
{
  int enabledChanges = 0;
  CFunctionCommand countEnabled([&] { ++enabledChanges; });
  link.GetEnabledChangedEvent().AddListener(countEnabled);

  a.string.SetValue("1");
  EXPECT_EQ(TakeLog(), " a=1");
  EXPECT_FALSE(link.IsEnabled());

  link.SetEnabled(true);
  link.SetEnabled(true);
  EXPECT_EQ(TakeLog(), " u(-) x=#1 y=#1");
  EXPECT_EQ(enabledChanges, 1);

  b.string.SetValue("2");
  EXPECT_EQ(TakeLog(), " b=2 u(b) x=#2 y=#2");

  link.SetEnabled(false);
  link.SetEnabled(false);
  a.string.SetValue("3");
  EXPECT_EQ(TakeLog(), " a=3");
  EXPECT_EQ(enabledChanges, 2);
  link.GetEnabledChangedEvent().RemoveListener(&countEnabled);
}

TEST_F(MultipleLinkTest, AddingASourceOrATargetUpdatesOnlyAConnectedLink)
{
  SMultiLoggedString c('c', log);
  c.string.GetInfo().SetName("c");
  SMultiLoggedString z('z', log);

  link.AddSource(nullptr);
  link.AddTarget(nullptr);
  link.AddSource(&c.string);
  link.AddTarget(&z.string);
  EXPECT_EQ(TakeLog(), "");

  SMultiLoggedString d('d', log);
  d.string.GetInfo().SetName("d");
  SMultiLoggedString w('w', log);
  link.SetEnabled(true);
  TakeLog();
  link.AddSource(&d.string);
  link.AddTarget(&w.string);
  link.AddSource(nullptr);
  link.AddTarget(nullptr);
  EXPECT_EQ(TakeLog(), " u(d) x=#2 y=#2 z=#2 u(-) x=#3 y=#3 z=#3 w=#3");

  link.SetPaused(true);
  SMultiLoggedString e('e', log);
  link.AddSource(&e.string);
  link.AddTarget(&e.string);
  EXPECT_EQ(TakeLog(), "");
  link.Disconnect();
}

// A source listed many times counts each time but is listened to once: a
// change of it is one update, and its gesture passes once.
TEST_F(MultipleLinkTest, ASourceListedManyTimesUpdatesOncePerChange)
{
  for (int i = 0; i < 3; ++i)
    link.AddSource(&a.string);
  link.SetEnabled(true);
  TakeLog();
  a.string.SetValue("1");
  a.string.BeginCapture();
  a.string.EndCapture();
  EXPECT_EQ(TakeLog(), " a=1 u(a) x=#2 y=#2 a[ x[ y[ a] x] y]");
  link.Disconnect();
  a.string.SetValue("2");
  EXPECT_EQ(TakeLog(), " a=2");
}

TEST_F(MultipleLinkTest, ModifyOnlyLinkWritesOnlyWhenASourceChanges)
{
  CRecordingLink modifyOnly(log);
  modifyOnly.SetModifyOnly(true);
  EXPECT_TRUE(modifyOnly.IsModifyOnly());
  modifyOnly.AddSource(&a.string);
  modifyOnly.SetEnabled(true);
  modifyOnly.AddTarget(&x.string);
  SMultiLoggedString c('c', log);
  c.string.GetInfo().SetName("c");
  modifyOnly.AddSource(&c.string);
  modifyOnly.AddTarget(&y.string);
  modifyOnly.SetPaused(true);
  modifyOnly.SetPaused(false);
  EXPECT_EQ(TakeLog(), "");
  // The first change of a source brings every target along.
  c.string.SetValue("1");
  EXPECT_EQ(TakeLog(), " c=1 u(c) x=#1 y=#1");
  modifyOnly.Disconnect();
}

TEST_F(MultipleLinkTest, PausedLinkIgnoresChangesAndGesturesAndResumingReenables)
{
  link.SetEnabled(true);
  TakeLog();
  int enabledChanges = 0;
  CFunctionCommand countEnabled([&] { ++enabledChanges; });
  link.GetEnabledChangedEvent().AddListener(countEnabled);

  link.SetPaused(true);
  link.SetPaused(true);
  a.string.SetValue("1");
  a.string.BeginCapture();
  EXPECT_EQ(TakeLog(), " a=1 a[");
  EXPECT_TRUE(link.IsEnabled());

  link.SetPaused(false);
  EXPECT_EQ(TakeLog(), " x[ y[ u(-) x=#2 y=#2");
  EXPECT_EQ(enabledChanges, 2);

  // Enabled while paused: connects when resumed.
  link.SetEnabled(false);
  link.SetPaused(true);
  link.SetEnabled(true);
  EXPECT_EQ(TakeLog(), " x] y]");
  link.SetPaused(false);
  EXPECT_EQ(TakeLog(), " x[ y[ u(-) x=#3 y=#3");
  link.GetEnabledChangedEvent().RemoveListener(&countEnabled);
}

// A gesture on any source reaches every free target but that source; the
// end of any one source's gesture ends them all.
TEST_F(MultipleLinkTest, PassesGesturesToTheOtherTargets)
{
  link.AddTarget(&a.string); // a is also a target
  link.SetEnabled(true);
  TakeLog();

  a.string.BeginCapture();
  EXPECT_EQ(TakeLog(), " a[ x[ y[");
  a.string.EndCapture();
  EXPECT_EQ(TakeLog(), " a] x] y]");

  b.string.BeginCapture();
  EXPECT_EQ(TakeLog(), " b[ x[ y[ a[");
  a.string.BeginCapture(); // already in the link's gesture: nothing
  EXPECT_EQ(TakeLog(), "");
  b.string.EndCapture();
  EXPECT_EQ(TakeLog(), " b] x] y] a]");

  // Ending one source's gesture ends the targets' while another source is
  // still in one.
  a.string.BeginCapture();
  b.string.BeginCapture();
  EXPECT_EQ(TakeLog(), " a[ x[ y[ b[");
  b.string.EndCapture();
  EXPECT_EQ(TakeLog(), " b] x] y]");
  EXPECT_TRUE(a.string.IsCaptured());
  a.string.EndCapture();
  EXPECT_EQ(TakeLog(), " a]");
}

TEST_F(MultipleLinkTest, EndsOnlyTheGesturesItBegan)
{
  link.SetEnabled(true);
  x.string.BeginCapture(); // x's own gesture
  TakeLog();

  a.string.BeginCapture();
  EXPECT_EQ(TakeLog(), " a[ y[");
  a.string.EndCapture();
  EXPECT_EQ(TakeLog(), " a] y]");
  EXPECT_TRUE(x.string.IsCaptured());

  // Disabling and disconnecting end the link's gestures, and only those.
  const std::function<void(CRecordingLink&)> letGo[] = {
    [](CRecordingLink& l) { l.SetEnabled(false); },
    [](CRecordingLink& l) { l.Disconnect(); },
  };
  for (const auto& action : letGo)
  {
    link.Disconnect();
    link.AddSource(&a.string);
    link.AddTarget(&x.string);
    link.AddTarget(&y.string);
    link.SetEnabled(false);
    link.SetEnabled(true);
    a.string.BeginCapture();
    TakeLog();
    action(link);
    EXPECT_EQ(TakeLog(), " y]");
    EXPECT_TRUE(x.string.IsCaptured());
    a.string.EndCapture();
    EXPECT_EQ(TakeLog(), " a]");
  }
}

TEST_F(MultipleLinkTest, EnablingDuringASourceGestureJoinsEveryFreeTarget)
{
  link.AddTarget(&b.string); // a source among the targets
  a.string.BeginCapture();
  TakeLog();
  link.SetEnabled(true);
  EXPECT_EQ(TakeLog(), " x[ y[ b[ u(-) x=#1 y=#1 b=#1");
  a.string.EndCapture();
  EXPECT_EQ(TakeLog(), " a] x] y] b]");
}

TEST_F(MultipleLinkTest, DestructionEndsTheLinksGesturesAndLeavesTheSources)
{
  {
    CRecordingLink other(log);
    other.AddSource(&a.string);
    other.AddTarget(&x.string);
    other.SetEnabled(true);
    a.string.BeginCapture();
    TakeLog();
  }
  EXPECT_EQ(TakeLog(), " x]");
  a.string.SetValue("1");
  a.string.EndCapture();
  EXPECT_EQ(TakeLog(), " a=1 a]");
}

TEST_F(MultipleLinkTest, DisconnectDropsEverythingAndKeepsTheEnabledFlag)
{
  link.SetEnabled(true);
  TakeLog();
  link.Disconnect();
  EXPECT_TRUE(link.IsEnabled());
  a.string.SetValue("1");
  b.string.BeginCapture();
  EXPECT_EQ(TakeLog(), " a=1 b[");
  // Ends still work once added again; a source without a target has
  // nothing to update.
  link.AddSource(&a.string);
  link.AddTarget(&y.string);
  EXPECT_EQ(TakeLog(), " u(-) y=#2");
}

// A target that is also a source notifies while the link writes it; the
// link ignores that, so each change gives one update.
TEST_F(MultipleLinkTest, ATargetThatIsAlsoASourceDoesNotReenterTheLink)
{
  link.AddTarget(&a.string);
  link.SetEnabled(true);
  EXPECT_EQ(TakeLog(), " u(-) x=#1 y=#1 a=#1");
  b.string.SetValue("2");
  EXPECT_EQ(TakeLog(), " b=2 u(b) x=#2 y=#2 a=#2");
  a.string.SetValue("3");
  EXPECT_EQ(TakeLog(), " a=3 u(a) x=#3 y=#3");
}
