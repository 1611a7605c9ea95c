#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "Tessel/SkinEngine/CSkinModel.h"
#include "Tessel/SkinEngine/ParseModelFile.h"
#include "datamodel/Objects/CEnumToText.h"
#include "foundation/CoreUtilities/CMemMessageLog.h"

namespace {

using Tessel::CoreUtilities::CMemMessageLog;
using Tessel::SkinEngine::CSkinModel;

constexpr int kLabels = 10001;

// "l0;l1;...;l10000".
std::string Labels()
{
  std::string labels;
  for (int i = 0; i < kLabels; ++i)
    labels += (i > 0 ? ";l" : "l") + std::to_string(i);
  return labels;
}

// A model file of one enumeration parameter, in a folder of its own.
class CEnumerationModelFile
{
public:
  CEnumerationModelFile()
  {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr && *tmp != 0 ? tmp : "/tmp") + "/tessel-bench-enum-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr)
      return;
    m_folder = pattern;
    m_path = m_folder + "/model.xml";
    std::ofstream(m_path) << "<MODEL><PARAM id=\"e\" type=\"enumeration\" min=\"0\" max=\"" << kLabels - 1
                          << "\" persistent=\"true\" enum_values=\"" << Labels() << "\"/></MODEL>";
  }
  ~CEnumerationModelFile()
  {
    std::error_code ignored;
    if (!m_folder.empty())
      std::filesystem::remove_all(m_folder, ignored);
  }
  const char* Path() const { return m_path.c_str(); }

private:
  std::string m_folder;
  std::string m_path;
};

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
  const CEnumerationModelFile file;
  for (auto _ : state)
  {
    CMemMessageLog log;
    CSkinModel model(nullptr, nullptr, &log);
    if (!Tessel::SkinEngine::ParseModelFile(file.Path(), &model, &log))
      state.SkipWithError("the model file did not parse");
  }
}
BENCHMARK(BM_ModelFileWithAnEnumerationOf10001Labels)->Unit(benchmark::kMillisecond);

} // namespace
