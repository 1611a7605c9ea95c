#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "Tessel/SkinEngine/CExpansionBudget.h"
#include "Tessel/SkinEngine/CXMLFileDecoder.h"

using Tessel::SkinEngine::CExpansionBudget;
using Tessel::SkinEngine::CXMLFileDecoder;

namespace {

// A skin of some 4 MB in a folder of its own: its declaration naming the
// encoding, a document type, and elements with references and text beyond
// ASCII, in UTF-8 or in windows-1252 (one byte a character, through a
// transcoder of the system's library).
class CLargeSkin
{
public:
  explicit CLargeSkin(bool windows1252)
  {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr && *tmp != 0 ? tmp : "/tmp") + "/tessel-bench-decoder-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr)
      return;
    m_folder = pattern;
    const std::string e = windows1252 ? "\xE9" : "\xC3\xA9";
    std::string skin = std::string("<?xml version=\"1.0\" encoding=\"") + (windows1252 ? "windows-1252" : "UTF-8") +
                       "\"?>\n<!DOCTYPE SKIN [<!ENTITY name \"Quorvane's Stereo Phaser\">]>\n<SKIN>\n";
    while (skin.size() < (std::size_t{4} << 20))
      skin += "  <TEXT value=\"&name; caf" + e + " cr" + e + "me\" h_position=\"10\" v_position=\"20\" width=\"100\" "
              "height=\"16\" font_size=\"11\"/>\n";
    skin += "</SKIN>\n";
    m_bytes = skin.size();
    std::ofstream(GetPath(), std::ios::binary) << skin;
  }
  ~CLargeSkin()
  {
    std::error_code ignored;
    if (!m_folder.empty())
      std::filesystem::remove_all(m_folder, ignored);
  }
  std::string GetPath() const { return m_folder + "/skin.xml"; }
  std::size_t GetBytes() const { return m_bytes; }

private:
  std::string m_folder;
  std::size_t m_bytes = 0;
};

} // namespace

// Decoding a whole large skin as the expansion budget does before it counts
// its references: 0 a skin in UTF-8, 1 in windows-1252.
static void BM_DecodeLargeSkin(benchmark::State& state)
{
  const CLargeSkin skin(state.range(0) != 0);
  const std::string path = skin.GetPath();
  std::size_t characters = 0;
  for (auto _ : state)
  {
    CXMLFileDecoder decoder(path.c_str());
    std::u16string units;
    characters = 0;
    while (decoder.Read(units))
      characters += units.size();
    if (decoder.GetUndecodedBytes() != 0)
    {
      state.SkipWithError("the skin was not decoded whole");
      break;
    }
    benchmark::DoNotOptimize(characters);
  }
  state.counters["characters"] = static_cast<double>(characters);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(skin.GetBytes()));
}
BENCHMARK(BM_DecodeLargeSkin)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same skin's first declaration weighed by the expansion budget, which
// decodes the whole skin to count its references and start tags.
static void BM_WeighLargeSkin(benchmark::State& state)
{
  const CLargeSkin skin(state.range(0) != 0);
  const std::string path = skin.GetPath();
  for (auto _ : state)
  {
    CExpansionBudget budget;
    budget.Reset();
    budget.StartFile(path.c_str());
    if (budget.AddEntity(u"name", u"Quorvane's Stereo Phaser") != CExpansionBudget::EVerdict::kWithin)
    {
      state.SkipWithError("the skin was refused");
      break;
    }
    benchmark::DoNotOptimize(budget.GetSpent());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(skin.GetBytes()));
}
BENCHMARK(BM_WeighLargeSkin)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
