/*
 * Seeds the C library's generator from the clock and scales its values into a range.
 */
#include "audio/DSP/Algorithm/CRandomGenerator.h"

#include <cstdlib>
#include <ctime>

namespace Tessel::Audio::DSP::Algorithm {

CRandomGenerator::CRandomGenerator()
{
  std::srand(static_cast<unsigned>(std::clock()));
  std::srand(static_cast<unsigned>(std::rand()));
  // Start 0 to 9 values further into the reseeded sequence.
  const int skipped = std::rand() % 10;
  for (int i = 0; i < skipped; ++i)
    std::rand();
}

float CRandomGenerator::GetFloat(float minimum, float maximum)
{
  constexpr float kScale = 4.656612873077393e-10f; // 2^-31
  // For a range of 2 to 4, a rand() of 2^30 gives 2 * 0.5 + 2 = 3.
  return (maximum - minimum) * kScale * static_cast<float>(std::rand()) + minimum;
}

} // namespace Tessel::Audio::DSP::Algorithm
