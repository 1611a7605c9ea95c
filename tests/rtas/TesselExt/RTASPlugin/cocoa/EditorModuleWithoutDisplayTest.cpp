#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/HostLibrary/FourCharCode.h"
#include "platform/HostLibrary/Host/CHostedProcess.h"
#include "platform/HostLibrary/Host/CPluginHost.h"
#include "platform/HostLibrary/SChunkHeader.h"
#include "rtas/TesselExt/RTASPlugin/CRTASEffectProcess.h"
#include "tests/rtas/ModuleRuns.h"
#include "tests/rtas/TesselExt/RTASPlugin/cocoa/CEditorModuleCopy.h"
#include "tests/support/CScopedEnv.h"
#include "tests/support/TestPaths.h"

namespace TesselExt::RTASPlugin {
namespace {

using Tessel::Platform::HostLibrary::CHostedProcess;
using Tessel::Platform::HostLibrary::CPluginHost;
using Tessel::Platform::HostLibrary::FourCharCode;
using Tessel::Platform::HostLibrary::kChunkHeaderSize;
using Testing::CEditorModuleCopy;

// Instances of modules whose every instance carries an editor (the test
// module and the shipped one with its skinned editor), used as a host uses
// them when it never shows an editor (a command-line render): with no X
// display named, nothing may need one.
class EditorModuleWithoutDisplayTest : public ::testing::Test
{
protected:
  Tessel::Testing::SHostRun RunHost(const std::vector<std::string>& arguments) const
  {
    return Tessel::Testing::RunHost(TESSEL_HOST_PATH, arguments, (m_copy.GetFolder() / "stderr.txt").string());
  }

  static std::string ChunkText(const std::vector<uint8_t>& chunk)
  {
    return std::string(chunk.begin() + kChunkHeaderSize, chunk.end());
  }

  std::vector<std::string> Modules() const { return {m_copy.GetModule().string(), TESSEL_PLUGIN_MODULE_PATH}; }

  // Back for the suites after this one in the process.
  Tessel::Testing::CScopedEnv m_noDisplay{"DISPLAY", nullptr};
  CEditorModuleCopy m_copy;
};

TEST_F(EditorModuleWithoutDisplayTest, InfoAndRenderRunAsBefore)
{
  const std::string chord = (m_copy.GetFolder() / "chord.wav").string();
  const Tessel::Testing::SHostRun generate = RunHost({"generate", chord, "--seconds", "0.5"});
  ASSERT_EQ(generate.exitCode, 0) << generate.err;
  for (const std::string& module : Modules())
  {
    SCOPED_TRACE(module);
    const Tessel::Testing::SHostRun info = RunHost({"info", module});
    ASSERT_EQ(info.exitCode, 0) << info.err;
    EXPECT_NE(info.out.find("controls: 10"), std::string::npos) << info.out;

    const std::string phased = (m_copy.GetFolder() / "phased.wav").string();
    std::filesystem::remove(phased);
    const Tessel::Testing::SHostRun render =
      RunHost({"render", module, chord, phased, "--set", "Wet=50", "--block", "256"});
    ASSERT_EQ(render.exitCode, 0) << render.err;
    EXPECT_TRUE(std::filesystem::is_regular_file(phased));
    EXPECT_GT(std::filesystem::file_size(phased), std::filesystem::file_size(chord) / 2);
  }
}

// The editor's state travels in every chunk, as the "GUI" object; a chunk
// without one (as a plug-in without an editor saved it) still loads.
TEST_F(EditorModuleWithoutDisplayTest, ChunksCarryTheEditorAndOnesWithoutItLoad)
{
  std::unique_ptr<CPluginHost> host = CPluginHost::Load(m_copy.GetModule().string());
  ASSERT_NE(host, nullptr);
  CHostedProcess* instance = host->CreateInstance(0);
  ASSERT_NE(instance, nullptr);
  auto& process = dynamic_cast<CRTASEffectProcess&>(instance->GetProcess());
  ASSERT_NE(process.GetViewHelper(), nullptr) << "the instance has an editor";
  ASSERT_TRUE(instance->SetSampleRate(48000));
  ASSERT_TRUE(instance->ResetToDefaults());

  std::vector<uint8_t> saved;
  ASSERT_TRUE(instance->GetChunk(FourCharCode("qrvn"), saved));
  const std::string text = ChunkText(saved);
  const std::size_t begin = text.find("<GUI>");
  const std::size_t end = text.find("</GUI>");
  ASSERT_NE(begin, std::string::npos) << text;
  ASSERT_NE(end, std::string::npos) << text;

  // A control away from its default, so that the state read shows; the
  // editor's object taken out of the chunk, its size mended.
  ASSERT_TRUE(instance->SetControlValue(4, 0));
  std::vector<uint8_t> withoutEditor;
  ASSERT_TRUE(instance->GetChunk(FourCharCode("qrvn"), withoutEditor));
  {
    const std::string full = ChunkText(withoutEditor);
    const std::size_t from = full.find("<GUI>");
    ASSERT_NE(from, std::string::npos) << full;
    const std::size_t to = full.find("</GUI>") + std::string("</GUI>").size();
    withoutEditor.erase(withoutEditor.begin() + kChunkHeaderSize + from, withoutEditor.begin() + kChunkHeaderSize + to);
    reinterpret_cast<Tessel::Platform::HostLibrary::SChunkHeader*>(withoutEditor.data())->size =
      static_cast<int32_t>(withoutEditor.size());
  }
  ASSERT_EQ(ChunkText(withoutEditor).find("<GUI"), std::string::npos);
  ASSERT_TRUE(instance->ResetToDefaults());
  ASSERT_TRUE(instance->SetChunk(withoutEditor));
  std::vector<uint8_t> loaded;
  ASSERT_TRUE(instance->GetChunk(FourCharCode("qrvn"), loaded));
  std::string loadedText = ChunkText(loaded);
  const std::size_t loadedBegin = loadedText.find("<GUI>");
  ASSERT_NE(loadedBegin, std::string::npos) << loadedText;
  loadedText.erase(loadedBegin, loadedText.find("</GUI>") + std::string("</GUI>").size() - loadedBegin);
  EXPECT_EQ(loadedText, ChunkText(withoutEditor)) << "the same state, with the editor's own";
}

// Rendering stays free of allocations and locks in an instance that carries
// an editor.
TEST_F(EditorModuleWithoutDisplayTest, RenderingAllocatesNothingAndTakesNoLock)
{
  for (const std::string& module : Modules())
  {
    SCOPED_TRACE(module);
    std::unique_ptr<CPluginHost> host = CPluginHost::Load(module);
    ASSERT_NE(host, nullptr);
    CHostedProcess* instance = host->CreateInstance(0);
    ASSERT_NE(instance, nullptr);
    ASSERT_TRUE(instance->SetSampleRate(48000));
    ASSERT_TRUE(instance->ResetToDefaults());
    auto& process = dynamic_cast<CRTASEffectProcess&>(instance->GetProcess());
    ASSERT_NE(process.GetInternals().GetGUI(), nullptr);
    const Tessel::Testing::SRenderCosts costs = Tessel::Testing::MeasureRenderCosts(*instance, process);
    EXPECT_EQ(costs.allocations, 0u);
    EXPECT_EQ(costs.locks, 0u);
  }
}

} // namespace
} // namespace TesselExt::RTASPlugin
