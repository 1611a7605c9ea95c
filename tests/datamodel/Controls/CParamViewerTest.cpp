#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "datamodel/Controls/CParamViewer.h"
#include "datamodel/Objects/CCaptureParam.h"
#include "tests/support/CCountingEventProvider.h"
#include "tests/support/CFunctionCommand.h"

using namespace Tessel;
using namespace Tessel::DataModel::Controls;
using namespace Tessel::DataModel::Objects;

namespace {

using Tessel::Testing::CFunctionCommand;

void ConfigureViewedParam(CCaptureParam& param, int type, float min, float max, float value)
{
  CParamInfo& info = param.GetParamInfo();
  info.SetType(type);
  info.SetMin(min);
  info.SetMax(max);
  param.SetValue(value);
}

// A viewer whose position-changed event logs the position it reads, and
// whose mirrored capture logs B and E.
struct SParamViewer
{
  explicit SParamViewer(CCaptureParam& param) : viewer(param)
  {
    viewer.GetPositionChangedEvent().AddListener(moved);
    viewer.GetParamCapture().GetCaptureBeginEvent().AddListener(begun);
    viewer.GetParamCapture().GetCaptureEndEvent().AddListener(ended);
  }

  std::string TakeLog()
  {
    std::string taken;
    taken.swap(log);
    return taken;
  }

  CParamViewer viewer;
  std::string log;
  CFunctionCommand moved{[this] { log += "P" + std::to_string(viewer.GetPosition()).substr(0, 4); }};
  CFunctionCommand begun{[this] { log += "B"; }};
  CFunctionCommand ended{[this] { log += "E"; }};
};

// A parameter, and its own info, whose events count the commands registered
// with them.
class CCountedParam : public CParamViewer::Param, public virtual IConstParamInfo
{
public:
  // Value, capture begin, capture end and info change.
  std::string ListenerCounts() const
  {
    std::string counts;
    for (const Tessel::Testing::CCountingEventProvider* event : {&m_valueChanged, &m_captureBegin, &m_captureEnd, &m_infoChanged})
      counts += (counts.empty() ? "" : " ") + std::to_string(event->GetListenerCount());
    return counts;
  }

  Core::IEventProvider& GetValueChangedEvent() override { return m_valueChanged; }
  float GetValue() const override { return 0.0f; }
  Core::IEventProvider& GetCaptureBeginEvent() override { return m_captureBegin; }
  Core::IEventProvider& GetCaptureEndEvent() override { return m_captureEnd; }
  bool IsCaptured() const override { return false; }
  IConstObjectInfo& GetObjectInfo() override { return *this; }
  IConstParamInfo& GetInfo() override { return *this; }

  const char* GetName() const override { return m_info.GetName(); }
  const char* GetDescription() const override { return m_info.GetDescription(); }
  Core::IEventProvider& GetChangeEvent() override { return m_infoChanged; }
  int GetType() const override { return m_info.GetType(); }
  const char* GetUnit() const override { return m_info.GetUnit(); }
  IParamValueToText* GetValueToText() const override { return m_info.GetValueToText(); }
  float GetMin() const override { return m_info.GetMin(); }
  float GetDefault() const override { return m_info.GetDefault(); }
  float GetMax() const override { return m_info.GetMax(); }

private:
  CParamInfo m_info;
  Tessel::Testing::CCountingEventProvider m_valueChanged;
  Tessel::Testing::CCountingEventProvider m_captureBegin;
  Tessel::Testing::CCountingEventProvider m_captureEnd;
  Tessel::Testing::CCountingEventProvider m_infoChanged;
};

} // namespace

TEST(CParamViewer, PositionFollowsTheValueAndTheConfiguration)
{
  CCaptureParam param;
  ConfigureViewedParam(param, 1, 0, 4, 1);
  SParamViewer s(param);
  CParamViewer::Param& viewed = param;
  EXPECT_EQ(&s.viewer.GetParam(), &viewed);
  EXPECT_EQ(s.viewer.GetPosition(), 0.25f);

  param.SetValue(3);
  EXPECT_EQ(s.TakeLog(), "P0.75");
  // 2.9 lies on the same of the five positions as 3: no event.
  param.SetValue(2.9f);
  EXPECT_EQ(s.TakeLog(), "");
  // Clamped to 0..1 while the configuration's own mapping is not.
  s.viewer.SetZoom(2);
  EXPECT_EQ(s.TakeLog(), "P1.00");
  s.viewer.SetZoom(1);
  s.viewer.SetReverse(true);
  EXPECT_EQ(s.TakeLog(), "P0.75P0.25");
  // The info's range is followed too: 2.9 of 0..8, reversed, on the five
  // positions that the wider range keeps.
  param.GetParamInfo().SetMax(8);
  EXPECT_EQ(s.TakeLog(), "P0.75");
  s.viewer.Update();
  EXPECT_EQ(s.TakeLog(), "");
}

TEST(CParamViewer, MirrorsTheParameterCaptureWithoutCapturingItself)
{
  CCaptureParam param;
  SParamViewer s(param);
  param.BeginCapture();
  EXPECT_TRUE(s.viewer.GetParamCapture().IsCaptured());
  EXPECT_FALSE(s.viewer.IsCaptured());
  param.EndCapture();
  EXPECT_FALSE(s.viewer.GetParamCapture().IsCaptured());
  EXPECT_EQ(s.TakeLog(), "BE");
}

TEST(CParamViewer, ConnectMovesToAnotherParameter)
{
  CCaptureParam first;
  ConfigureViewedParam(first, 2, 0, 10, 5);
  CCaptureParam second;
  ConfigureViewedParam(second, 1, 0, 4, 1);
  SParamViewer s(first);
  first.BeginCapture();
  s.TakeLog();

  s.viewer.Connect(second);
  EXPECT_EQ(&s.viewer.GetInfo(), &second.GetInfo());
  EXPECT_EQ(s.viewer.GetEffectivePositionsCount(), 5);
  EXPECT_EQ(s.TakeLog(), "P0.25");

  // The old parameter is let go of, its info included.
  first.SetValue(10);
  first.GetParamInfo().SetMax(20);
  first.EndCapture();
  EXPECT_EQ(s.TakeLog(), "");
  // The mirrored capture keeps its state until the new parameter's events.
  EXPECT_TRUE(s.viewer.GetParamCapture().IsCaptured());
  second.BeginCapture();
  second.EndCapture();
  EXPECT_EQ(s.TakeLog(), "E");
  second.SetValue(4);
  EXPECT_EQ(s.TakeLog(), "P1.00");
}

// A listener left behind would be called on a destroyed viewer.
TEST(CParamViewer, DestroyedViewerLeavesItsParameterClean)
{
  CCountedParam first;
  CCountedParam second;
  auto viewer = std::make_unique<CParamViewer>(first);
  EXPECT_EQ(first.ListenerCounts(), "1 1 1 1");

  viewer->Connect(second);
  EXPECT_EQ(first.ListenerCounts(), "0 0 0 0");
  EXPECT_EQ(second.ListenerCounts(), "1 1 1 1");

  viewer.reset();
  EXPECT_EQ(second.ListenerCounts(), "0 0 0 0");
}
