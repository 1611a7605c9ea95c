/*
 * Checks the pacing of output data: a sync counts the frames it is advanced by and is due once
 * they reach a period of sample rate divided by refresh rate. The tests drive syncs by hand in the
 * order an owner would, Advance, IsDue, then ResetDue. Further tests join the syncs of two filters
 * through a mux and check that pacing does not allocate.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "audio/DSP/CBaseCoreDSPFilter.h"
#include "audio/DSP/COutputDataSync.h"
#include "audio/DSP/COutputDataSyncMux.h"
#include "audio/DSP/CProcessInfo.h"
#include "datamodel/Objects/CProductInfo.h"
#include "tests/support/AllocationCounter.h"

using namespace Tessel::Audio::DSP;

namespace {

// The blocks after which a sync is due, as its owner drives it: advance by
// the block, and when due, reset and publish.
std::vector<int> PublishingBlocks(COutputDataSync& sync, int blocks, int frames)
{
  std::vector<int> published;
  for (int block = 1; block <= blocks; ++block)
  {
    sync.Advance(frames);
    if (sync.IsDue())
    {
      sync.ResetDue();
      published.push_back(block);
    }
  }
  return published;
}

// A filter that offers a sync of its own, or none.
class CSyncFilter : public CBaseCoreDSPFilter
{
public:
  explicit CSyncFilter(bool hasSync) : m_hasSync(hasSync) {}
  // The clone takes over only the flag; its sync starts fresh.
  IFilter* Clone() const override { return new CSyncFilter(m_hasSync); }
  const Tessel::DataModel::Objects::CProductInfo& GetProductInfo() const override
  {
    static const Tessel::DataModel::Objects::CProductInfo s_info("Sync", "1", "", "");
    return s_info;
  }
  const IProcessInfo& GetProcessInfo() const override
  {
    static const CProcessInfo s_info(1, 1);
    return s_info;
  }
  void Process(const ConstStreams&, Streams&, int, const IParamsVariations*) override {}
  IOutputDataSync* GetOutputDataSync() override { return m_hasSync ? &sync : nullptr; }

  // Public so that a test can set the sample rate and advance it directly, which it does not do
  // through the mux.
  COutputDataSync sync;

private:
  bool m_hasSync;
};

} // namespace

TEST(COutputDataSync, PeriodAndPacing)
{
  COutputDataSync sync;
  EXPECT_TRUE(sync.IsDue());
  sync.SetRefreshRate(20.0);
  sync.SetSampleRate(44100.0);
  EXPECT_EQ(sync.GetPeriod(), 2205);
  EXPECT_EQ(sync.GetRefreshRate(), 20.0);

  // Due right after the rate is set, then every fifth block of 512 (the
  // remainder past the period is dropped at each reset).
  EXPECT_TRUE(sync.IsDue());
  sync.ResetDue();
  // Four blocks make 2048 frames, short of 2205; the fifth reaches 2560. Dropping the extra 355
  // puts the second publication at block 10; carrying it over would give block 9.
  EXPECT_EQ(PublishingBlocks(sync, 12, 512), (std::vector<int>{5, 10}));

  sync.SetSampleRate(48000.0);
  EXPECT_EQ(sync.GetPeriod(), 2400);
  // Only blocks 11 and 12 have passed since the last reset, 1024 frames of 2400, so it is the new
  // sample rate that makes the sync due.
  EXPECT_TRUE(sync.IsDue());

  // Changing the refresh rate keeps the count.
  sync.ResetDue();
  sync.Advance(1000);
  sync.SetRefreshRate(40.0);
  // The period is now 48000 / 40 = 1200, and the 1000 frames already counted still count towards
  // it.
  EXPECT_EQ(sync.GetPeriod(), 1200);
  EXPECT_EQ(sync.GetSampleCount(), 1000);
}

TEST(COutputDataSync, PeriodEdges)
{
  struct SCase
  {
    double refreshRate, sampleRate;
    int period;
  } cases[] = {
    {0.0, 44100.0, 0},
    {30.0, 44100.0, 1470},
    {7.0, 44100.0, 6300},
    {13.0, 44100.0, 3392},  // 3392.3 truncated
    {1e-9, 44100.0, std::numeric_limits<int>::max()},
    {std::numeric_limits<double>::quiet_NaN(), 44100.0, 0},
    {20.0, std::numeric_limits<double>::quiet_NaN(), 0},
  };
  for (const auto& c : cases)
  {
    COutputDataSync sync;
    sync.SetRefreshRate(c.refreshRate);
    sync.SetSampleRate(c.sampleRate);
    EXPECT_EQ(sync.GetPeriod(), c.period) << c.refreshRate << " Hz at " << c.sampleRate;
    EXPECT_TRUE(sync.IsDue());
  }

  // Refresh rate 0: due after every block.
  COutputDataSync everyBlock;
  everyBlock.SetSampleRate(44100.0);
  EXPECT_EQ(PublishingBlocks(everyBlock, 3, 64), (std::vector<int>{1, 2, 3}));

  // A refresh rate set before the sample rate leaves the period at 0 until then.
  COutputDataSync early;
  early.SetRefreshRate(20.0);
  EXPECT_EQ(early.GetPeriod(), 0);
  early.SetSampleRate(44100.0);
  EXPECT_EQ(early.GetPeriod(), 2205);

  // A sync nobody resets stops counting at the largest int.
  COutputDataSync unread;
  unread.SetRefreshRate(1e-9);
  unread.SetSampleRate(44100.0);
  unread.Advance(std::numeric_limits<int>::max());
  // The count is already at the largest int, so a plain addition would overflow, which is
  // undefined for signed integers.
  unread.Advance(512);
  EXPECT_EQ(unread.GetSampleCount(), std::numeric_limits<int>::max());
  EXPECT_TRUE(unread.IsDue());
}

TEST(COutputDataSyncMux, CombinesTheSyncsPresent)
{
  CSyncFilter none1(false), none2(false);
  COutputDataSyncMux neither(&none1, &none2);
  EXPECT_EQ(neither.GetSync(), nullptr);
  EXPECT_FALSE(neither.IsDue());
  EXPECT_EQ(neither.GetRefreshRate(), 0.0);
  // With no sync behind the mux these calls have nothing to act on and only have to return
  // normally.
  neither.SetRefreshRate(20.0);
  neither.ResetDue();
  EXPECT_EQ(COutputDataSyncMux(nullptr, nullptr).GetSync(), nullptr);

  CSyncFilter withSync(true);
  COutputDataSyncMux secondOnly(&none1, &withSync);
  // With a sync present the mux returns itself, so the caller goes on talking to both sides
  // through it.
  EXPECT_EQ(secondOnly.GetSync(), &secondOnly);
  secondOnly.SetRefreshRate(25.0);
  EXPECT_EQ(withSync.sync.GetRefreshRate(), 25.0);
  EXPECT_EQ(secondOnly.GetRefreshRate(), 25.0);

  CSyncFilter left(true), right(true);
  COutputDataSyncMux both(&left, &right);
  both.SetRefreshRate(10.0);
  left.sync.SetSampleRate(1000.0);
  right.sync.SetSampleRate(1000.0);
  right.sync.SetRefreshRate(40.0);
  // The left sync stays at 10 Hz and the right one is at 40 Hz; the mux reports the faster.
  EXPECT_EQ(both.GetRefreshRate(), 40.0);
  both.ResetDue();
  EXPECT_FALSE(both.IsDue());
  // The right period is 1000 / 40 = 25 frames, so this makes the right sync due. The left one has
  // not advanced, which shows that one due sync is enough.
  right.sync.Advance(25);
  EXPECT_TRUE(both.IsDue());
  both.ResetDue();
  EXPECT_EQ(left.sync.GetSampleCount(), 0);
  EXPECT_EQ(right.sync.GetSampleCount(), 0);
}

TEST(COutputDataSync, PacingAllocatesNothing)
{
  COutputDataSync sync;
  sync.SetRefreshRate(20.0);
  sync.SetSampleRate(44100.0);
  CSyncFilter left(true), right(true);
  COutputDataSyncMux mux(&left, &right);

  // Created after the syncs and filters, so that only the loop is measured.
  Tessel::Testing::CAllocationCounter counter;
  int published = 0;
  for (int block = 0; block < 100; ++block)
  {
    sync.Advance(128);
    left.sync.Advance(128);
    if (sync.IsDue())
    {
      sync.ResetDue();
      ++published;
    }
    if (mux.IsDue())
      mux.ResetDue();
  }
  EXPECT_EQ(counter.GetCount(), 0u);
  // The loop covers 12800 frames against a period of 2205; this proves the publishing branch was
  // really measured.
  EXPECT_GT(published, 0);
}
