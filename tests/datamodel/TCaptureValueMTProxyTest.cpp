/*
 * Checks the writable proxy: a value or gesture given to it shows in the proxy at once, goes on to
 * the source through one invoker, and comes back as a source event through the other if the two
 * differ. That second invoker is a queue the tests run by hand, so they can look at the state
 * before and after a late update. Each value entry in the log holds the proxy's value, a slash and
 * the source's value, both read while the event fires.
 */
#include <gtest/gtest.h>

#include <string>

#include "datamodel/Objects/CCaptureParam.h"
#include "datamodel/Objects/CCaptureString.h"
#include "datamodel/TCaptureValueMTProxy.h"
#include "tests/datamodel/MTProxyFixtures.h"

using namespace Tessel;
using namespace Tessel::DataModel;
using namespace Tessel::DataModel::Objects;
using namespace Tessel::DataModel::Testing;

namespace {

// Counts the writes and gestures that reach it.
struct CCountingParam : CCaptureParam
{
  void SetValue(float value) override
  {
    ++sets;
    CCaptureParam::SetValue(value);
  }
  void BeginCapture() override
  {
    ++begins;
    CCaptureParam::BeginCapture();
  }

  int sets = 0;
  int begins = 0;
};

// Set up before the proxy that the fixture builds over it.
struct CQuarterParam : CCountingParam
{
  CQuarterParam()
  {
    GetParamInfo().SetMax(1.0f);
    SetValue(0.25f);
    // The starting value went through the counting SetValue; the count begins again so that it
    // holds only what the proxy sends.
    sets = 0;
  }
};

struct ParamProxyWriteTest : ::testing::Test
{
  CQueuedInvoker proxyInvoker;
  CSyncInvoker sourceInvoker;
  CQuarterParam param;
  CParamProxy proxy{&param, &proxyInvoker, &sourceInvoker};
  CEventLog log{proxy, [this] { return Text(proxy.GetValue()) + "/" + Text(param.GetValue()); }};
};

TEST_F(ParamProxyWriteTest, SetValueFiresOnceAfterTheSourceIsSet)
{
  proxy.SetValue(0.5f);
  EXPECT_EQ(log.Take(), "=0.5/0.5");
  EXPECT_EQ(proxyInvoker.Posts(), 0) << "the source's echo finds the proxy already there";
}

TEST_F(ParamProxyWriteTest, SetValueWithTheShownValueFiresNothingButReachesTheSource)
{
  proxy.SetValue(0.25f);
  EXPECT_EQ(log.Take(), "");
  EXPECT_EQ(param.sets, 1);
}

TEST_F(ParamProxyWriteTest, ValueTheSourceRefusesComesBackThroughTheUpdate)
{
  proxy.SetValue(2.0f); // clamped to 1 by the source
  // The proxy takes 2 and fires while the source already holds 1; that 1 differs from the shown 2,
  // so the source's event posts an update, and the drain brings the proxy to 1.
  EXPECT_EQ(log.Take(), "=2/1");
  proxyInvoker.Drain();
  EXPECT_EQ(log.Take(), "=1/1");
  EXPECT_EQ(proxy.GetValue(), 1.0f);
}

TEST_F(ParamProxyWriteTest, SetValueOverAPendingChangeOfTheSourceFiresOnce)
{
  param.SetValue(0.5f); // posted, not run yet
  proxy.SetValue(0.75f);
  EXPECT_EQ(log.Take(), "=0.75/0.75");
  proxyInvoker.Drain();
  EXPECT_EQ(log.Take(), "") << "the late update finds the source's value shown";
  EXPECT_EQ(proxy.GetValue(), 0.75f);
}

TEST_F(ParamProxyWriteTest, GesturesReachTheSourceEveryTimeAndFireOncePerTransition)
{
  proxy.BeginCapture();
  proxy.BeginCapture();
  EXPECT_EQ(param.begins, 2);
  EXPECT_TRUE(param.IsCaptured());
  EXPECT_TRUE(proxy.IsCaptured());
  proxy.EndCapture();
  proxy.EndCapture();
  EXPECT_FALSE(param.IsCaptured());
  EXPECT_EQ(log.Take(), "[]");
  EXPECT_EQ(proxyInvoker.Posts(), 0);
}

struct CShownString : CCaptureString
{
  CShownString() { SetValue("shown"); }
};

struct StringProxyWriteTest : ::testing::Test
{
  CQueuedInvoker proxyInvoker;
  CSyncInvoker sourceInvoker;
  CShownString text;
  CStringProxy proxy{&text, &proxyInvoker, &sourceInvoker};
  CEventLog log{proxy, [this] { return std::string(proxy.GetValue()) + "/" + text.GetValue(); }};
};

TEST_F(StringProxyWriteTest, ComparesByCharactersWithNullAsEmpty)
{
  proxy.SetValue("new");
  EXPECT_EQ(log.Take(), "=new/new");
  // The same characters at another address: comparing pointers would take this for a change.
  proxy.SetValue(std::string("new").c_str());
  EXPECT_EQ(log.Take(), "");
  proxy.SetValue(proxy.GetValue()) /* its own buffer */;
  EXPECT_EQ(log.Take(), "");
  proxy.SetValue(nullptr);
  EXPECT_EQ(log.Take(), "=/");
  // Equal to the null before it, which both sides already show as empty text.
  proxy.SetValue("");
  EXPECT_EQ(log.Take(), "");
  EXPECT_EQ(proxyInvoker.Posts(), 0);
}

} // namespace
