/*
 * Measures how fast the skin parser reads and expands a skin from disk. A generated skin is
 * written to a temporary folder once, before timing starts, and the same file is then parsed on
 * every pass. One counting handler per element name stands in for a skin builder, and all of them
 * add to a single counter owned by the benchmark function. That counter gives the elements per
 * parse and the elements per second, and a failed parse ends the run with an error.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "Tessel/SkinEngine/CSkinParser.h"
#include "datamodel/Objects/CAction.h"
#include "datamodel/Objects/CCaptureCurve.h"
#include "datamodel/Objects/CCaptureParam.h"
#include "datamodel/Objects/CCaptureString.h"
#include "datamodel/Objects/CCaptureSurface.h"
#include "foundation/CoreUtilities/CMemMessageLog.h"

namespace {

using Tessel::Containers::IConstNamedAttributes;
using Tessel::SkinEngine::CSkinParser;

// Counts the elements that reach the client, as a skin builder would meet
// them.
class CCountingHandler : public Tessel::Core::TIArgReturnCommand<bool, const IConstNamedAttributes&>
{
public:
  explicit CCountingHandler(long& count) : m_count(count) {}
  bool Execute(const IConstNamedAttributes& attributes) override
  {
    // Keeps the attribute lookup in the measured work, since its result is otherwise unused and
    // could be optimised away.
    benchmark::DoNotOptimize(attributes.GetValue("param_id"));
    ++m_count;
    return true;
  }

private:
  long& m_count;
};

// A skin of a few thousand elements written the way skins are: element
// definitions, templates with inner content, variables, repeats (nested) and
// an included part, in a folder of its own.
class CGeneratedSkin
{
public:
  CGeneratedSkin()
  {
    const char* tmp = std::getenv("TMPDIR");
    // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
    // string. On failure m_folder stays empty, which the destructor takes as nothing to remove.
    std::string pattern = std::string(tmp != nullptr && *tmp != 0 ? tmp : "/tmp") + "/tessel-bench-skin-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr)
      return;
    m_folder = pattern;
    std::ofstream(m_folder + "/part.xml") << R"(<PART>
  <DEFINE><SMALL_KNOB base_type="KNOB" image="knob_small.png" images_count="64"/></DEFINE>
  <REPEAT count="16" index_name="p"><SMALL_KNOB param_id="dsp.input$p$" x="$p$0" y="200"/></REPEAT>
</PART>)";
    std::string skin = R"(<?xml version="1.0" encoding="UTF-8"?>
<SKIN version="1.7">
  <VARIABLE id="columns" value="8"/>
  <VARIABLE id="row_height" formula="16*2"/>
  <DEFINE>
    <BIG_KNOB base_type="KNOB" image="knob.png" images_count="128" tooltip="Turn me"/>
    <LABELED_KNOB base_type="BIG_KNOB" text_style="small"/>
  </DEFINE>
  <TEMPLATE id="CHANNEL" index="0" width="40">
    <COLUMN spacing="2" width="$width$">
      <TEXT text="Channel $index$" font_size="11"/>
      <LABELED_KNOB param_id="dsp.input$index$" x="0" y="$row_height$"/>
      <TEMPLATE_INNER_CONTENT/>
      <IMAGE_PARAM_METER param_id="dsp.output$index$" image="meter.png" images_count="32"/>
    </COLUMN>
  </TEMPLATE>
  <INCLUDE file="part.xml"/>
)";
    // The step of 8 has to match the "columns" variable, so that each row starts where the
    // previous one ends: row 0 at 0, row 1 at 8, row 47 at 376. That makes 48 * 8 = 384 channels
    // and, at three each, 1152 LEDs.
    for (int group = 0; group < 48; ++group)
      skin += "  <ROW id=\"row" + std::to_string(group) + "\">\n"
              "    <REPEAT count=\"$columns$\" start=\"" + std::to_string(group * 8) + "\">\n"
              "      <CHANNEL index=\"$index$\"><BUTTON param_id=\"mute$index$\" image=\"mute.png\"/>"
              "<REPEAT count=\"3\" index_name=\"k\"><LED id=\"led$index$_$k$\" image=\"led.png\"/></REPEAT>"
              "</CHANNEL>\n"
              "    </REPEAT>\n"
              "  </ROW>\n";
    skin += "</SKIN>\n";
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is parsed.
    std::ofstream(m_folder + "/skin.xml") << skin;
  }
  ~CGeneratedSkin()
  {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    if (!m_folder.empty())
      std::filesystem::remove_all(m_folder, ignored);
  }
  std::string GetPath() const { return m_folder + "/skin.xml"; }

private:
  std::string m_folder;
};

void BM_ParseGeneratedSkin(benchmark::State& state)
{
  // Declared before the parser, so the folder is removed only after the parser is gone.
  const CGeneratedSkin skin;
  const std::string path = skin.GetPath();
  Tessel::CoreUtilities::CMemMessageLog log;
  CSkinParser parser(&log);
  long elements = 0;
  // The defined knob names are absent because their base types all lead back to KNOB.
  for (const char* name : {"SKIN", "PART", "ROW", "COLUMN", "TEXT", "KNOB", "IMAGE_PARAM_METER", "BUTTON", "LED"})
    parser.RegisterElementHandler(name, new CCountingHandler(elements));
  parser.SetRootElementName("SKIN");
  long perParse = 0;
  for (auto _ : state)
  {
    // Log and counter start afresh, so messages do not pile up across passes and the count covers
    // one parse.
    log.Clear();
    elements = 0;
    if (!parser.Parse(path.c_str()))
    {
      state.SkipWithError("the generated skin did not parse");
      break;
    }
    perParse = elements;
  }
  state.counters["elements"] = static_cast<double>(perParse);
  // Each pass parses the same file, so one parse's count times the iterations is the total, which
  // kIsRate divides by the elapsed time.
  state.counters["elements/s"] =
    benchmark::Counter(static_cast<double>(perParse) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ParseGeneratedSkin)->Unit(benchmark::kMillisecond);

} // namespace
