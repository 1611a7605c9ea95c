/*
 * Checks the read-only proxy, which keeps its own copy of a source's value and capture state and
 * catches up through commands posted to an invoker. A typical test changes the source directly,
 * sees that the proxy stands still, then drains the queue and compares the events fired with the
 * source's final state. What happens in between is merged, since an update works from the latest
 * state and not from a list of changes. One test runs a source change in the middle of an update,
 * by way of a holder whose copy assignment calls back into the test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "datamodel/Objects/CCaptureParam.h"
#include "datamodel/Objects/CCaptureString.h"
#include "datamodel/TConstCaptureValueMTProxy.h"
#include "tests/datamodel/MTProxyFixtures.h"

using namespace Tessel;
using namespace Tessel::DataModel;
using namespace Tessel::DataModel::Objects;
using namespace Tessel::DataModel::Testing;

namespace {

// The source lives on the test's thread behind a synchronous invoker; the
// proxy's posts wait in a queue until Drain, like the editor's serializer
// between two ticks.
struct ParamProxyTest : ::testing::Test
{
  ParamProxyTest()
  {
    param.GetParamInfo().SetMax(1.0f);
    param.SetValue(0.25f);
  }

  CQueuedInvoker proxyInvoker;
  CSyncInvoker sourceInvoker;
  CCaptureParam param;
};

TEST_F(ParamProxyTest, StartsWithTheSourcesValueAndCaptureStateWithoutAnEvent)
{
  for (const bool captured : {false, true})
  {
    // The uncaptured pass comes first because the gesture begun here is not ended before the loop
    // is over.
    if (captured)
      param.BeginCapture();
    CConstParamProxy proxy(&param, &proxyInvoker, &sourceInvoker);
    CEventLog log(proxy, [&] { return Text(proxy.GetValue()); });

    EXPECT_EQ(proxy.GetValue(), 0.25f);
    EXPECT_EQ(proxy.IsCaptured(), captured);
    EXPECT_EQ(&proxy.GetInfo(), &param.GetInfo()) << "the source's own info, not a copy";
    EXPECT_EQ(&proxy.GetObjectInfo(), &param.GetObjectInfo());
    EXPECT_EQ(proxyInvoker.Drain(), 0);
    EXPECT_EQ(log.Take(), "");
  }
}

// What the source does between two drains, and what the proxy then fires.
struct SBetweenDrains
{
  const char* name;
  // Begins the gesture before the proxy is built, so a case can contain just the end of one.
  bool startCaptured;
  std::function<void(CCaptureParam&)> act;
  const char* log;
};

TEST_F(ParamProxyTest, PublishesWhatHappenedBetweenTwoDrainsInOrder)
{
  // An update fires a begin first, then the value, then an end, so a change made inside a gesture
  // is also seen inside it. A gesture begun and ended before the drain leaves the capture state as
  // shown and gives no capture event, though a change of value within it still fires.
  const std::vector<SBetweenDrains> cases = {
    {"burst of changes", false, [](CCaptureParam& p) { p.SetValue(0.5f); p.SetValue(0.75f); p.SetValue(1.0f); },
     "=1"},
    {"burst back to the shown value", false, [](CCaptureParam& p) { p.SetValue(0.5f); p.SetValue(0.25f); }, ""},
    {"gesture begun and ended", false, [](CCaptureParam& p) { p.BeginCapture(); p.EndCapture(); }, ""},
    {"gesture with a change in it", false,
     [](CCaptureParam& p) { p.BeginCapture(); p.SetValue(0.5f); p.EndCapture(); }, "=0.5"},
    {"gesture begun, then a change", false, [](CCaptureParam& p) { p.BeginCapture(); p.SetValue(0.5f); }, "[=0.5"},
    {"a change, then the gesture ends", true, [](CCaptureParam& p) { p.SetValue(0.5f); p.EndCapture(); }, "=0.5]"},
  };
  for (const SBetweenDrains& c : cases)
  {
    CCaptureParam source;
    source.GetParamInfo().SetMax(1.0f);
    source.SetValue(0.25f);
    if (c.startCaptured)
      source.BeginCapture();
    CConstParamProxy proxy(&source, &proxyInvoker, &sourceInvoker);
    CEventLog log(proxy, [&] { return Text(proxy.GetValue()); });

    c.act(source);
    EXPECT_EQ(log.Take(), "") << c.name << ": nothing fires before the drain";
    proxyInvoker.Drain();
    EXPECT_EQ(log.Take(), c.log) << c.name;
    EXPECT_EQ(proxy.GetValue(), source.GetValue()) << c.name;
    EXPECT_EQ(proxy.IsCaptured(), source.IsCaptured()) << c.name;
    EXPECT_EQ(proxyInvoker.Drain(), 0) << c.name << ": the updates post nothing more";
  }
}

TEST_F(ParamProxyTest, PostsOnlyForChangesThatDifferFromTheShownValue)
{
  CConstParamProxy proxy(&param, &proxyInvoker, &sourceInvoker);
  CEventLog log(proxy, [&] { return Text(proxy.GetValue()); });

  param.SetValue(0.5f);
  param.SetValue(0.75f);
  param.SetValue(0.25f); // the value the proxy shows: no post
  // The shown value stays 0.25 until the drain, so 0.5 and 0.75 each differ from it and post; the
  // update then reads 0.25 and has nothing to fire.
  EXPECT_EQ(proxyInvoker.Posts(), 2);
  proxyInvoker.Drain();
  EXPECT_EQ(log.Take(), "") << "the source ended where the proxy stands";
}

TEST_F(ParamProxyTest, UpdateValueCalledByTheOwnerCatchesUpAtOnce)
{
  CConstParamProxy proxy(&param, &proxyInvoker, &sourceInvoker);
  CEventLog log(proxy, [&] { return Text(proxy.GetValue()); });

  param.SetValue(0.5f);
  proxy.UpdateValue();
  EXPECT_EQ(log.Take(), "=0.5");
  proxyInvoker.Drain();
  EXPECT_EQ(log.Take(), "") << "the posted update finds nothing left to do";
}

TEST_F(ParamProxyTest, DestructionLeavesNoListenerOnTheSource)
{
  {
    CConstParamProxy proxy(&param, &proxyInvoker, &sourceInvoker);
    // Connecting to the source takes one waiting call on its invoker, and disconnecting takes the
    // second.
    EXPECT_EQ(sourceInvoker.waits, 1);
  }
  EXPECT_EQ(sourceInvoker.waits, 2) << "disconnected on the source thread";
  param.BeginCapture();
  param.SetValue(0.5f);
  EXPECT_EQ(proxyInvoker.Posts(), 0);
}

// A float holder whose copy lets the source change between reading the
// latest value and writing the current one, as the source thread can.
struct CRacingHolder : CParamFloatValueHolder
{
  CRacingHolder() = default;
  CRacingHolder(const CRacingHolder& other) = default;
  CRacingHolder& operator=(const CRacingHolder& other)
  {
    // Read before the race runs and stored after it, so this assignment writes a value the source
    // may already have replaced.
    const float read = other.GetValue();
    std::function<void()> race;
    // Taken out of the static before it is called, so it runs once and an assignment made during
    // the race does not start it again.
    race.swap(s_race);
    if (race)
      race();
    CParamFloatValueHolder::operator=(read);
    return *this;
  }
  CRacingHolder& operator=(float value)
  {
    CParamFloatValueHolder::operator=(value);
    return *this;
  }

  inline static std::function<void()> s_race;
};

TEST_F(ParamProxyTest, ChangeRacingWithAnUpdateIsNotLost)
{
  TConstCaptureValueMTProxy<ConstParam, IConstParamInfo, float, CRacingHolder> proxy(&param, &proxyInvoker,
                                                                                      &sourceInvoker);
  CEventLog log(proxy, [&] { return Text(proxy.GetValue()); });

  param.SetValue(0.5f);
  // Back to the value the proxy still shows: the source's comparison finds
  // nothing to post.
  CRacingHolder::s_race = [&] { param.SetValue(0.25f); };
  // The update reads 0.5, the source goes back to 0.25 without posting, and the update then stores
  // 0.5. It has to compare with the source's value again after storing, or the proxy would stay at
  // 0.5 with an empty queue.
  proxyInvoker.Drain();
  EXPECT_EQ(proxyInvoker.Queued(), 0);
  EXPECT_EQ(proxy.GetValue(), 0.25f) << "the proxy must not keep showing a value the source has left";
  EXPECT_EQ(param.GetValue(), 0.25f);
  // The lambda refers to this fixture, and the static outlives it.
  CRacingHolder::s_race = nullptr;
}

struct StringProxyTest : ::testing::Test
{
  StringProxyTest() { text.SetValue("first"); }

  CQueuedInvoker proxyInvoker;
  CSyncInvoker sourceInvoker;
  CCaptureString text;
};

TEST_F(StringProxyTest, ShowsItsOwnCopyUntilTheUpdateRuns)
{
  CConstStringProxy proxy(&text, &proxyInvoker, &sourceInvoker);
  CEventLog log(proxy, [&] { return std::string(proxy.GetValue()); });
  EXPECT_STREQ(proxy.GetValue(), "first");
  EXPECT_NE(proxy.GetValue(), text.GetValue()) << "a copy, never the source's buffer";

  text.SetValue("second");
  text.SetValue("third");
  EXPECT_STREQ(proxy.GetValue(), "first");
  proxyInvoker.Drain();
  EXPECT_EQ(log.Take(), "=third");

  text.SetValue(nullptr);
  proxyInvoker.Drain();
  EXPECT_STREQ(proxy.GetValue(), "") << "never null";
  EXPECT_EQ(log.Take(), "=");
}

} // namespace
