/*
 * Keeps a time-stamped history in a ring of floats and answers what the value was a given number
 * of seconds before the newest sample. SetValueCount sizes two parallel arrays, AddValue fills one
 * slot in both and updates the sampling rate, and Evaluate uses that rate as the start guess of
 * FindEarlierSample before interpolating. The lookups need times that rise strictly from oldest to
 * newest and a mask equal to the ring size minus 1.
 */
#include "math/CSweptValues.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "foundation/Runtime/TObjectRegistration.h"
#include "foundation/Serialization/IDeSerialize.h"
#include "foundation/Serialization/IReadDataStream.h"
#include "foundation/Serialization/ISerialize.h"
#include "foundation/Serialization/IWriteDataStream.h"

namespace Tessel::Math {

namespace {

const Runtime::TObjectRegistration<CSweptValues, IFunction> s_registration;

// "<item><index>", the index in decimal whatever the locale.
std::string ItemKey(const char* item, int index)
{
  char digits[16];
  const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, index);
  return std::string(item).append(digits, end.ptr);
}

std::string CountKey(const char* item) { return std::string(item) + "Count"; }

class CFloatsWriter : public virtual Serialization::ISerialize
{
public:
  CFloatsWriter(const char* item, const Core::TDynamicVector<float>& values) : m_item(item), m_values(values) {}

  bool Serialize(Serialization::IWriteDataStream& stream) const override
  {
    const int count = m_values.GetCount();
    bool ok = stream.WriteInt(CountKey(m_item).c_str(), count);
    // The write stands left of &&, so a failure does not short-circuit the elements that follow.
    for (int i = 0; i < count; ++i)
      ok = stream.WriteFloat(ItemKey(m_item, i).c_str(), m_values.GetData()[i]) && ok;
    return ok;
  }

private:
  const char* m_item;
  const Core::TDynamicVector<float>& m_values;
};

class CFloatsReader : public virtual Serialization::IDeSerialize
{
public:
  CFloatsReader(const char* item, Core::TDynamicVector<float>& values) : m_item(item), m_values(values) {}

  bool DeSerialize(const Serialization::IReadDataStream& stream) override
  {
    // The count is checked before it sizes anything: a stored count can claim
    // any number of elements.
    int count = 0;
    if (!stream.ReadInt(CountKey(m_item).c_str(), count) || count < 0 || count > CSweptValues::kMaxRingSize)
      return false;
    m_values.SetSize(count, true);
    float* values = m_values.GetData();
    std::fill(values, values + count, 0.0f);
    bool ok = true;
    for (int i = 0; i < count; ++i)
      ok = stream.ReadFloat(ItemKey(m_item, i).c_str(), values[i]) && ok;
    return ok;
  }

private:
  const char* m_item;
  Core::TDynamicVector<float>& m_values;
};

void SizeAndClear(Core::TDynamicVector<float>& values, int size)
{
  values.SetSize(0, false);
  values.SetSize(size, true);
  std::fill(values.GetData(), values.GetData() + size, 0.0f);
}

} // namespace

CSweptValues::CSweptValues() = default;

int CSweptValues::GetRingSizeFor(int count)
{
  if (count <= 0)
    return 1;
  if (count >= kMaxRingSize)
    return kMaxRingSize;
  // Doubling stops at the first power of two that reaches count: 5 gives 8, and 8 stays 8.
  int size = 2;
  while (size < count)
    size <<= 1;
  return size;
}

int CSweptValues::FindEarlierSample(const float* times, int mask, int newest, int pointsCount,
                                    float pointsPerSecond, float x, float& wanted)
{
  // Positions may be negative, since the mask wraps them: with mask 3, newest 1 and 4 samples,
  // before is -3 and the samples at -2, -1, 0, 1 sit in slots 2, 3, 0, 1.
  const int before = newest - pointsCount;
  wanted = times[newest & mask] + x;

  // Start where regular sampling puts the wanted time. The guess is kept
  // inside the stored samples: a rate of infinity or NaN (two samples a
  // denormal apart, or a stored state) must neither overflow the position nor
  // start the search outside the ring.
  const double offset = static_cast<double>(x * pointsPerSecond) + 0.5;
  int k;
  if (!(offset > -static_cast<double>(pointsCount)))
    k = before + 1;
  else if (offset >= 1.0)
    k = newest;
  else
    k = newest + static_cast<int>(offset);

  // Two passes correct the guess: forward past samples that are too early, then back to the first
  // one earlier than wanted. With times 0, 1, 2, 3 at positions 2 to 5, rate 1 and x = -1.5,
  // offset is -1, k starts at 4 and d steps back to 3, whose time 1 lies before 1.5.
  while (k < newest - 1 && wanted > times[k & mask])
    ++k;
  int d = k;
  // The bound is tested first because in a full ring the slot of before is the newest sample's.
  while (d > before && !(wanted > times[d & mask]))
    --d;
  return d;
}

void CSweptValues::BoundRingPositions(int ringSize, int& currentIndex, int& pointsCount)
{
  pointsCount = std::clamp(pointsCount, 0, ringSize);
  // -1 survives as the mark SetValueCount leaves for an empty ring; other outside positions wrap,
  // 13 becoming 5 in a ring of 8.
  if (currentIndex < -1 || currentIndex >= ringSize)
    currentIndex &= ringSize - 1;
}

bool CSweptValues::SerializeFloats(Serialization::IWriteDataStream& stream, const char* key, const char* item,
                                   const Core::TDynamicVector<float>& values)
{
  return stream.WriteObject(key, CFloatsWriter(item, values));
}

bool CSweptValues::DeSerializeFloats(const Serialization::IReadDataStream& stream, const char* key,
                                     const char* item, Core::TDynamicVector<float>& values)
{
  CFloatsReader reader(item, values);
  return stream.ReadObject(key, reader);
}

void CSweptValues::SetValueCount(int count)
{
  const int size = GetRingSizeFor(count);
  SizeAndClear(m_values, size);
  SizeAndClear(m_times, size);
  m_mask = size - 1;
  // From -1 the first AddValue advances to slot 0 and skips its time comparison. The old rate may
  // linger, because Evaluate searches only with two samples or more, and by then AddValue has
  // replaced it.
  m_currentIndex = -1;
  m_pointsCount = 0;
}

bool CSweptValues::AddValue(float time, float value)
{
  const int size = m_times.GetCount();
  if (size == 0)
    return false;  // not sized yet, or a stored state was rejected
  float* times = m_times.GetData();
  // An equal time is refused as well as an earlier one, since Evaluate divides by the difference
  // of neighbouring times.
  if (m_currentIndex != -1 && !(time > times[m_currentIndex & m_mask]))
    return false;

  m_currentIndex = (m_currentIndex + 1) & m_mask;
  m_pointsCount = std::min(m_pointsCount + 1, size);
  m_values.GetData()[m_currentIndex] = value;
  times[m_currentIndex] = time;
  if (m_pointsCount > 1)
  {
    // The count already includes the new sample: at index 1 with 4 samples and mask 3, -2 & 3
    // picks slot 2. Those 4 samples span 3 intervals, hence the count minus 1 below.
    const float oldest = times[(m_currentIndex - m_pointsCount + 1) & m_mask];
    m_pointsPerSecond = static_cast<float>(m_pointsCount - 1) / (time - oldest);
  }
  return true;
}

void CSweptValues::SetDuration(float seconds)
{
  if (seconds != m_duration)
    m_duration = seconds;
}

void CSweptValues::SetDefaultValue(float value) { m_defaultValue = value; }

float CSweptValues::Evaluate(float x) const
{
  if (m_pointsCount <= 0)
    return m_defaultValue;
  const float* values = m_values.GetData();
  if (x >= 0.0f)
    return values[m_currentIndex & m_mask];
  if (m_pointsCount == 1)
    return m_defaultValue;

  const float* times = m_times.GetData();
  float wanted = 0.0f;
  const int d =
    FindEarlierSample(times, m_mask, m_currentIndex, m_pointsCount, m_pointsPerSecond, x, wanted);
  // A NaN x also ends here, as every time comparison with it fails.
  if (d == m_currentIndex - m_pointsCount)
    return m_defaultValue;
  const float t0 = times[d & m_mask];
  const float t1 = times[(d + 1) & m_mask];
  const float y0 = values[d & m_mask];
  const float y1 = values[(d + 1) & m_mask];
  return (wanted - t0) / (t1 - t0) * (y1 - y0) + y0;
}

CSweptValues* CSweptValues::Clone() const { return new CSweptValues(*this); }

bool CSweptValues::Serialize(Serialization::IWriteDataStream& stream) const
{
  bool ok = stream.WriteInt("version", 1);
  ok = SerializeFloats(stream, "values", "value", m_values) && ok;
  ok = SerializeFloats(stream, "times", "time", m_times) && ok;
  ok = stream.WriteInt("currentIndex", m_currentIndex) && ok;
  ok = stream.WriteInt("mask", m_mask) && ok;
  ok = stream.WriteInt("pointsCount", m_pointsCount) && ok;
  ok = stream.WriteFloat("duration", m_duration) && ok;
  ok = stream.WriteFloat("pointsPerSecond", m_pointsPerSecond) && ok;
  ok = stream.WriteFloat("defaultValue", m_defaultValue) && ok;
  return ok;
}

bool CSweptValues::DeSerialize(const Serialization::IReadDataStream& stream)
{
  // Emptied first because DeSerializeFloats leaves an array alone when its count is bad; old
  // samples could otherwise pass the shape check below.
  m_values.SetSize(0, true);
  m_times.SetSize(0, true);

  int version = 0;
  bool ok = stream.ReadInt("version", version);
  ok = DeSerializeFloats(stream, "values", "value", m_values) && ok;
  ok = DeSerializeFloats(stream, "times", "time", m_times) && ok;
  ok = stream.ReadInt("currentIndex", m_currentIndex) && ok;
  ok = stream.ReadInt("mask", m_mask) && ok;
  ok = stream.ReadInt("pointsCount", m_pointsCount) && ok;
  ok = stream.ReadFloat("duration", m_duration) && ok;
  ok = stream.ReadFloat("pointsPerSecond", m_pointsPerSecond) && ok;
  ok = stream.ReadFloat("defaultValue", m_defaultValue) && ok;

  const int size = m_values.GetCount();
  // size & (size - 1) is 0 only for powers of two here (8 & 7 is 0, 6 & 5 is 4). The mask must
  // match too, because it is what keeps lookups inside the arrays.
  if (size != m_times.GetCount() || size < 2 || (size & (size - 1)) != 0 || m_mask != size - 1)
  {
    m_values.SetSize(0, true);
    m_times.SetSize(0, true);
    m_mask = 0;
    m_currentIndex = 0;
    m_pointsCount = 0;
    m_defaultValue = 0.0f;
    return false;
  }
  BoundRingPositions(size, m_currentIndex, m_pointsCount);
  return ok;
}

} // namespace Tessel::Math
