/*
 * Parses one skin file over and over on two threads at once and checks that the start calls come
 * out the same and the log stays empty. The threads share the file's path, the expected calls and
 * an atomic count; log, parser and client are made anew for each parse.
 */
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/Tessel/SkinEngine/SkinParserFixtures.h"

using namespace Tessel::SkinEngine;
using namespace Tessel::SkinEngine::Testing;

namespace {

// Two threads parse at once, each with its own parser, from the first use of
// the XML library on: its set-up is made once, under its lock.
TEST(CSkinParserThreads, ParsersOnTwoThreadsAreIndependent)
{
  CSkinFolder folder;
  const std::string path = folder.Write("skin.xml", R"(<SKIN>
  <DEFINE><K base_type="KNOB" image="k.png"/></DEFINE>
  <TEMPLATE id="ROW" n="0"><KNOB index="$n$"/><TEMPLATE_INNER_CONTENT/></TEMPLATE>
  <ROW n="1"><K/></ROW>
  <ROW n="2"/>
</SKIN>)");
  const std::vector<std::string> expected{"<KNOB index=1>", "<KNOB base_type=KNOB image=k.png>", "<KNOB index=2>"};
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 2; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 50; ++i)
      {
        Tessel::CoreUtilities::CMemMessageLog log;
        CSkinParser parser(&log);
        parser.SetRootElementName("SKIN");
        CRecordingClient client(parser, {"KNOB", "SKIN"}, {});
        client.calls.clear();
        const bool parsed = parser.Parse(path.c_str());
        // Leaves out the first call, the root's, and keeps begin() when nothing was recorded, as
        // begin() + 1 would then pass the end.
        std::vector<std::string> knobs(client.calls.begin() + (client.calls.empty() ? 0 : 1), client.calls.end());
        if (!parsed || knobs != expected || log.GetMessagesCount() != 0)
          ++failures;
      }
    });
  // The threads hold references to this function's locals, so both must end before the count is
  // read.
  for (std::thread& thread : threads)
    thread.join();
  EXPECT_EQ(0, failures.load());
}

} // namespace
