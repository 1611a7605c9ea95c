/*
 * Compares a random float generator with the C library's rand, by replaying one seed, and checks
 * that its values stay within the range asked for.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "audio/DSP/Algorithm/CRandomGenerator.h"

using Tessel::Audio::DSP::Algorithm::CRandomGenerator;

TEST(CRandomGenerator, ValueFollowsTheCLibrarySequence)
{
  const struct { float minimum; float maximum; } ranges[] = {
    {0.0f, 1.0f}, {-20.0f, 20.0f}, {0.5f, 100.0f}, {10.0f, -10.0f},
  };
  CRandomGenerator generator;
  for (const auto& r : ranges)
  {
    std::srand(1234u);
    int draws[8];
    for (int& d : draws)
      d = std::rand();
    // Seeding again replays the draws, so each GetFloat call must take exactly one.
    std::srand(1234u);
    for (int d : draws)
    {
      // Compared exactly, so the order of operations matters. For {10, -10} the span is negative.
      const float expected = (r.maximum - r.minimum) * 4.656612873077393e-10f * static_cast<float>(d) + r.minimum;
      EXPECT_EQ(generator.GetFloat(r.minimum, r.maximum), expected) << r.minimum << ".." << r.maximum;
    }
  }
}

TEST(CRandomGenerator, ValuesStayInRange)
{
  CRandomGenerator generator;
  for (int i = 0; i < 10000; ++i)
  {
    EXPECT_EQ(generator.GetFloat(2.0f, 2.0f), 2.0f);
    const float value = generator.GetFloat(-20.0f, 20.0f);
    EXPECT_GE(value, -20.0f);
    EXPECT_LE(value, 20.0f);
  }
}
