/*
 * Checks the value, the events and the capture flag of curve objects. A writable curve stores
 * clones and announces every SetValue, even of an equal function; a read-only curve holds the
 * function it is given and deletes it only if told that it owns it. Listeners append to logs from
 * inside the notifications, which shows the state an observer finds there, and a probe function
 * counts destructions to expose the ownership rules.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "datamodel/Objects/CCaptureCurve.h"
#include "math/CConstantFunction.h"
#include "math/TFunction.h"

using namespace Tessel;
using namespace Tessel::DataModel;
using namespace Tessel::DataModel::Objects;

namespace {

using ICurveObject = TICaptureObject<const Math::IFunction&, IConstCurveInfo>;

class CListener : public Core::ICommand
{
public:
  explicit CListener(std::function<void()> action) : m_action(std::move(action)) {}
  void Execute() override { m_action(); }

private:
  std::function<void()> m_action;
};

// A constant function that counts the destructions of itself and its clones.
class CProbeFunction : public Math::CConstantFunction
{
public:
  CProbeFunction(float value, int& destroyed) : CConstantFunction(value), m_destroyed(destroyed) {}
  ~CProbeFunction() override { ++m_destroyed; }
  // Clones share the counter by reference, so deleting one counts like deleting the original. The
  // counter has to outlive them all.
  CProbeFunction* Clone() const override { return new CProbeFunction(GetValue(), m_destroyed); }

private:
  int& m_destroyed;
};

// A read-only curve whose value its owner replaces, as formula curves do.
class CComputedCurve : public CConstCaptureCurve
{
public:
  using CConstCaptureCurve::CConstCaptureCurve;
  using CConstCaptureCurve::ReplaceValue;
};

} // namespace

TEST(CCaptureCurve, NewCurveIsTheIdentityWithAnEmptyInfo)
{
  CCaptureCurve curve;
  ICurveObject& object = curve;
  for (float x : {-3.f, 0.f, 0.25f, 1000.f})
    EXPECT_EQ(object.GetValue().Evaluate(x), x);
  // The curve holds an identity of its own, not the shared instance.
  EXPECT_NE(&object.GetValue(), &Math::TFunction<&Math::FunctionsLibrary::Identity>::GetInstance());
  EXPECT_FALSE(object.IsCaptured());
  EXPECT_STREQ(object.GetInfo().GetName(), "");
  EXPECT_STREQ(object.GetInfo().GetDescription(), "");
  EXPECT_EQ(&object.GetObjectInfo(), static_cast<IConstObjectInfo*>(&object.GetInfo()));
  // The info's default is its own constant, not the value.
  EXPECT_EQ(object.GetInfo().GetDefaultFunction().Evaluate(0.5f), 0.f);
}

TEST(CCaptureCurve, SetValueKeepsAClone)
{
  CCaptureCurve curve;
  {
    Math::CConstantFunction function(2.f);
    curve.SetValue(function);
    // Changes the original after it was stored; the curve still gives 2, also once function is
    // gone at the end of the block.
    function.SetValue(9.f);
    EXPECT_NE(&curve.GetValue(), &function);
    EXPECT_EQ(curve.GetValue().Evaluate(0.f), 2.f);
  }
  EXPECT_EQ(curve.GetValue().Evaluate(0.f), 2.f);
}

TEST(CCaptureCurve, SetValueFiresOnEveryCallWithTheNewValueInPlace)
{
  struct Case
  {
    const char* what;
    std::function<void(ICurveObject&)> set;
    const char* log; // the value at 1 seen by each notification
  };
  const Math::CConstantFunction two(2.f);
  const Case cases[] = {
    {"other function", [&](ICurveObject& c) { c.SetValue(two); }, "2;"},
    {"equal function twice", [&](ICurveObject& c) { c.SetValue(two); c.SetValue(two); }, "2;2;"},
    {"its own value", [](ICurveObject& c) { c.SetValue(c.GetValue()); }, "1;"},
    {"its own value while captured", [](ICurveObject& c) { c.BeginCapture(); c.SetValue(c.GetValue()); }, "1;"},
  };
  for (const Case& c : cases)
  {
    CCaptureCurve curve;
    ICurveObject& object = curve;
    std::string log;
    // Evaluating at 1 tells the functions apart: the identity a new curve starts with gives 1, the
    // constant gives 2.
    CListener listener([&] { log += std::to_string(static_cast<int>(object.GetValue().Evaluate(1.f))) + ";"; });
    object.GetValueChangedEvent().AddListener(listener);
    // In the cases that set a curve's own value, the argument refers to the function being
    // replaced, so the clone has to be made before the old function is freed.
    c.set(object);
    EXPECT_EQ(log, c.log) << c.what;
  }
}

TEST(CCaptureCurve, CapturesDoNotNest)
{
  struct Case
  {
    const char* steps; // b = BeginCapture, e = EndCapture
    const char* log;
    bool captured;
  };
  // In "bbebe" the second b falls into an open capture and is ignored, the first e closes it, and
  // the last two steps form a new pair: "BEBE".
  const Case cases[] = {
    {"bb", "B", true}, {"e", "", false}, {"be", "BE", false}, {"beee", "BE", false}, {"bbebe", "BEBE", false},
  };
  for (const Case& c : cases)
  {
    CCaptureCurve curve;
    std::string log;
    // The flag must already be set when the begin event fires, and already cleared when the end
    // event does; the "?" entries would spoil the log otherwise.
    CListener begin([&] { log += curve.IsCaptured() ? "B" : "b?"; });
    CListener end([&] { log += curve.IsCaptured() ? "e?" : "E"; });
    curve.GetCaptureBeginEvent().AddListener(begin);
    curve.GetCaptureEndEvent().AddListener(end);
    for (const char* step = c.steps; *step != '\0'; ++step)
      *step == 'b' ? curve.BeginCapture() : curve.EndCapture();
    EXPECT_EQ(log, c.log) << c.steps;
    EXPECT_EQ(curve.IsCaptured(), c.captured) << c.steps;
  }
}

TEST(CCaptureCurve, ReadOnlyCurveDeletesOnlyTheFunctionsItOwns)
{
  int destroyed = 0;
  // Declared after destroyed, which its destructor still writes to.
  auto borrowed = std::make_unique<CProbeFunction>(1.f, destroyed);
  {
    CComputedCurve curve(borrowed.get(), 0);
    // The read-only curve holds the given function itself and makes no clone.
    EXPECT_EQ(&curve.GetValue(), borrowed.get());
    int fired = 0;
    CListener listener([&] { ++fired; });
    curve.GetValueChangedEvent().AddListener(listener);

    // The outgoing function was passed with 0, so replacing it deletes nothing.
    curve.ReplaceValue(new CProbeFunction(2.f, destroyed), 1);
    EXPECT_EQ(destroyed, 0);
    // The function already held only changes hands.
    const Math::IFunction* held = &curve.GetValue();
    // Passing the held function again must not free it, as the curve would be left with a dangling
    // pointer. The event fires nonetheless.
    curve.ReplaceValue(held, 1);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(curve.GetValue().Evaluate(0.f), 2.f);
    // Null brings back the identity, so -4 gives -4, and the owned constant 2 is deleted.
    curve.ReplaceValue(nullptr, 0);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(curve.GetValue().Evaluate(-4.f), -4.f);
    // One event for each ReplaceValue call so far, including the one with the function already
    // held.
    EXPECT_EQ(fired, 3);
    // Left in place for the curve's destructor, which raises the count to 2. The borrowed function
    // is still alive and not part of it.
    curve.ReplaceValue(new CProbeFunction(3.f, destroyed), 1);
  }
  EXPECT_EQ(destroyed, 2);

  // A null function at construction also means the identity.
  const CComputedCurve identity(nullptr, 0);
  EXPECT_EQ(identity.GetValue().Evaluate(7.f), 7.f);
}
