/*
 * Times how the cost of an enumeration with 10001 labels splits: first the text converter alone,
 * then a full parse of a model file holding one such parameter. Both use the same generated label
 * list, built before the timed loop.
 */
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "Tessel/SkinEngine/CSkinModel.h"
#include "Tessel/SkinEngine/ParseModelFile.h"
#include "datamodel/Objects/CEnumToText.h"
#include "foundation/CoreUtilities/CMemMessageLog.h"
#include "tests/support/TemporaryFolder.h"

namespace {

using Tessel::CoreUtilities::CMemMessageLog;
using Tessel::SkinEngine::CSkinModel;

constexpr int kLabels = 10001;

// "l0;l1;...;l10000".
std::string Labels()
{
  std::string labels;
  // Only labels after the first get a separator, so the list neither starts nor ends with a
  // semicolon.
  for (int i = 0; i < kLabels; ++i)
    labels += (i > 0 ? ";l" : "l") + std::to_string(i);
  return labels;
}

// The converter's label list alone.
void BM_EnumToTextOf10001Labels(benchmark::State& state)
{
  const std::string labels = Labels();
  for (auto _ : state)
  {
    Tessel::DataModel::Objects::CEnumToText converter(labels.c_str(), 0);
    benchmark::DoNotOptimize(&converter);
  }
}
BENCHMARK(BM_EnumToTextOf10001Labels)->Unit(benchmark::kMillisecond);

// The whole model file, both passes and the link phase.
void BM_ModelFileWithAnEnumerationOf10001Labels(benchmark::State& state)
{
  const Tessel::Testing::CTemporaryFolder folder("tessel-bench-enum");
  const std::string path = folder.Path("model.xml");
  // The maximum is 10000, the index of the last label, as counting starts at 0. The stream is a
  // temporary, destroyed at the end of this statement, so the file is flushed and closed before
  // the first parse.
  std::ofstream(path) << "<MODEL><PARAM id=\"e\" type=\"enumeration\" min=\"0\" max=\"" << kLabels - 1
                      << "\" persistent=\"true\" enum_values=\"" << Labels() << "\"/></MODEL>";
  for (auto _ : state)
  {
    // Declared before the model that receives its address, so it is destroyed after it.
    CMemMessageLog log;
    CSkinModel model(nullptr, nullptr, &log);
    if (!Tessel::SkinEngine::ParseModelFile(path.c_str(), &model, &log))
      state.SkipWithError("the model file did not parse");
  }
}
BENCHMARK(BM_ModelFileWithAnEnumerationOf10001Labels)->Unit(benchmark::kMillisecond);

} // namespace
