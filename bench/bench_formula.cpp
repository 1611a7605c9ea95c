/*
 * Times the formula compiler on a valid curve and on a text using the % operator, then the
 * evaluation of the compiled curve. The compile benchmarks own each result in a unique_ptr, so
 * freeing it is part of the time.
 */
#include <memory>

#include <benchmark/benchmark.h>

#include "Tessel/SkinEngine/FormulaCompiler.h"

namespace {

using Tessel::Math::IFunction;
using Tessel::Math::TIParametrizedFunction;

// A transfer curve as a skin writes one.
constexpr char kCurve[] = "gain * (1 - exp(-x * 4)) / (1 - exp(-4)) + max(0, min(1, x)) * pi / 10";

void BM_CompileCurve(benchmark::State& state)
{
  for (auto _ : state)
  {
    const std::unique_ptr<TIParametrizedFunction<IFunction>> formula(BuildFunctionFromFormula(kCurve, "x"));
    benchmark::DoNotOptimize(formula.get());
  }
}
BENCHMARK(BM_CompileCurve);

void BM_CompileInvalid(benchmark::State& state)
{
  for (auto _ : state)
  {
    const std::unique_ptr<TIParametrizedFunction<IFunction>> formula(BuildFunctionFromFormula("gain * x % 2", "x"));
    benchmark::DoNotOptimize(formula.get());
  }
}
BENCHMARK(BM_CompileInvalid);

// One evaluation of the compiled curve, as a curve view draws it point by
// point.
void BM_EvaluateCurve(benchmark::State& state)
{
  const std::unique_ptr<TIParametrizedFunction<IFunction>> formula(BuildFunctionFromFormula(kCurve, "x"));
  // The curve names gain besides its variable x, so gain gets its value before the first
  // evaluation.
  formula->SetConstantParameter("gain", 0.5f);
  const IFunction& curve = *formula->GetFunction();
  float x = 0.0f;
  for (auto _ : state)
  {
    benchmark::DoNotOptimize(curve.Evaluate(x));
    // Sweeps x through 0 to 1 in about a thousand steps and starts again, so the input changes
    // with each call.
    x += 0.001f;
    if (x > 1.0f)
      x = 0.0f;
  }
}
BENCHMARK(BM_EvaluateCurve);

} // namespace
