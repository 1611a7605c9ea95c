/*
 * Keeps timed copies of a curve in a ring and blends two neighbouring copies to answer for a past
 * moment. SetCurveCount sizes slots and times together, AddCurve moves the current index on and
 * replaces what the slot held, and Evaluate finds the pair around the wanted time and interpolates
 * their values at y. Positions are masked on access, so they may run below zero, and this needs a
 * ring size that is a power of two. The slots are raw owning pointers, so DeleteCurves has to run
 * before the vector is resized.
 */
#include "math/CSweptCurvesFunction.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "foundation/Runtime/TObjectRegistration.h"
#include "foundation/Serialization/CTypeSerializer.h"
#include "foundation/Serialization/IDeSerialize.h"
#include "foundation/Serialization/IReadDataStream.h"
#include "foundation/Serialization/ISerialize.h"
#include "foundation/Serialization/IWriteDataStream.h"
#include "math/CConstantFunction.h"
#include "math/CSweptValues.h"
#include "foundation/Serialization/TRuntimeDeSerializer.h"

namespace Tessel::Math {

namespace {

const Runtime::TObjectRegistration<CSweptCurvesFunction, IBinaryFunction> s_registration;

constexpr char kCountKey[] = "valueCount";

// "value<index>", the index in decimal whatever the locale.
std::string ValueKey(int index)
{
  char digits[16];
  // A 32-bit int takes at most 11 characters, so the buffer suffices. to_chars adds no terminator,
  // hence the append up to end.ptr.
  const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, index);
  return std::string("value").append(digits, end.ptr);
}

// The ring's slots as typed-pointer records, empty slots included.
class CCurvesWriter : public virtual Serialization::ISerialize
{
public:
  explicit CCurvesWriter(const Core::TDynamicVector<IFunction*>& curves) : m_curves(curves) {}

  bool Serialize(Serialization::IWriteDataStream& stream) const override
  {
    const int count = m_curves.GetCount();
    bool ok = stream.WriteInt(kCountKey, count);
    // With ok on the right of &&, the remaining slots are still written after one fails.
    for (int i = 0; i < count; ++i)
      ok = stream.WriteObject(ValueKey(i).c_str(), Serialization::CTypeSerializer(m_curves.GetData()[i])) && ok;
    return ok;
  }

private:
  const Core::TDynamicVector<IFunction*>& m_curves;
};

// Reads the records of the ring's slots; hands them out only when all of
// them read back.
class CCurvesReader : public virtual Serialization::IDeSerialize
{
public:
  bool DeSerialize(const Serialization::IReadDataStream& stream) override
  {
    // A reader used twice must not append to the curves of its first run.
    curves.clear();
    // The count is checked before it sizes anything: a stored count can claim
    // any number of slots.
    int count = 0;
    // A count of 0 passes here; the ring check in CSweptCurvesFunction::DeSerialize then turns it
    // down.
    if (!stream.ReadInt(kCountKey, count) || count < 0 || count > CSweptValues::kMaxRingSize)
      return false;
    for (int i = 0; i < count; ++i)
    {
      Serialization::TRuntimeDeSerializer<IFunction> reader;
      if (!stream.ReadObject(ValueKey(i).c_str(), reader))
      {
        // The whole ring or nothing: what was read so far goes.
        curves.clear();
        return false;
      }
      // A null object is kept as an empty slot, so that later curves stay at the index of their
      // times.
      curves.emplace_back(reader.GetObject());
    }
    return true;
  }

  std::vector<std::unique_ptr<IFunction>> curves;
};

void SizeAndClear(Core::TDynamicVector<float>& times, int size)
{
  times.SetSize(0, false);
  times.SetSize(size, true);
  std::fill(times.GetData(), times.GetData() + size, 0.0f);
}

std::unique_ptr<IFunction> MakeZeroCurve() { return std::make_unique<CConstantFunction>(0.0f); }

} // namespace

CSweptCurvesFunction::CSweptCurvesFunction() : m_defaultValue(MakeZeroCurve()) {}

CSweptCurvesFunction::~CSweptCurvesFunction() { DeleteCurves(); }

// Leaves the size alone and every slot null, so a repeated call, such as the destructor's, deletes
// nothing twice.
void CSweptCurvesFunction::DeleteCurves()
{
  IFunction** curves = m_values.GetData();
  for (int i = 0; i < m_values.GetCount(); ++i)
  {
    delete curves[i];
    curves[i] = nullptr;
  }
}

const IFunction& CSweptCurvesFunction::CurveAt(int position) const
{
  // With 8 slots the mask is 7: position -1 reads slot 7 and position 8 reads slot 0. The ring
  // must be sized, which Evaluate ensures by coming here only when there are copies.
  const IFunction* curve = m_values.GetData()[position & m_mask];
  return curve != nullptr ? *curve : *m_defaultValue;
}

void CSweptCurvesFunction::SetCurveCount(int count)
{
  // Must come first: once the vector is resized, the old pointers are no longer reachable.
  DeleteCurves();
  const int size = CSweptValues::GetRingSizeFor(count);
  m_values.SetSize(0, false);
  m_values.SetSize(size, true);
  std::fill(m_values.GetData(), m_values.GetData() + size, nullptr);
  SizeAndClear(m_times, size);
  m_mask = size - 1;
  // -1 marks a ring without copies: AddCurve then skips the time comparison and its first copy
  // lands in slot 0.
  m_currentIndex = -1;
  m_pointsCount = 0;
}

bool CSweptCurvesFunction::AddCurve(float time, const IFunction& curve)
{
  const int size = m_times.GetCount();
  if (size == 0)
    return false;  // not sized yet, or a stored state was rejected
  float* times = m_times.GetData();
  // The negated test turns down equal times and NaN as well as earlier ones. Strictly rising times
  // keep the divisors here and in Evaluate above zero.
  if (m_currentIndex != -1 && !(time > times[m_currentIndex & m_mask]))
    return false;

  // Cloned before the slot is freed: the curve may be the copy it holds.
  IFunction* copy = curve.Clone();
  m_currentIndex = (m_currentIndex + 1) & m_mask;
  // The count stops at the ring size. From then on the slot just advanced to is the one with the
  // oldest copy.
  m_pointsCount = std::min(m_pointsCount + 1, size);
  IFunction*& slot = m_values.GetData()[m_currentIndex];
  delete slot;
  slot = copy;
  times[m_currentIndex] = time;
  if (m_pointsCount > 1)
  {
    // In a full ring of 4 with the newest copy in slot 1, 1 - 4 + 1 = -2 masks to slot 2, the one
    // after the newest.
    const float oldest = times[(m_currentIndex - m_pointsCount + 1) & m_mask];
    // Counts intervals, not copies: 4 copies spanning 1.5 seconds give 3 / 1.5 = 2 per second.
    // Evaluate passes this rate to its search.
    m_pointsPerSecond = static_cast<float>(m_pointsCount - 1) / (time - oldest);
  }
  return true;
}

void CSweptCurvesFunction::SetDuration(float seconds) { m_duration = seconds; }

void CSweptCurvesFunction::SetDefaultCurve(const IFunction& curve)
{
  // Cloned before the old one goes: the curve may be the default itself.
  m_defaultValue.reset(curve.Clone());
}

float CSweptCurvesFunction::Evaluate(float x, float y) const
{
  // Tested before x, because without copies there may be no ring for CurveAt to read.
  if (m_pointsCount <= 0)
    return m_defaultValue->Evaluate(y);
  if (x >= 0.0f)
    return CurveAt(m_currentIndex).Evaluate(y);
  // Interpolation needs two copies.
  if (m_pointsCount == 1)
    return m_defaultValue->Evaluate(y);

  const float* times = m_times.GetData();
  float wanted = 0.0f;
  const int d = CSweptValues::FindEarlierSample(times, m_mask, m_currentIndex, m_pointsCount, m_pointsPerSecond,
                                                x, wanted);
  // The oldest copy sits at m_currentIndex - m_pointsCount + 1, so this position, one before it,
  // means that no stored pair encloses the wanted time. The comparison works on unmasked
  // positions; once masked, it would equal the newest slot in a full ring.
  if (d == m_currentIndex - m_pointsCount)
    return m_defaultValue->Evaluate(y);
  const float t0 = times[d & m_mask];
  const float t1 = times[(d + 1) & m_mask];
  const float upper = CurveAt(d + 1).Evaluate(y);
  const float lower = CurveAt(d).Evaluate(y);
  // With t0 = 1, t1 = 1.5 and wanted = 1.25 the weight is 0.5, so a lower value of 2 and an upper
  // value of 4 give 3.
  return (upper - lower) * ((wanted - t0) / (t1 - t0)) + lower;
}

CSweptCurvesFunction* CSweptCurvesFunction::Clone() const
{
  auto clone = std::make_unique<CSweptCurvesFunction>();
  clone->m_defaultValue.reset(m_defaultValue->Clone());
  const int size = m_values.GetCount();
  clone->m_values.SetSize(size, true);
  for (int i = 0; i < size; ++i)
  {
    const IFunction* curve = m_values.GetData()[i];
    clone->m_values.GetData()[i] = curve != nullptr ? curve->Clone() : nullptr;
  }
  clone->m_times = m_times;
  // The curves were copied slot by slot, so index, mask and count fit the clone unchanged.
  clone->m_currentIndex = m_currentIndex;
  clone->m_mask = m_mask;
  clone->m_pointsCount = m_pointsCount;
  clone->m_duration = m_duration;
  clone->m_pointsPerSecond = m_pointsPerSecond;
  return clone.release();
}

bool CSweptCurvesFunction::Serialize(Serialization::IWriteDataStream& stream) const
{
  bool ok = stream.WriteInt("version", 1);
  // Slots are stored in ring order, not by age, so they only make sense together with the index,
  // mask and count written below.
  ok = stream.WriteObject("values", CCurvesWriter(m_values)) && ok;
  ok = CSweptValues::SerializeFloats(stream, "times", "time", m_times) && ok;
  ok = stream.WriteInt("currentIndex", m_currentIndex) && ok;
  ok = stream.WriteInt("mask", m_mask) && ok;
  ok = stream.WriteInt("pointsCount", m_pointsCount) && ok;
  ok = stream.WriteFloat("duration", m_duration) && ok;
  ok = stream.WriteFloat("pointsPerSecond", m_pointsPerSecond) && ok;
  ok = stream.WriteObject("defaultValue", Serialization::CTypeSerializer(m_defaultValue.get())) && ok;
  return ok;
}

bool CSweptCurvesFunction::DeSerialize(const Serialization::IReadDataStream& stream)
{
  // The old state goes before anything is read, so a failed load does not bring it back.
  DeleteCurves();
  m_values.SetSize(0, true);
  m_times.SetSize(0, true);
  m_defaultValue.reset();

  int version = 0;
  // A missing version makes the result false, but the rest is still loaded.
  bool ok = stream.ReadInt("version", version);
  CCurvesReader curves;
  if (stream.ReadObject("values", curves))
  {
    const int count = static_cast<int>(curves.curves.size());
    m_values.SetSize(count, true);
    // Each release hands a curve from the reader to its raw slot, which DeleteCurves frees from
    // now on.
    for (int i = 0; i < count; ++i)
      m_values.GetData()[i] = curves.curves[i].release();
  }
  else
  {
    // The ring stays empty here, so the size check below rejects the state.
    ok = false;
  }
  ok = CSweptValues::DeSerializeFloats(stream, "times", "time", m_times) && ok;
  ok = stream.ReadInt("currentIndex", m_currentIndex) && ok;
  ok = stream.ReadInt("mask", m_mask) && ok;
  ok = stream.ReadInt("pointsCount", m_pointsCount) && ok;
  ok = stream.ReadFloat("duration", m_duration) && ok;
  ok = stream.ReadFloat("pointsPerSecond", m_pointsPerSecond) && ok;
  Serialization::TRuntimeDeSerializer<IFunction> defaultReader;
  ok = stream.ReadObject("defaultValue", defaultReader) && ok;
  m_defaultValue.reset(defaultReader.GetObject());
  // Evaluate and Clone dereference the default curve without a check, so it must never stay null.
  if (m_defaultValue == nullptr)
    m_defaultValue = MakeZeroCurve();

  const int size = m_values.GetCount();
  // Masking works only if both arrays have the same power-of-two size and the mask is one less.
  // For example, 8 & 7 is 0 and passes, while 6 & 5 is 4 and fails.
  if (size != m_times.GetCount() || size < 2 || (size & (size - 1)) != 0 || m_mask != size - 1)
  {
    // Curves already moved into the slots have to be deleted before the vector is emptied.
    DeleteCurves();
    m_values.SetSize(0, true);
    m_times.SetSize(0, true);
    m_mask = 0;
    m_currentIndex = 0;
    m_pointsCount = 0;
    m_defaultValue = MakeZeroCurve();
    return false;
  }
  // Index and count came from the stream and have not yet been compared with the ring size, which
  // is known to be valid only from here on.
  CSweptValues::BoundRingPositions(size, m_currentIndex, m_pointsCount);
  // A missing duration, for instance, returns false yet keeps the loaded ring.
  return ok;
}

} // namespace Tessel::Math
