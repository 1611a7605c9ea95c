/*
 * Checks a link that combines several source curves into one function and writes it to several
 * target curves. Nothing is written until the link is enabled; from then on a change announced by
 * a source recomputes the result, and each target gets it once. The combination is a sum unless
 * another operation is set. The fixture wires two sources and two targets whose change events are
 * counted, so the tests can check values and the number of writes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "datamodel/Objects/CCaptureCurve.h"
#include "datamodel/Objects/CMultipleCaptureCurveLink.h"
#include "math/CConstantFunction.h"
#include "math/FunctionsLibrary.h"
#include "math/TFunctionsOperation.h"
#include "tests/support/CFunctionCommand.h"

using namespace Tessel;
using namespace Tessel::DataModel;
using namespace Tessel::DataModel::Objects;
using Math::FunctionsLibrary::Difference;
using Math::FunctionsLibrary::Division;
using Math::FunctionsLibrary::Product;
using Math::FunctionsLibrary::Sum;

namespace {

using Tessel::Testing::CFunctionCommand;

// A curve that counts its value changes.
struct SCountedCurve
{
  // Registers in the constructor body, when curve and count both exist. The command captures this,
  // so the struct must stay at its address and is not to be copied or moved.
  SCountedCurve() { curve.GetValueChangedEvent().AddListener(count); }

  // Reads and resets in one step, so each expectation sees just the changes since the previous
  // call.
  int TakeChanges()
  {
    const int taken = changes;
    changes = 0;
    return taken;
  }

  CCaptureCurve curve;
  int changes = 0;
  CFunctionCommand count{[this] { ++changes; }};
};

// f(x) = x (a new curve) and g(x) = 3 feeding two targets.
struct MultipleCurveLinkTest : ::testing::Test
{
  MultipleCurveLinkTest()
  {
    g.curve.SetValue(Math::CConstantFunction(3.0f));
    link.AddSource(&f.curve);
    link.AddSource(&g.curve);
    link.AddTarget(&t1.curve);
    link.AddTarget(&t2.curve);
    // Drops the notification from setting g to 3; the tests then count from zero.
    g.TakeChanges();
  }

  SCountedCurve f;
  SCountedCurve g;
  SCountedCurve t1;
  SCountedCurve t2;
  // Declared last and so destroyed first, while the curves it points to still exist.
  CMultipleCaptureCurveLink link;
};

} // namespace

TEST_F(MultipleCurveLinkTest, TargetsTakeTheSumOfTheSourcesOncePerUpdate)
{
  // Still the target's own initial f(x) = x; the link is connected but not enabled.
  EXPECT_EQ(t1.curve.GetValue().Evaluate(2.0f), 2.0f);
  link.SetEnabled(true);
  // Two sources and two targets still mean a single write per target, not one per source.
  EXPECT_EQ(t1.TakeChanges(), 1);
  EXPECT_EQ(t2.TakeChanges(), 1);
  for (float x : {-1.0f, 0.0f, 2.0f})
  {
    EXPECT_FLOAT_EQ(t1.curve.GetValue().Evaluate(x), x + 3.0f);
    EXPECT_FLOAT_EQ(t2.curve.GetValue().Evaluate(x), x + 3.0f);
  }

  g.curve.SetValue(Math::CConstantFunction(-1.0f));
  EXPECT_EQ(t1.TakeChanges(), 1);
  // At x = 2 the sum is 2 + (-1) = 1.
  EXPECT_FLOAT_EQ(t2.curve.GetValue().Evaluate(2.0f), 1.0f);
}

// The targets hold copies: a change that a source does not announce is not
// seen, and the targets outlive the sources.
TEST(CMultipleCaptureCurveLink, TargetsHoldCopiesOfTheSources)
{
  Math::CConstantFunction shared(1.0f);
  CCaptureCurve target;
  {
    // This source refers to shared directly, so its value can change without the curve announcing
    // anything.
    CConstCaptureCurve source(&shared, 0);
    auto other = std::make_unique<CCaptureCurve>();
    other->SetValue(Math::CConstantFunction(2.0f));
    CMultipleCaptureCurveLink link;
    link.AddSource(&source);
    link.AddSource(other.get());
    link.AddTarget(&target);
    link.SetEnabled(true);
    EXPECT_FLOAT_EQ(target.GetValue().Evaluate(0.0f), 3.0f);
    shared.SetValue(10.0f);
    EXPECT_FLOAT_EQ(target.GetValue().Evaluate(0.0f), 3.0f);
    // The announced change of the other source recomputes from the current values, which also
    // picks up the silent 10: 10 + 4 = 14.
    other->SetValue(Math::CConstantFunction(4.0f));
    EXPECT_FLOAT_EQ(target.GetValue().Evaluate(0.0f), 14.0f);
    link.Disconnect();
  }
  // The link and both sources are gone here, so the target must own what it evaluates.
  EXPECT_FLOAT_EQ(target.GetValue().Evaluate(0.0f), 14.0f);
}

TEST_F(MultipleCurveLinkTest, SetOperationTakesTheKindOnly)
{
  struct SCase
  {
    const char* what;
    std::unique_ptr<CMultipleCaptureCurveLink::Operation> operation;
    float expected; // at x = 2: f = 2, g = 3
  };
  SCase cases[] = {
    {"difference", std::make_unique<Math::TFunctionsOperation<&Difference>>(), -1.0f},
    {"product", std::make_unique<Math::TFunctionsOperation<&Product>>(), 6.0f},
    {"division", std::make_unique<Math::TFunctionsOperation<&Division>>(), 2.0f / 3.0f},
    {"sum", std::make_unique<Math::TFunctionsOperation<&Sum>>(), 5.0f},
  };
  link.SetEnabled(true);
  t1.TakeChanges();
  for (SCase& c : cases)
  {
    // A sub-function of the given operation is not taken over.
    c.operation->SetCount(1);
    c.operation->SetOwned(1);
    // The test never deletes this constant; it is handed over with the owned flag set. If it were
    // taken into the link, the result would contain 100 in place of f.
    c.operation->SetFunction(0, new Math::CConstantFunction(100.0f));
    // Setting the operation on an enabled link rewrites the targets at once, without any source
    // change: for the product, 2 * 3 = 6.
    link.SetOperation(*c.operation);
    EXPECT_EQ(t1.TakeChanges(), 1) << c.what;
    EXPECT_FLOAT_EQ(t1.curve.GetValue().Evaluate(2.0f), c.expected) << c.what;
  }
}

TEST(CMultipleCaptureCurveLink, WithoutSourcesTargetsTakeTheEmptyOperation)
{
  CCaptureCurve target;
  CMultipleCaptureCurveLink link;
  link.AddTarget(&target);
  link.SetEnabled(true);
  // A new curve would give 2 at x = 2, so the 0 proves that the empty sum was written.
  EXPECT_EQ(target.GetValue().Evaluate(2.0f), 0.0f);
}

// Enabling writes every target, the sources among them; a change of a
// source leaves that source alone.
TEST_F(MultipleCurveLinkTest, ATargetThatIsTheChangedSourceIsLeftAlone)
{
  // Makes g a source and a target at once, which could feed the sum back into itself.
  link.AddTarget(&g.curve);
  link.SetEnabled(true);
  // One write turns g into x + 3, which is 5 at x = 2. That write must not start another round, or
  // g would change again.
  EXPECT_EQ(g.TakeChanges(), 1);
  EXPECT_FLOAT_EQ(g.curve.GetValue().Evaluate(2.0f), 5.0f);

  g.curve.SetValue(Math::CConstantFunction(1.0f));
  // The single change is the SetValue call itself; the link does not write g, while t1 gets 2 + 1
  // = 3.
  EXPECT_EQ(g.TakeChanges(), 1);
  EXPECT_FLOAT_EQ(g.curve.GetValue().Evaluate(2.0f), 1.0f);
  EXPECT_FLOAT_EQ(t1.curve.GetValue().Evaluate(2.0f), 3.0f);

  f.curve.SetValue(Math::CConstantFunction(0.0f));
  // Now f is the changed source, so g is written like any other target: 0 + 1 = 1.
  EXPECT_EQ(g.TakeChanges(), 1);
  EXPECT_FLOAT_EQ(g.curve.GetValue().Evaluate(2.0f), 1.0f);
}
