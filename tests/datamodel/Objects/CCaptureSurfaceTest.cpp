/*
 * Checks a capturable surface z = f(x, y) in its writable and read-only forms. The writable one is
 * driven through its interface: it starts as the average, takes functions by reference and fires a
 * change event whose listener reads the new value at (5, 1). The read-only one is handed raw
 * pointers with an owned flag, and a probe that counts destructions shows which of them it
 * deletes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "datamodel/Objects/CCaptureSurface.h"
#include "math/CConstantBinaryFunction.h"
#include "math/TBinaryFunction.h"

using namespace Tessel;
using namespace Tessel::DataModel;
using namespace Tessel::DataModel::Objects;

namespace {

using ISurfaceObject = TICaptureObject<const Math::IBinaryFunction&, IConstSurfaceInfo>;

class CSurfaceListener : public Core::ICommand
{
public:
  explicit CSurfaceListener(std::function<void()> action) : m_action(std::move(action)) {}
  void Execute() override { m_action(); }

private:
  std::function<void()> m_action;
};

// z = x - y, counting the destructions of itself and its clones.
class CSurfaceProbeFunction : public Math::TBinaryFunction<&Math::FunctionsLibrary::Difference>
{
public:
  explicit CSurfaceProbeFunction(int& destroyed) : m_destroyed(destroyed) {}
  ~CSurfaceProbeFunction() override { ++m_destroyed; }
  // A clone counts into the same int, which therefore has to outlive the probe and its clones.
  CSurfaceProbeFunction* Clone() const override { return new CSurfaceProbeFunction(m_destroyed); }

private:
  int& m_destroyed;
};

// Lists ReplaceValue in its public section so that a test can swap the function directly.
class CComputedSurface : public CConstCaptureSurface
{
public:
  using CConstCaptureSurface::CConstCaptureSurface;
  using CConstCaptureSurface::ReplaceValue;
};

} // namespace

TEST(CCaptureSurface, NewSurfaceIsTheAverageWithAnEmptyInfo)
{
  CCaptureSurface surface;
  ISurfaceObject& object = surface;
  struct Point { float x, y, z; };
  // The third value is the average of x and y: (1 + 0) / 2 = 0.5 and (-2 + 6) / 2 = 2.
  for (const Point& p : {Point{0.f, 0.f, 0.f}, Point{1.f, 0.f, 0.5f}, Point{-2.f, 6.f, 2.f}})
    EXPECT_EQ(object.GetValue().Evaluate(p.x, p.y), p.z);
  EXPECT_NE(&object.GetValue(), &Math::TBinaryFunction<&Math::FunctionsLibrary::Average>::GetInstance());
  EXPECT_FALSE(object.IsCaptured());
  EXPECT_STREQ(object.GetInfo().GetName(), "");
  EXPECT_STREQ(object.GetInfo().GetDescription(), "");
  EXPECT_EQ(&object.GetObjectInfo(), static_cast<IConstObjectInfo*>(&object.GetInfo()));
}

TEST(CCaptureSurface, SetValueKeepsACloneAndFiresOnEveryCall)
{
  CCaptureSurface surface;
  ISurfaceObject& object = surface;
  std::string log;
  CSurfaceListener listener([&] { log += std::to_string(static_cast<int>(object.GetValue().Evaluate(5.f, 1.f))) + ";"; });
  object.GetValueChangedEvent().AddListener(listener);

  // Hands the surface its own function, so the copy has to be taken before the old one is
  // released. The average of 5 and 1 logs 3.
  object.SetValue(object.GetValue());
  {
    Math::CConstantBinaryFunction five(5.f);
    object.SetValue(five);
    object.SetValue(five);
  }
  object.BeginCapture();
  // A second begin isn't counted: the single EndCapture below frees the surface.
  object.BeginCapture();
  object.SetValue(Math::TBinaryFunction<&Math::FunctionsLibrary::Difference>());
  object.EndCapture();
  EXPECT_EQ(log, "3;5;5;4;");
  EXPECT_EQ(object.GetValue().Evaluate(5.f, 1.f), 4.f);
  EXPECT_FALSE(object.IsCaptured());
}

TEST(CCaptureSurface, ReadOnlySurfaceDeletesOnlyTheFunctionsItOwns)
{
  int destroyed = 0;
  auto borrowed = std::make_unique<CSurfaceProbeFunction>(destroyed);
  {
    CComputedSurface surface(borrowed.get(), 0);
    EXPECT_EQ(surface.GetValue().Evaluate(5.f, 1.f), 4.f);
    surface.ReplaceValue(new CSurfaceProbeFunction(destroyed), 1);
    EXPECT_EQ(destroyed, 0);
    // Null deletes the owned probe and brings back the average, (5 + 1) / 2 = 3.
    surface.ReplaceValue(nullptr, 1);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(surface.GetValue().Evaluate(5.f, 1.f), 3.f);
    surface.ReplaceValue(new CSurfaceProbeFunction(destroyed), 1);
  }
  // The second owned probe went with the surface; borrowed is still alive and not in the count.
  EXPECT_EQ(destroyed, 2);
}
