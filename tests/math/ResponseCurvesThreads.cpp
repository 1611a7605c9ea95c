#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "math/ResponseCurves.h"

namespace Tessel::Math {
namespace {

using DataModel::Objects::EParamValueCurve;
using DataModel::Objects::kParamValueCurveCount;

struct SPairs
{
  const IFunction* curves[kParamValueCurveCount] = {};
  const IFunction* inverses[kParamValueCurveCount] = {};
  float sum = 0.0f;
};

// Threads that ask for the kinds at the same time, on first use of the shared
// instances in this program, all get the same objects and evaluate them.
TEST(ResponseCurvesThreads, FirstRequestsFromSeveralThreadsShareTheInstances)
{
  constexpr int kThreads = 4;
  std::vector<SPairs> results(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&pairs = results[t], t] {
      for (int i = 0; i < kParamValueCurveCount; ++i)
      {
        // Each thread walks the kinds from another starting point.
        const int kind = (i + 3 * t) % kParamValueCurveCount;
        GetResponseCurveFunctions(static_cast<EParamValueCurve>(kind), pairs.curves[kind], pairs.inverses[kind]);
        pairs.sum += pairs.inverses[kind]->Evaluate(pairs.curves[kind]->Evaluate(0.5f));
      }
    });
  for (std::thread& thread : threads)
    thread.join();

  for (int t = 1; t < kThreads; ++t)
    for (int kind = 0; kind < kParamValueCurveCount; ++kind)
    {
      EXPECT_EQ(results[t].curves[kind], results[0].curves[kind]) << kind;
      EXPECT_EQ(results[t].inverses[kind], results[0].inverses[kind]) << kind;
    }
  EXPECT_NEAR(results[0].sum, 0.5f * kParamValueCurveCount, 1e-4f);
}

} // namespace
} // namespace Tessel::Math
