/*
 * Times loading a multi-band skin model from disk and growing one of its collections. A helper
 * writes the model text to a temporary folder that lives as long as the benchmark function. The
 * first benchmark times parse and teardown together; the second parses afresh for each iteration
 * too, but with the clock stopped, so that the growth alone is measured.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "Tessel/SkinEngine/CSkinModel.h"
#include "Tessel/SkinEngine/FindObjectById.h"
#include "Tessel/SkinEngine/ParseModelFile.h"
#include "datamodel/ICollection.h"
#include "datamodel/Objects/CAction.h"
#include "datamodel/Objects/CCaptureCurve.h"
#include "datamodel/Objects/CCaptureParam.h"
#include "datamodel/Objects/CCaptureString.h"
#include "datamodel/Objects/CCaptureSurface.h"
#include "foundation/CoreUtilities/CMemMessageLog.h"
#include "tests/Tessel/SkinEngine/MultiBandModelText.h"

namespace {

using Tessel::CoreUtilities::CMemMessageLog;
using Tessel::SkinEngine::CSkinModel;

// The multi-band model file in a folder of its own.
class CModelFile
{
public:
  CModelFile()
  {
    const char* tmp = std::getenv("TMPDIR");
    // An unset or empty TMPDIR falls back to /tmp. mkdtemp replaces the X's in place, so the
    // pattern must be a writable string; if it fails, folder and path both stay empty.
    std::string pattern = std::string(tmp != nullptr && *tmp != 0 ? tmp : "/tmp") + "/tessel-bench-model-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr)
      return;
    m_folder = pattern;
    m_path = m_folder + "/model.xml";
    std::ofstream(m_path) << Tessel::SkinEngine::Testing::kMultiBandModel;
  }
  ~CModelFile()
  {
    std::error_code ignored;
    // The folder is empty when none was created, and then nothing is removed. The error_code
    // overload reports a failure instead of throwing from the destructor.
    if (!m_folder.empty())
      std::filesystem::remove_all(m_folder, ignored);
  }
  const char* Path() const { return m_path.c_str(); }

private:
  std::string m_folder;
  std::string m_path;
};

// Both passes and the link phase, into a new model each time.
void BM_ParseAndLinkModelFile(benchmark::State& state)
{
  const CModelFile file;
  for (auto _ : state)
  {
    CMemMessageLog log;
    CSkinModel model(nullptr, nullptr, &log);
    if (!Tessel::SkinEngine::ParseModelFile(file.Path(), &model, &log))
      state.SkipWithError("the model file did not parse");
  }
}
BENCHMARK(BM_ParseAndLinkModelFile)->Unit(benchmark::kMicrosecond);

// Its collection of bands grown by 32 items (their objects and links built
// from the recorded content).
void BM_GrowModelCollectionBy32(benchmark::State& state)
{
  const CModelFile file;
  for (auto _ : state)
  {
    state.PauseTiming();
    // The model receives a pointer to the log, so the log is made first and, below, reset last.
    auto log = std::make_unique<CMemMessageLog>();
    auto model = std::make_unique<CSkinModel>(nullptr, nullptr, log.get());
    Tessel::SkinEngine::ParseModelFile(file.Path(), model.get(), log.get());
    auto* bands = Tessel::SkinEngine::FindObjectById<Tessel::DataModel::ICollection>(model->GetObjects(), "bands", false);
    state.ResumeTiming();
    // The timed step. As the model is new in each iteration, the collection always grows from the
    // file's own count instead of getting larger from one iteration to the next.
    bands->SetCount(bands->GetCount() + 32);
    // Stops the clock again so that destroying the grown model is not counted.
    state.PauseTiming();
    model.reset();
    log.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_GrowModelCollectionBy32)->Unit(benchmark::kMicrosecond);

} // namespace
