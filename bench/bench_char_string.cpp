/*
 * Times four string operations one by one: appending single characters, formatting a number,
 * matching a wildcard and hashing a key. Each result goes to DoNotOptimize so that the compiler
 * cannot drop the work.
 */
#include <benchmark/benchmark.h>

#include "foundation/Core/CCharString.h"
#include "foundation/CoreUtilities/CCharStringHash.h"

using Tessel::Core::CCharString;

static void BM_AppendChars(benchmark::State& state)
{
  for (auto _ : state)
  {
    // Built inside the loop, so each iteration grows from an empty string: Arg(1024) times 1024
    // one-character appends plus construction and destruction.
    CCharString s;
    for (int i = 0; i < state.range(0); ++i)
      s.Append("x");
    benchmark::DoNotOptimize(s.GetString());
  }
}
BENCHMARK(BM_AppendChars)->Arg(16)->Arg(1024);

static void BM_Format(benchmark::State& state)
{
  CCharString s;
  // Done before the loop, so the reservation itself is not timed.
  s.Reserve(50, true);
  for (auto _ : state)
  {
    s.Format("%.3f dB", -12.345);
    benchmark::DoNotOptimize(s.GetString());
  }
}
BENCHMARK(BM_Format);

static void BM_Wildcard(benchmark::State& state)
{
  for (auto _ : state)
    benchmark::DoNotOptimize(CCharString::MatchWildcard("dsp.input12.value", "dsp.*.val*", true, 0));
}
BENCHMARK(BM_Wildcard);

static void BM_Hash(benchmark::State& state)
{
  const CCharString key("window.opacity");
  Tessel::CoreUtilities::CCharStringHash hash;
  for (auto _ : state)
    benchmark::DoNotOptimize(hash(key));
}
BENCHMARK(BM_Hash);
