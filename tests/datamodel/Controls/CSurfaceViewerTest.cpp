/*
 * Checks how a surface viewer turns normalized x and y positions into a z position, which events
 * it raises for which change, and that reconnecting moves it wholly to the new surface. The
 * fixture joins one surface to one viewer and writes a letter per viewer event, so the tests
 * compare both the events and their order. Expected positions follow from z = x * y over the
 * fixture's ranges.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "datamodel/Controls/CSurfaceViewer.h"
#include "datamodel/Objects/CCaptureSurface.h"
#include "tests/support/CFunctionCommand.h"

using namespace Tessel;
using namespace Tessel::DataModel::Controls;
using namespace Tessel::DataModel::Objects;

namespace {

using Tessel::Testing::CFunctionCommand;

// z = x * y.
class CProduct : public Math::IBinaryFunction
{
public:
  float Evaluate(float x, float y) const override { return x * y; }
  IBinaryFunction* Clone() const override { return new CProduct(); }
  const char* GetClassGUID() const override { return nullptr; }
  bool Serialize(Serialization::IWriteDataStream&) const override { return true; }
  bool DeSerialize(const Serialization::IReadDataStream&) override { return true; }
};

void SetSurfaceAxis(CParamInfo& axis, int type, float min, float max)
{
  axis.SetType(type);
  axis.SetMin(min);
  axis.SetMax(max);
}

// z = x * y over x 0..2, y 0..4 and z 0..4, viewed by a viewer that logs V,
// C, Z, B and E.
struct SSurfaceFixture
{
  SSurfaceFixture()
  {
    surface.SetValue(CProduct());
    SetSurfaceAxis(surface.GetInfo().GetXInfo(), 2, 0, 2);
    SetSurfaceAxis(surface.GetInfo().GetYInfo(), 2, 0, 4);
    SetSurfaceAxis(surface.GetInfo().GetZInfo(), 2, 0, 4);
    viewer.GetViewChangedEvent().AddListener(view);
    viewer.GetViewConfigChangedEvent().AddListener(config);
    viewer.GetZoomChangedEvent().AddListener(zoom);
    viewer.GetCaptureBeginEvent().AddListener(begun);
    viewer.GetCaptureEndEvent().AddListener(ended);
  }

  // Hands out the log and empties it, so each check sees just the events since the previous call.
  std::string TakeLog()
  {
    std::string taken;
    taken.swap(log);
    return taken;
  }

  // Declared before viewer, which is built from it and is therefore destroyed first.
  CCaptureSurface surface;
  CSurfaceViewer viewer{surface};
  std::string log;
  CFunctionCommand view{[this] { log += "V"; }};
  CFunctionCommand config{[this] { log += "C"; }};
  CFunctionCommand zoom{[this] { log += "Z"; }};
  CFunctionCommand begun{[this] { log += "B"; }};
  CFunctionCommand ended{[this] { log += "E"; }};
};

} // namespace

TEST(CSurfaceViewer, PositionsOnTheSurface)
{
  SSurfaceFixture f;
  // x = 1, y = 2: z = 2 of 0..4.
  EXPECT_FLOAT_EQ(f.viewer.SurfacePositionAt(0.5f, 0.5f, true), 0.5f);
  // x = 2, y = 4: z = 8, twice the range.
  EXPECT_FLOAT_EQ(f.viewer.SurfacePositionAt(1.0f, 1.0f, false), 2.0f);
  EXPECT_FLOAT_EQ(f.viewer.SurfacePositionAt(1.0f, 1.0f, true), 1.0f);
  f.viewer.GetZConfigMutable().SetReverse(true);
  // x = 1, y = 1 gives z = 1, a quarter of 0..4, and the reversed axis turns 0.25 into 0.75.
  EXPECT_FLOAT_EQ(f.viewer.SurfacePositionAt(0.5f, 0.25f, true), 0.75f);

  // An integer y axis snaps before evaluation.
  SetSurfaceAxis(f.surface.GetInfo().GetYInfo(), 1, 0, 4);
  // 0.3 of 0..4 is y = 1.2, which snaps to 1, so z = 1 and the reversed position is 0.75. Without
  // the snap it would be 0.7.
  EXPECT_FLOAT_EQ(f.viewer.SurfacePositionAt(0.5f, 0.3f, true), 0.75f);
  f.viewer.GetYConfigMutable().SetPositionsCount(2);
  f.viewer.ResetPositionsCounts();
  // The integers 0 to 4 make five positions; the count of 2 set above is gone after the reset.
  EXPECT_EQ(f.viewer.GetYConfig().GetEffectivePositionsCount(), 5);
}

TEST(CSurfaceViewer, EventsAViewRedrawsOn)
{
  SSurfaceFixture f;
  f.TakeLog();
  f.surface.SetValue(CProduct());
  EXPECT_EQ(f.TakeLog(), "V");
  f.surface.GetInfo().GetZInfo().SetMax(8);
  EXPECT_EQ(f.TakeLog(), "CV");
  f.viewer.GetYConfigMutable().SetZoom(4);
  EXPECT_EQ(f.TakeLog(), "ZCV");
  f.surface.BeginCapture();
  EXPECT_TRUE(f.viewer.IsCaptured());
  f.surface.EndCapture();
  EXPECT_EQ(f.TakeLog(), "BE");
}

TEST(CSurfaceViewer, ConnectFollowsTheNewSurfaceOnly)
{
  CCaptureSurface other;
  // A maximum of 100 differs from the fixture's 4, so the viewer's z config shows which surface it
  // reads.
  SetSurfaceAxis(other.GetInfo().GetZInfo(), 2, 0, 100);
  SSurfaceFixture f;
  f.TakeLog();
  f.viewer.Connect(other);
  EXPECT_NE(f.TakeLog().find('V'), std::string::npos);
  // Naming the surface by the viewer's own Surface type makes both sides of the comparison
  // pointers to the same base.
  DataModel::Controls::CSurfaceViewer::Surface& viewed = other;
  EXPECT_EQ(&f.viewer.GetSurface(), &viewed);
  EXPECT_EQ(f.viewer.GetZConfig().GetInfo().GetMax(), 100.0f);

  // Neither the value nor the info of the surface left behind may reach the log.
  f.surface.SetValue(CProduct());
  f.surface.GetInfo().GetZInfo().SetMax(3);
  EXPECT_EQ(f.TakeLog(), "");
  other.SetValue(CProduct());
  EXPECT_EQ(f.TakeLog(), "V");
}
