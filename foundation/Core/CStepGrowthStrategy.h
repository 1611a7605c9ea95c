#pragma once

namespace Tessel::Core {

// Grows capacity by a fixed step (1 everywhere in the framework, which keeps
// the capacity equal to the count while growing).
class CStepGrowthStrategy
{
public:
  explicit CStepGrowthStrategy(int step = 1) : m_step(step) {}

  int GetStep() const { return m_step; }

  int GetNewCapacity(int n, int c) const
  {
    if (n > c)
      return n > c + m_step ? n : c + m_step;
    if (n >= c - m_step)
      return c;
    return n;
  }

private:
  int m_step;
};

} // namespace Tessel::Core
