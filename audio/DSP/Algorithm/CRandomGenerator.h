#pragma once

namespace Tessel::Audio::DSP::Algorithm {

// Uniform random floats from the C library's generator, which the constructor
// reseeds from the process clock. The generator is process-wide: use it from
// one thread at a time.
class CRandomGenerator
{
public:
  CRandomGenerator();
  virtual ~CRandomGenerator() = default;

  // (maximum - minimum) * 2^-31 * rand() + minimum in single precision, so the
  // next value of the C library's generator decides it. The float rounding of
  // rand() lets the result reach maximum itself.
  float GetFloat(float minimum, float maximum);
};

} // namespace Tessel::Audio::DSP::Algorithm
