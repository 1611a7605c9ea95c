#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "tests/Tessel/SkinEngine/UI/SkinWindowFixture.h"

namespace Tessel::SkinEngine {
namespace {

using Platform::Cocoa::Testing::RunUntil;

// Counts its runs and deletions, and whether it ever ran off the GUI
// thread.
class CCheckedCommand : public Core::ICommand
{
public:
  struct CCounts
  {
    std::atomic<int> runs{0};
    std::atomic<int> deletions{0};
    std::atomic<bool> ranElsewhere{false};
    std::thread::id gui = std::this_thread::get_id();
  };

  explicit CCheckedCommand(CCounts& counts) : m_counts(counts) {}
  ~CCheckedCommand() override { ++m_counts.deletions; }
  void Execute() override
  {
    if (std::this_thread::get_id() != m_counts.gui)
      m_counts.ranElsewhere = true;
    ++m_counts.runs;
  }

private:
  CCounts& m_counts;
};

using CGUISkinWindowThreads = Testing::CSkinWindowTest;

// Threads post through the model's thread invoker while the GUI thread runs
// the skin (on the run loop's timers, or on the threaded timer for a skin
// with a refresh priority), changes its state, unloads it and loads it
// again. Every command runs on the GUI thread or is deleted unrun, exactly
// once.
TEST_F(CGUISkinWindowThreads, ThreadsPostThroughTheModelWhileTheGUIThreadRunsAndUnloadsTheSkin)
{
  constexpr int kThreads = 4;
  constexpr int kPostsPerThread = 500;
  for (const char* priority : {"", R"(refresh_priority="high")"})
  {
    SCOPED_TRACE(priority);
    const std::string skin = std::string("<SKIN ") + priority + R"( width="40" height="30">)" +
                             R"(<PARAM id="gain" min="0" max="10" default="1" persistent="true"/></SKIN>)";
    NewSkinWindow();
    ASSERT_TRUE(LoadSkinText(skin));
    System::IThreadInvoker* invoker = Model().GetThreadInvoker();
    ASSERT_NE(invoker, nullptr);
    CCheckedCommand::CCounts counts;
    std::atomic<int> finished{0};
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t)
      posters.emplace_back([&] {
        for (int i = 0; i < kPostsPerThread; ++i)
        {
          invoker->InvokeAsync(new CCheckedCommand(counts), true);
          if (i % 25 == 0)
            std::this_thread::yield();
        }
        ++finished;
      });

    EXPECT_TRUE(RunUntil([&] { return counts.runs >= kPostsPerThread / 2; }, 60));
    Set("gain", 5);
    CloseView();
    EXPECT_TRUE(RunUntil([&] { return finished == kThreads; }, 60));
    for (std::thread& poster : posters)
      poster.join();
    // What was posted while no skin ran was refused: the next one runs none
    // of it.
    ASSERT_TRUE(LoadSkinText(skin));
    EXPECT_EQ(Value("gain"), 5.0f);
    EXPECT_TRUE(RunUntil([&] { return counts.deletions == kThreads * kPostsPerThread; }, 60));
    NewSkinWindow();

    EXPECT_EQ(counts.deletions, kThreads * kPostsPerThread);
    EXPECT_GE(counts.runs, kPostsPerThread / 2);
    EXPECT_FALSE(counts.ranElsewhere);
  }
}

} // namespace
} // namespace Tessel::SkinEngine
