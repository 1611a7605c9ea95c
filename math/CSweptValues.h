#pragma once

#include "foundation/Core/TDynamicVector.h"
#include "math/IFunction.h"

namespace Tessel::Math {

// The history of one value over time, seen as a function of time: Evaluate(x)
// is the value the history had x seconds before its newest sample (0 the
// newest, negative x the past), interpolated linearly between samples.
//
// Samples live in a ring whose size is a power of two, so that positions
// (unbounded integers) wrap with a bitwise and. The owner sizes the ring with
// SetValueCount before adding samples, and again after a stored state was
// rejected. No lock: a caller that adds on one thread and evaluates on
// another serialises the calls itself.
class CSweptValues : public virtual IFunction
{
public:
  static constexpr char kClassGUID[] = "{852FDB81-5DDA-4440-9598-AF98A8CFBC3D}";
  // The largest ring: asked-for counts above it are cut down to it, and a
  // stored state that claims more is rejected before anything is allocated.
  static constexpr int kMaxRingSize = 1 << 20;

  CSweptValues();

  // Sizes the ring for count samples (0 gives 1, 1 gives 2, any other count
  // the smallest power of two not below it; negative counts count as 0) and
  // discards every sample. The default value, the duration and the sampling
  // rate stay.
  void SetValueCount(int count);
  // Appends a sample, overwriting the oldest one once the ring is full. False,
  // and nothing changes, when the time is not later than the newest sample's
  // or when the ring has not been sized.
  bool AddValue(float time, float value);
  // The span the owner wants the ring to cover: kept and stored only.
  void SetDuration(float seconds);
  // The answer wherever no stored sample applies.
  void SetDefaultValue(float value);

  float GetDuration() const { return m_duration; }
  float GetDefaultValue() const { return m_defaultValue; }
  // 0 until the ring is sized.
  int GetRingSize() const { return m_values.GetCount(); }
  int GetPointsCount() const { return m_pointsCount; }
  float GetPointsPerSecond() const { return m_pointsPerSecond; }

  // The newest value for x >= 0; the default value without samples, with a
  // single sample for x < 0, and for times at or before the oldest sample.
  float Evaluate(float x) const override;
  CSweptValues* Clone() const override;
  const char* GetClassGUID() const override { return kClassGUID; }

  // Every write is attempted; true only when all succeeded.
  bool Serialize(Serialization::IWriteDataStream& stream) const override;
  // Rejects (false, no storage, default value 0) a state whose arrays do not
  // form a ring of at least 2; otherwise true only when every key was read.
  bool DeSerialize(const Serialization::IReadDataStream& stream) override;

  // Shared with the swept curves, which keep their times the same way.

  // The ring size SetValueCount gives for count.
  static int GetRingSizeFor(int count);
  // The search over a ring of strictly increasing times holding pointsCount
  // samples up to position newest (pointsCount >= 2, x < 0): returns the
  // newest position whose time is earlier than the wanted time (newest time
  // + x, handed out in wanted), or newest - pointsCount when there is none.
  // The start guess from the sampling rate only shortens the search; a guess
  // outside the stored samples (or not a number) is brought back inside.
  static int FindEarlierSample(const float* times, int mask, int newest, int pointsCount, float pointsPerSecond,
                               float x, float& wanted);
  // Writes the array under key as an object holding "<item>Count" and one
  // float per element under "<item><index>".
  static bool SerializeFloats(Serialization::IWriteDataStream& stream, const char* key, const char* item,
                              const Core::TDynamicVector<float>& values);
  // Reads what SerializeFloats wrote: the array takes the stored count (0 to
  // kMaxRingSize, else the read fails and the array stays) and every element
  // that is present; missing elements are 0 and fail the read.
  static bool DeSerializeFloats(const Serialization::IReadDataStream& stream, const char* key, const char* item,
                                Core::TDynamicVector<float>& values);
  // Keeps a stored newest position and sample count inside a ring of the
  // given size, so that no search runs past the ring or overflows.
  static void BoundRingPositions(int ringSize, int& currentIndex, int& pointsCount);

private:
  float m_defaultValue = 0.0f;
  Core::TDynamicVector<float> m_values;
  Core::TDynamicVector<float> m_times;
  int m_currentIndex = -1;
  int m_mask = 0;
  int m_pointsCount = 0;
  float m_duration = 0.0f;
  float m_pointsPerSecond = 0.0f;
};

} // namespace Tessel::Math
