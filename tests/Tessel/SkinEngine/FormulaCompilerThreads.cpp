/*
 * Four threads compile the same few formulas 25 times each and count every wrong result in a
 * shared atomic counter, which is checked once all have been joined.
 */
#include "Tessel/SkinEngine/FormulaCompiler.h"

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Tessel::Math::IConstant;
using Tessel::Math::IFunction;
using Tessel::Math::TIParametrizedFunction;

// Compilations run on the GUI thread and on the model's thread at once; they
// share the library's instances, created at first use by whichever comes
// first.
TEST(FormulaCompilerThreads, CompilesOnSeveralThreadsAtOnce)
{
  std::atomic<int> mismatches{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&mismatches] {
      for (int i = 0; i < 25; ++i)
      {
        // 5 - 2 * 1 = 3, which float holds exactly, so a plain comparison is enough.
        const std::unique_ptr<IConstant> constant(BuildConstantFromFormula("max(2, 5) - abs(-sqrt(4)) * cos(0)"));
        if (constant == nullptr || constant->GetValue() != 3.0f)
          ++mismatches;
        // At 2 this is 4 + 2 >= 6, so 1.
        const std::unique_ptr<IFunction> curve(BuildFunctionOfVariableFromFormula("x^2 + floor(x) >= 6", "x"));
        if (curve == nullptr || curve->Evaluate(2.0f) != 1.0f)
          ++mismatches;
        // The unknown names k and wave stay parameters. With k set to 2 and wave left unset,
        // wave(3) passes its argument through, giving 2 * 3 = 6.
        const std::unique_ptr<TIParametrizedFunction<IFunction>> formula(BuildFunctionFromFormula("k * wave(x)", "x"));
        if (formula == nullptr || !formula->SetConstantParameter("k", 2.0f) ||
            formula->GetFunction()->Evaluate(3.0f) != 6.0f)
          ++mismatches;
        if (BuildConstantFromFormula("5 % 2") != nullptr)
          ++mismatches;
      }
    });
  for (std::thread& thread : threads)
    thread.join();
  EXPECT_EQ(mismatches.load(), 0);
}

} // namespace
