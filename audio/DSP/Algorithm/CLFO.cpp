/*
 * Fills the oscillator's table with one cycle of a waveform and keeps the phase within that cycle.
 * Both fills work on the rounded table size, not the one asked for.
 */
#include "audio/DSP/Algorithm/CLFO.h"

#include <cmath>

namespace Tessel::Audio::DSP::Algorithm {

CLFO::CLFO(int tableSize)
{
  m_table.SetSize(tableSize);
  m_table.Clear();
}

CLFO::~CLFO() = default;

void CLFO::FillSine(float minimum, float maximum)
{
  const int size = m_table.GetSize();
  if (size == 0)
    return;
  const double range = maximum - minimum;
  const double step = 6.283185307179586 / size;
  float* table = m_table.GetData();
  for (int i = 0; i < size; ++i)
    table[i] = static_cast<float>((std::sin(i * step) + 1.0) * 0.5 * range) + minimum;
}

void CLFO::FillTriangle()
{
  // With 8 points q is 2 and the table becomes 0, 0.5, 1, 0.5, 0, -0.5, -1, -0.5.
  const int q = m_table.GetSize() / 4;
  if (q == 0)
    return;
  const double b = 1.0 / q;
  float* table = m_table.GetData();
  for (int k = 0; k < q; ++k)
    table[k] = static_cast<float>(k * b);
  for (int k = 0; k < 2 * q; ++k)
    table[q + k] = static_cast<float>(1.0 - k * b);
  for (int k = 0; k < q; ++k)
    table[3 * q + k] = static_cast<float>(k * b - 1.0);
}

// With 8 points a phase of 19.5 becomes 3.5, and -9 becomes -1.
void CLFO::Wrap()
{
  const int size = m_table.GetSize();
  // Without a table the division below would turn the phase into NaN.
  if (size == 0)
    return;
  // Truncating in double matches a 32-bit truncation wherever that is defined
  // and stays defined for phases too large for it.
  m_phase = m_phase - size * std::trunc(m_phase / size);
}

void CLFO::Advance(int frames)
{
  m_phase = m_phase + frames;
  Wrap();
}

} // namespace Tessel::Audio::DSP::Algorithm
