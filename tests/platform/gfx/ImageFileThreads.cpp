#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "platform/gfx/ImageFile.h"
#include "tests/platform/gfx/ImageFiles.h"
#include "tests/platform/gfx/StripFrames.h"
#include "tests/support/TemporaryFolder.h"

using namespace Tessel::Platform::Gfx;
using namespace Tessel::Platform::Gfx::Testing;

namespace {

// Threads drawing frames of one deferred strip at once, each in an order of
// its own (so that one passes rows another keeps, and the decoder starts
// again from the top, or from a frame's top for a strip written by frames,
// under draws in progress), all see what a whole decoding shows.
TEST(ImageFileThreads, FramesOfADeferredStripDrawnAtOnceShowTheirPixels)
{
  constexpr int kFrame = 16;
  constexpr int kFrames = 64;
  constexpr int kThreads = 4;
  Tessel::Testing::CTemporaryFolder folder{"tessel_gfx"};
  const std::string plain = folder.Path("strip.png");
  ASSERT_TRUE(WritePNGFile(plain, NoisyStrip(false, kFrames)));
  ImageRef source = ImageCreateWithFile(plain.c_str());
  ASSERT_NE(nullptr, source);
  const std::string framed = folder.Path("framed.png");
  ASSERT_TRUE(ImageWritePNGStrip(source, framed.c_str(), kFrame));
  ImageRelease(source);
  // Opaque throughout: drawn as such once whole, while draws go on.
  PNGLayout opaqueLayout = NoisyStrip(false, kFrames);
  for (size_t alpha = 3; alpha < opaqueLayout.rows.size(); alpha += 4)
    opaqueLayout.rows[alpha] = 255;
  const std::string opaque = folder.Path("opaque.png");
  ASSERT_TRUE(WritePNGFile(opaque, opaqueLayout));

  for (int round = 0; round < 9; ++round)
  {
    const std::string& path = round % 3 == 0 ? plain : round % 3 == 1 ? framed : opaque;
    SCOPED_TRACE(path);
    SCOPED_TRACE(round);
    ImageRef whole = ImageCreateWithFile(path.c_str());
    ASSERT_NE(nullptr, whole);
    std::vector<std::vector<uint32_t>> expected;
    for (int frame = 0; frame < kFrames; ++frame)
      expected.push_back(FrameWords(whole, frame, kFrame));
    ImageRelease(whole);
    ImageRef deferred = ImageCreateWithFileDeferred(path.c_str());
    ASSERT_NE(nullptr, deferred);
    std::atomic<int> wrong{0};
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
      threads.emplace_back([&, t] {
        ready.fetch_add(1);
        while (ready.load() < kThreads)
          std::this_thread::yield();
        // Descending from a frame of its own, then the rest upwards.
        const int start = (kFrames - 1 - t * 13 - round) % kFrames;
        for (int i = 0; i < kFrames; ++i)
        {
          const int frame = i <= start ? start - i : i;
          if (FrameWords(deferred, frame, kFrame) != expected[static_cast<size_t>(frame)])
            wrong.fetch_add(1);
        }
      });
    }
    for (std::thread& thread : threads)
      thread.join();
    EXPECT_EQ(0, wrong.load());
    ImageRelease(deferred);
  }
}

} // namespace
