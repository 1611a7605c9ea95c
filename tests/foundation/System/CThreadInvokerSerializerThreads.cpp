/*
 * Puts the serializer under real concurrency, with a message loop serving as both its timer
 * provider and its target. Several threads post while the loop's thread runs the commands, or one
 * thread clears while another posts. Results kept in plain variables are written on the loop's
 * thread and read by the test after the loop has stopped; atomic counters carry what is watched in
 * between.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "foundation/System/CMessageLoop.h"
#include "foundation/System/CThreadInvokerSerializer.h"
#include "tests/foundation/System/SystemFixtures.h"

using Tessel::System::CMessageLoop;
using Tessel::System::CThreadInvokerSerializer;
using Tessel::Testing::CFunctionCommand;
using Tessel::Testing::WaitUntil;

// The loop plays the GUI thread: it ticks the serializer and is its target.
TEST(CThreadInvokerSerializerThreads, CommandsPostedFromManyThreadsRunInOrderOnTheTickThread)
{
  CMessageLoop gui;
  ASSERT_TRUE(gui.Start());
  std::thread::id guiThread;
  // InvokeAndWait() returns once the command has run, so the id is set before any posted command
  // compares against it.
  ASSERT_TRUE(gui.InvokeAndWait(new CFunctionCommand([&] { guiThread = std::this_thread::get_id(); }), true));
  CThreadInvokerSerializer serializer(&gui, &gui, 2);
  serializer.Start();

  constexpr int kThreads = 4;
  constexpr int kCommands = 200;
  std::vector<std::vector<int>> received(kThreads); // GUI thread only
  bool allOnTheGuiThread = true;
  std::atomic<int> ran{0};
  std::atomic<int> deletions{0};
  std::vector<std::thread> posters;
  for (int t = 0; t < kThreads; ++t)
    posters.emplace_back([&, t] {
      for (int i = 0; i < kCommands; ++i)
        EXPECT_TRUE(serializer.InvokeAsync(new CFunctionCommand(
                                             [&, t, i] {
                                               received[t].push_back(i);
                                               allOnTheGuiThread =
                                                 allOnTheGuiThread && std::this_thread::get_id() == guiThread;
                                               // Counted last, so a total of 800 (4 threads by 200
                                               // commands) means each command has also stored its
                                               // result.
                                               ++ran;
                                             },
                                             &deletions),
                                           true));
    });
  for (std::thread& poster : posters)
    poster.join();
  EXPECT_TRUE(WaitUntil([&] { return ran == kThreads * kCommands; }));
  serializer.Stop();
  gui.Stop();

  EXPECT_TRUE(allOnTheGuiThread);
  EXPECT_EQ(deletions.load(), kThreads * kCommands);
  for (int t = 0; t < kThreads; ++t)
  {
    ASSERT_EQ(received[t].size(), static_cast<std::size_t>(kCommands)) << t;
    // Order is checked per posting thread; how the threads' commands interleave is left open.
    for (int i = 0; i < kCommands; ++i)
      ASSERT_EQ(received[t][i], i) << t;
  }
}

TEST(CThreadInvokerSerializerThreads, ClearFromAnotherThreadRunsOrDiscardsEachCommandOnce)
{
  CMessageLoop gui;
  ASSERT_TRUE(gui.Start());
  CThreadInvokerSerializer serializer(&gui, &gui, 1);
  serializer.Start();

  constexpr int kCommands = 2000;
  std::atomic<int> ran{0};
  std::atomic<int> deletions{0};
  std::atomic<bool> posting{true};
  std::thread clearer([&] {
    while (posting)
    {
      serializer.Clear();
      std::this_thread::yield();
    }
  });
  for (int i = 0; i < kCommands; ++i)
    serializer.InvokeAsync(new CFunctionCommand([&] { ++ran; }, &deletions), true);
  posting = false;
  clearer.join();

  serializer.Stop();
  // Deletes whatever was still queued when the ticks ended, so that the exact count of 2000
  // deletions can be checked while the serializer still exists.
  serializer.Clear();
  gui.Stop();
  EXPECT_EQ(deletions.load(), kCommands);
  EXPECT_LE(ran.load(), kCommands);
}
