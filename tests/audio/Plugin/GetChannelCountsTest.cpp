/*
 * Checks how the pin counts of a process info become the input and output channel counts, also
 * when one side or both have none.
 */
#include <gtest/gtest.h>

#include "audio/DSP/CProcessInfo.h"
#include "audio/Plugin/GetChannelCounts.h"

using Tessel::Audio::DSP::CProcessInfo;
using Tessel::Audio::Plugin::GetChannelCounts;

TEST(GetChannelCountsTest, ASideWithoutPinsTakesTheOtherAndNoPinsAtAllIsStereo)
{
  struct Case
  {
    int pinsIn, pinsOut, inputs, outputs;
  };
  const Case cases[] = {
      {0, 2, 2, 2}, {1, 0, 1, 1}, {0, 0, 2, 2}, {1, 2, 1, 2}, {2, 1, 2, 1}, {2, 2, 2, 2},
  };
  for (const Case& c : cases)
  {
    const CProcessInfo info(c.pinsIn, c.pinsOut);
    // No case expects -1, so an output left unwritten fails the comparison.
    int inputs = -1;
    int outputs = -1;
    GetChannelCounts(info, inputs, outputs);
    EXPECT_EQ(c.inputs, inputs) << c.pinsIn << " in, " << c.pinsOut << " out";
    EXPECT_EQ(c.outputs, outputs) << c.pinsIn << " in, " << c.pinsOut << " out";
  }
}
