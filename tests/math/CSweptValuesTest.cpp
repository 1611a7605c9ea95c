/*
 * Pins down how CSweptValues, a ring of (time, value) samples queried relative to its newest
 * sample, stores, evaluates, copies and saves its history. MakeSwept builds the rings, and answers
 * are checked against hand-worked numbers or against Reference, a plain search over a list kept
 * beside the ring. For persistence, Save writes a ring into an XML document, Tampered alters one
 * part of it, and reading it back must either restore the ring, bring bad positions into range or
 * leave no storage. A ring has to be sized with SetValueCount before AddValue accepts anything,
 * and times must then strictly increase.
 */
#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/Runtime/CObjectsFactory.h"
#include "foundation/Runtime/TObjectRegistration.h"
#include "foundation/Serialization/CXmlDataObject.h"
#include "foundation/Serialization/IDeSerialize.h"
#include "foundation/Serialization/IReadDataStream.h"
#include "foundation/Serialization/ISerialize.h"
#include "foundation/Serialization/IWriteDataStream.h"
#include "math/CSweptValues.h"
#include "tests/support/FloatLimits.h"

namespace Tessel::Math {
namespace {

using Serialization::CXmlDataObject;

using Tessel::Testing::kNaN;
using Tessel::Testing::kInf;

// A ring of the given count filled with (time, value) samples.
CSweptValues MakeSwept(int count, const std::vector<std::pair<float, float>>& samples, float defaultValue = 0.0f)
{
  CSweptValues swept;
  // Sizing comes before the samples: an unsized ring refuses them, and sizing later would discard
  // them.
  swept.SetValueCount(count);
  swept.SetDefaultValue(defaultValue);
  for (const auto& [time, value] : samples)
    EXPECT_TRUE(swept.AddValue(time, value)) << time;
  return swept;
}

// The value at newest time + x, found the plain way: interpolation between
// the stored samples that enclose the time, the default value at or before
// the oldest one.
float Reference(const std::vector<std::pair<float, float>>& stored, float x, float defaultValue)
{
  if (stored.empty())
    return defaultValue;
  // From the newest time onwards the newest value is held; nothing is extrapolated.
  if (x >= 0.0f)
    return stored.back().second;
  if (stored.size() == 1)
    return defaultValue;
  const float wanted = stored.back().first + x;
  // The decrement in the condition makes the first index visited size - 2, so i + 1 is always a
  // stored sample, and the unsigned index stops at 0 without being used after it wraps.
  for (std::size_t i = stored.size() - 1; i-- > 0;)
  {
    // Strictly later, so the oldest time itself falls through to the default value. A NaN time
    // fails each comparison and ends there too.
    if (wanted > stored[i].first)
    {
      const auto [t0, y0] = stored[i];
      const auto [t1, y1] = stored[i + 1];
      // With (0, 1) and (1, 3) stored and x = -0.25, wanted is 0.75 and the result 0.75 / 1 * 2 +
      // 1 = 2.5. The random test compares with ASSERT_EQ, so regrouping this expression could
      // change the rounding and fail it.
      return (wanted - t0) / (t1 - t0) * (y1 - y0) + y0;
    }
  }
  return defaultValue;
}

// A stored list of floats under "<item>Count" and "<item><index>", with a
// count that may differ from the elements written.
class CFloatsWriter : public virtual Serialization::ISerialize
{
public:
  CFloatsWriter(const char* item, int count, std::vector<float> values)
    : m_item(item), m_count(count), m_values(std::move(values))
  {
  }
  bool Serialize(Serialization::IWriteDataStream& stream) const override
  {
    // The count is written as given, not taken from the vector, which lets a test store a negative
    // or huge count with no elements behind it.
    bool ok = stream.WriteInt((m_item + "Count").c_str(), m_count);
    // The write stands left of && so that a failed element doesn't keep the later ones from being
    // written.
    for (std::size_t i = 0; i < m_values.size(); ++i)
      ok = stream.WriteFloat((m_item + std::to_string(i)).c_str(), m_values[i]) && ok;
    return ok;
  }

private:
  std::string m_item;
  int m_count;
  std::vector<float> m_values;
};

// Reads "<item>Count" and the elements of a stored list.
class CFloatsReader : public virtual Serialization::IDeSerialize
{
public:
  explicit CFloatsReader(const char* item) : m_item(item) {}
  bool DeSerialize(const Serialization::IReadDataStream& stream) override
  {
    if (!stream.ReadInt((m_item + "Count").c_str(), count))
      return false;
    // NaN equals nothing, itself included, so an element that stays unfilled can't pass a
    // comparison by accident.
    values.assign(count, kNaN);
    bool ok = true;
    for (int i = 0; i < count; ++i)
      ok = stream.ReadFloat((m_item + std::to_string(i)).c_str(), values[i]) && ok;
    return ok;
  }
  // Starts at -1 so that a list never read differs from a stored list of 0 elements.
  int count = -1;
  std::vector<float> values;

private:
  std::string m_item;
};

std::unique_ptr<CXmlDataObject> Save(const CSweptValues& swept)
{
  auto document = std::make_unique<CXmlDataObject>("Root", 0);
  // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that returns
  // a value.
  EXPECT_TRUE(swept.Serialize(*document));
  return document;
}

void ExpectSameEverywhere(const CSweptValues& a, const CSweptValues& b)
{
  // The step of 1/8 is exact in binary, so x reaches 0 and 1 without drift. The range covers times
  // before, inside and after the short histories used here, and the answers must be equal to the
  // last bit.
  for (float x = -12.0f; x <= 1.0f; x += 0.125f)
    EXPECT_EQ(a.Evaluate(x), b.Evaluate(x)) << x;
}

// The state after a rejected read. Ring size 0 sets it apart from the smallest sized ring, which
// has one slot, and the zero answers require the default value to be reset as well.
void ExpectNoStorage(const CSweptValues& swept)
{
  EXPECT_EQ(swept.GetRingSize(), 0);
  EXPECT_EQ(swept.GetPointsCount(), 0);
  for (const float x : {-5.0f, -0.5f, 0.0f, 2.0f})
    EXPECT_EQ(swept.Evaluate(x), 0.0f) << x;
}

TEST(CSweptValuesTest, HasItsGUIDAndIsCreatedByTheRegistry)
{
  EXPECT_STREQ(CSweptValues().GetClassGUID(), "{852FDB81-5DDA-4440-9598-AF98A8CFBC3D}");
  EXPECT_TRUE((Runtime::TObjectRegistration<CSweptValues, IFunction>::IsRegisteredAsItself()));
  EXPECT_TRUE((Runtime::TObjectRegistration<CSweptValues, IFunction>::IsRegisteredAsInterface()));
  const std::unique_ptr<IFunction> created(
    static_cast<IFunction*>(Runtime::CreateObject(CSweptValues::kClassGUID, IFunction::kInterfaceGUID)));
  // Fatal, since the checks below dereference the pointer.
  ASSERT_NE(created, nullptr);
  EXPECT_NE(dynamic_cast<CSweptValues*>(created.get()), nullptr);
  EXPECT_EQ(created->Evaluate(-1.0f), 0.0f);
  const std::unique_ptr<CSweptValues> itself(
    static_cast<CSweptValues*>(Runtime::CreateObject(CSweptValues::kClassGUID, CSweptValues::kClassGUID)));
  EXPECT_NE(itself, nullptr);
}

// Counts already a power of two stay as they are, with one exception: 1 gives a ring of 2. A ring
// of one comes from a count of 0 or less.
TEST(CSweptValuesTest, RingSizeIsTheCountRoundedUpToAPowerOfTwo)
{
  const struct
  {
    int count;
    int size;
  } cases[] = {
    {0, 1}, {1, 2}, {2, 2}, {3, 4}, {4, 4}, {5, 8}, {100, 128}, {128, 128}, {129, 256},
    // Out of range: no overflow past the largest power of two, no negative size.
    {-7, 1}, {INT_MIN, 1}, {CSweptValues::kMaxRingSize, CSweptValues::kMaxRingSize},
    {CSweptValues::kMaxRingSize + 1, CSweptValues::kMaxRingSize}, {INT_MAX, CSweptValues::kMaxRingSize},
  };
  for (const auto& c : cases)
  {
    CSweptValues swept;
    swept.SetValueCount(c.count);
    EXPECT_EQ(swept.GetRingSize(), c.size) << c.count;
    EXPECT_EQ(swept.GetPointsCount(), 0) << c.count;
  }
}

TEST(CSweptValuesTest, WithoutSamplesAnswersTheDefaultValue)
{
  CSweptValues fresh;
  CSweptValues sized;
  // The default is set before sizing on purpose of the check: SetValueCount must not reset it.
  sized.SetDefaultValue(7.0f);
  sized.SetValueCount(8);
  for (const float x : {-100.0f, -1.0f, 0.0f, 3.0f})
  {
    EXPECT_EQ(fresh.Evaluate(x), 0.0f) << x;
    EXPECT_EQ(sized.Evaluate(x), 7.0f) << x;
  }
}

TEST(CSweptValuesTest, EvaluatesTheHistoryRelativeToTheNewestSample)
{
  const CSweptValues one = MakeSwept(4, {{5.0f, 2.0f}}, -1.0f);
  const CSweptValues two = MakeSwept(4, {{0.0f, 1.0f}, {1.0f, 3.0f}}, -1.0f);
  const struct
  {
    // Held by reference, so the address printed on failure tells which of the two rings was asked.
    const CSweptValues& swept;
    float x;
    float expected;
  } cases[] = {
    {one, 0.0f, 2.0f},     {one, 3.0f, 2.0f},    {one, -0.1f, -1.0f},
    {two, 0.0f, 3.0f},     {two, 10.0f, 3.0f},   {two, -0.5f, 2.0f},   {two, -0.25f, 2.5f},
    {two, -1.0f, -1.0f},  // the oldest time itself
    {two, -1.5f, -1.0f},   {two, kNaN, -1.0f},   {two, -kInf, -1.0f},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.swept.Evaluate(c.x), c.expected) << &c.swept << " " << c.x;
}

TEST(CSweptValuesTest, RefusesSamplesThatAreNotLaterThanTheNewest)
{
  CSweptValues swept = MakeSwept(4, {{1.0f, 10.0f}, {2.0f, 20.0f}});
  const float rate = swept.GetPointsPerSecond();
  // An equal time is refused like an earlier one, which keeps two neighbours from having a zero
  // time difference to divide by. NaN is not later than anything.
  for (const float time : {2.0f, 1.5f, -3.0f, kNaN})
    EXPECT_FALSE(swept.AddValue(time, 99.0f)) << time;
  EXPECT_EQ(swept.GetPointsCount(), 2);
  // A refused sample must leave the rate, the count and the stored values alone: halfway between
  // times 1 and 2 the answer is still 15.
  EXPECT_EQ(swept.GetPointsPerSecond(), rate);
  EXPECT_EQ(swept.Evaluate(0.0f), 20.0f);
  EXPECT_EQ(swept.Evaluate(-0.5f), 15.0f);
}

TEST(CSweptValuesTest, FullRingOverwritesItsOldestSample)
{
  CSweptValues swept = MakeSwept(4, {{0.0f, 0.0f}, {1.0f, 10.0f}, {2.0f, 20.0f}, {3.0f, 30.0f}}, -1.0f);
  // The rate is intervals over the time they span: 4 samples from 0 to 3 give 3 / 3 = 1.
  EXPECT_EQ(swept.GetPointsPerSecond(), 1.0f);
  EXPECT_EQ(swept.Evaluate(-2.5f), 5.0f);

  EXPECT_TRUE(swept.AddValue(4.0f, 50.0f));
  EXPECT_EQ(swept.GetPointsCount(), 4);
  EXPECT_EQ(swept.GetPointsPerSecond(), 1.0f);
  EXPECT_EQ(swept.Evaluate(0.0f), 50.0f);
  // Time 3.5 lies between 30 and 50. These neighbours may sit at opposite ends of the storage, as
  // the fifth sample went into the slot of the first.
  EXPECT_EQ(swept.Evaluate(-0.5f), 40.0f);
  EXPECT_EQ(swept.Evaluate(-2.5f), 15.0f);
  EXPECT_EQ(swept.Evaluate(-3.0f), -1.0f);  // time 1, now the oldest
  EXPECT_EQ(swept.Evaluate(-3.5f), -1.0f);  // time 0.5 needed the sample that is gone
}

TEST(CSweptValuesTest, RingOfOneKeepsOnlyTheNewestSample)
{
  CSweptValues swept = MakeSwept(0, {{1.0f, 10.0f}, {2.0f, 20.0f}, {3.0f, 30.0f}}, -1.0f);
  EXPECT_EQ(swept.GetRingSize(), 1);
  EXPECT_EQ(swept.GetPointsCount(), 1);
  // One sample spans no time, so the rate stays 0 instead of dividing by zero.
  EXPECT_EQ(swept.GetPointsPerSecond(), 0.0f);
  EXPECT_EQ(swept.Evaluate(0.0f), 30.0f);
  EXPECT_EQ(swept.Evaluate(-0.5f), -1.0f);
  // Though each sample replaces the previous one, its time is still the bound for the next.
  EXPECT_FALSE(swept.AddValue(3.0f, 0.0f));
}

TEST(CSweptValuesTest, SizingAgainDiscardsTheSamplesAndKeepsTheSettings)
{
  CSweptValues swept = MakeSwept(4, {{0.0f, 1.0f}, {2.0f, 3.0f}}, 9.0f);
  swept.SetDuration(12.0f);
  swept.SetValueCount(16);
  EXPECT_EQ(swept.GetPointsCount(), 0);
  // Two samples 2 apart gave 1 / 2. Sizing again keeps this rate although the samples behind it
  // are gone.
  EXPECT_EQ(swept.GetPointsPerSecond(), 1.0f / 2.0f);
  EXPECT_EQ(swept.GetDuration(), 12.0f);
  EXPECT_EQ(swept.Evaluate(0.0f), 9.0f);
  // Any time is accepted again, even one before the discarded samples.
  EXPECT_TRUE(swept.AddValue(-5.0f, 4.0f));
  EXPECT_EQ(swept.Evaluate(0.0f), 4.0f);
}

// Irregular sampling, ring wrapped many times: the guess from the mean rate
// is wrong for most points, yet every answer matches the plain search.
TEST(CSweptValuesTest, SearchFindsTheEnclosingSamplesWhateverTheSpacing)
{
  // A fixed seed gives the engine the same sequence on each run, so a failure can be repeated.
  std::mt19937 random(31);
  std::uniform_real_distribution<float> step(0.001f, 0.5f);
  std::uniform_real_distribution<float> value(-10.0f, 10.0f);
  for (const int count : {2, 5, 16, 64})
  {
    CSweptValues swept;
    swept.SetValueCount(count);
    swept.SetDefaultValue(-99.0f);
    std::vector<std::pair<float, float>> stored;
    float time = 100.0f;
    // Fills the ring three times over and adds one more, so the check runs on partly filled, full
    // and wrapped rings. A count of 5, for example, has 8 slots and takes 25 samples.
    for (int i = 0; i < 3 * swept.GetRingSize() + 1; ++i)
    {
      // Bursts of close samples between long gaps.
      time += (i % 7 == 0) ? 3.0f * step(random) : step(random) * 0.05f;
      const float v = value(random);
      // Times must really grow: the shortest step, 0.001 * 0.05 = 0.00005, is still larger than
      // the gap between neighbouring floats at these times, a little above 100.
      ASSERT_TRUE(swept.AddValue(time, v));
      stored.emplace_back(time, v);
      // Dropping the front mirrors the ring overwriting its oldest sample.
      if (static_cast<int>(stored.size()) > swept.GetRingSize())
        stored.erase(stored.begin());
      for (float x = 0.25f; x > -8.0f; x -= 0.0625f)
        ASSERT_EQ(swept.Evaluate(x), Reference(stored, x, -99.0f)) << count << " " << i << " " << x;
    }
  }
}

TEST(CSweptValuesTest, IsRefusedBeforeTheRingIsSized)
{
  CSweptValues swept;
  swept.SetDefaultValue(3.0f);
  // The refusal doesn't depend on the time, and the default value is answered even without a ring.
  EXPECT_FALSE(swept.AddValue(1.0f, 5.0f));
  EXPECT_FALSE(swept.AddValue(2.0f, 6.0f));
  EXPECT_EQ(swept.GetPointsCount(), 0);
  EXPECT_EQ(swept.Evaluate(0.0f), 3.0f);
  EXPECT_EQ(swept.Evaluate(-1.0f), 3.0f);
}

TEST(CSweptValuesTest, CloneEvaluatesAlikeAndIsIndependent)
{
  // Five samples in four slots, so the ring has wrapped and the clone must copy the position as
  // well as the contents.
  CSweptValues swept = MakeSwept(4, {{0.0f, 0.0f}, {1.0f, 4.0f}, {1.5f, 2.0f}, {3.0f, 8.0f}, {3.5f, 1.0f}}, 6.0f);
  swept.SetDuration(2.5f);
  const std::unique_ptr<CSweptValues> clone(swept.Clone());
  ExpectSameEverywhere(swept, *clone);
  EXPECT_EQ(clone->GetDuration(), 2.5f);
  EXPECT_EQ(clone->GetPointsPerSecond(), swept.GetPointsPerSecond());

  // Same ring position: both take the next sample into the same slot.
  EXPECT_TRUE(swept.AddValue(4.0f, 5.0f));
  // The clone still answers its own newest value, 1, after the original took another sample: they
  // share no storage.
  EXPECT_EQ(clone->Evaluate(0.0f), 1.0f);
  EXPECT_TRUE(clone->AddValue(4.0f, 5.0f));
  ExpectSameEverywhere(swept, *clone);
}

TEST(CSweptValuesTest, WritesEveryRingSlotAndItsFields)
{
  CSweptValues swept = MakeSwept(4, {{0.5f, 1.0f}, {1.0f, 2.0f}, {2.0f, 4.0f}}, -3.0f);
  swept.SetDuration(8.0f);
  const std::unique_ptr<CXmlDataObject> saved = Save(swept);

  int version = 0, currentIndex = 0, mask = 0, pointsCount = 0;
  float duration = 0, rate = 0, defaultValue = 0;
  EXPECT_TRUE(saved->ReadInt("version", version));
  EXPECT_TRUE(saved->ReadInt("currentIndex", currentIndex));
  EXPECT_TRUE(saved->ReadInt("mask", mask));
  EXPECT_TRUE(saved->ReadInt("pointsCount", pointsCount));
  EXPECT_TRUE(saved->ReadFloat("duration", duration));
  EXPECT_TRUE(saved->ReadFloat("pointsPerSecond", rate));
  EXPECT_TRUE(saved->ReadFloat("defaultValue", defaultValue));
  EXPECT_EQ(version, 1);
  // The zero-based slot of the newest sample, here the third one written.
  EXPECT_EQ(currentIndex, 2);
  // Ring size minus one, which is how the size is stored besides the two list counts.
  EXPECT_EQ(mask, 3);
  EXPECT_EQ(pointsCount, 3);
  EXPECT_EQ(duration, 8.0f);
  // Three samples from 0.5 to 2 make 2 intervals in 1.5.
  EXPECT_EQ(rate, 2.0f / 1.5f);
  EXPECT_EQ(defaultValue, -3.0f);

  // The whole ring, the never-used slot included.
  CFloatsReader values("value");
  CFloatsReader times("time");
  EXPECT_TRUE(saved->ReadObject("values", values));
  EXPECT_TRUE(saved->ReadObject("times", times));
  EXPECT_EQ(values.count, 4);
  EXPECT_EQ(times.count, 4);
  EXPECT_EQ(values.values, (std::vector<float>{1.0f, 2.0f, 4.0f, 0.0f}));
  // Just the three used slots are compared; the time in the unused one is left open.
  EXPECT_EQ(std::vector<float>(times.values.begin(), times.values.begin() + 3),
            (std::vector<float>{0.5f, 1.0f, 2.0f}));
}

TEST(CSweptValuesTest, ReadBackRestoresTheWholeState)
{
  // A wrapped ring, a sized ring without samples and a mostly unused ring of 128 slots.
  const CSweptValues states[] = {
    MakeSwept(4, {{0.0f, 0.0f}, {1.0f, 4.0f}, {1.5f, 2.0f}, {3.0f, 8.0f}, {3.5f, 1.0f}}, 6.0f),
    MakeSwept(2, {}, 2.0f),
    MakeSwept(100, {{10.0f, 1.0f}, {10.25f, -1.0f}}),
  };
  for (const CSweptValues& state : states)
  {
    const std::unique_ptr<CXmlDataObject> saved = Save(state);
    CSweptValues read;
    EXPECT_TRUE(read.DeSerialize(*saved));
    EXPECT_EQ(read.GetRingSize(), state.GetRingSize());
    EXPECT_EQ(read.GetPointsCount(), state.GetPointsCount());
    EXPECT_EQ(read.GetPointsPerSecond(), state.GetPointsPerSecond());
    ExpectSameEverywhere(read, state);
    // The ring position came back too: the next sample lands alike.
    CSweptValues copy(state);
    // Time 50 is later than any stored time, so a refusal on one side would show a wrongly
    // restored newest sample.
    EXPECT_EQ(read.AddValue(50.0f, 3.0f), copy.AddValue(50.0f, 3.0f));
    ExpectSameEverywhere(read, copy);
  }
}

// Missing scalar fields are reported by the result but don't discard the ring, unlike the wrongly
// shaped state tested below. The duration set before the read survives because nothing replaces
// it.
TEST(CSweptValuesTest, MissingFieldsFailTheReadButKeepWhatWasRead)
{
  const CSweptValues state = MakeSwept(4, {{0.0f, 1.0f}, {1.0f, 3.0f}}, 5.0f);
  const std::unique_ptr<CXmlDataObject> saved = Save(state);
  EXPECT_TRUE(saved->RemoveKey("duration"));
  EXPECT_TRUE(saved->RemoveKey("version"));
  CSweptValues read;
  read.SetDuration(4.0f);
  EXPECT_FALSE(read.DeSerialize(*saved));
  EXPECT_EQ(read.GetDuration(), 4.0f);
  ExpectSameEverywhere(read, state);
}

// A saved state with one part replaced.
std::unique_ptr<CXmlDataObject> Tampered(void (*tamper)(CXmlDataObject&))
{
  // Three samples in four slots: before tampering, the index is 2, the mask 3 and the point count
  // 3.
  std::unique_ptr<CXmlDataObject> saved = Save(MakeSwept(4, {{0.0f, 1.0f}, {1.0f, 3.0f}, {2.0f, 5.0f}}, 5.0f));
  tamper(*saved);
  return saved;
}

TEST(CSweptValuesTest, StateOfTheWrongShapeIsRejected)
{
  const struct
  {
    const char* name;
    void (*tamper)(CXmlDataObject&);
  } cases[] = {
    {"ring of one", [](CXmlDataObject& d) {
       // Lists and mask agree with each other, so the size alone is the reason for rejection. A
       // ring of one can be made with SetValueCount(0) but isn't accepted from a document.
       d.WriteObject("values", CFloatsWriter("value", 1, {1.0f}));
       d.WriteObject("times", CFloatsWriter("time", 1, {1.0f}));
       d.WriteInt("mask", 0);
     }},
    {"counts differ", [](CXmlDataObject& d) { d.WriteObject("times", CFloatsWriter("time", 8, std::vector<float>(8, 1.0f))); }},
    {"mask differs", [](CXmlDataObject& d) { d.WriteInt("mask", 7); }},
    {"largest mask", [](CXmlDataObject& d) { d.WriteInt("mask", INT_MAX); }},
    {"not a power of two", [](CXmlDataObject& d) {
       // The mask is again count - 1, leaving the power-of-two rule as the one that is broken.
       d.WriteObject("values", CFloatsWriter("value", 3, {1.0f, 2.0f, 3.0f}));
       d.WriteObject("times", CFloatsWriter("time", 3, {1.0f, 2.0f, 3.0f}));
       d.WriteInt("mask", 2);
     }},
    {"no values", [](CXmlDataObject& d) { d.RemoveKey("values"); }},
    {"no count", [](CXmlDataObject& d) { d.WriteObject("times", CFloatsWriter("other", 4, {})); }},
    {"negative count", [](CXmlDataObject& d) {
       // Even here the mask matches, -4 - 1 = -5, so comparing mask and count alone wouldn't catch
       // it.
       d.WriteObject("values", CFloatsWriter("value", -4, {}));
       d.WriteObject("times", CFloatsWriter("time", -4, {}));
       d.WriteInt("mask", -5);
     }},
    // Claims more than any ring holds: rejected before anything is allocated.
    {"huge count", [](CXmlDataObject& d) {
       d.WriteObject("values", CFloatsWriter("value", 1 << 30, {}));
       d.WriteObject("times", CFloatsWriter("time", 1 << 30, {}));
       d.WriteInt("mask", (1 << 30) - 1);
     }},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    // Starts with samples and a default of 4, so the checks below show that a failed read clears
    // the earlier state too.
    CSweptValues read = MakeSwept(8, {{0.0f, 1.0f}, {1.0f, 2.0f}}, 4.0f);
    EXPECT_FALSE(read.DeSerialize(*Tampered(c.tamper)));
    ExpectNoStorage(read);
    EXPECT_EQ(read.GetDefaultValue(), 0.0f);
    // Nothing is added until the ring is sized again.
    EXPECT_FALSE(read.AddValue(10.0f, 1.0f));
    ExpectNoStorage(read);
    read.SetValueCount(2);
    EXPECT_TRUE(read.AddValue(10.0f, 1.0f));
    EXPECT_EQ(read.Evaluate(0.0f), 1.0f);
  }
}

// Ring positions and rates from a file are brought inside the ring: no
// search runs away, overflows or converts a non-finite guess.
TEST(CSweptValuesTest, StoredPositionsAndRatesCannotDriveTheSearchOutOfTheRing)
{
  const struct
  {
    const char* name;
    void (*tamper)(CXmlDataObject&);
    // The point count expected after the read: clamped to 0 through 4, and untouched by a bad
    // index or rate.
    int pointsCount;
  } cases[] = {
    {"huge point count", [](CXmlDataObject& d) { d.WriteInt("pointsCount", INT_MAX); }, 4},
    {"negative point count", [](CXmlDataObject& d) { d.WriteInt("pointsCount", INT_MIN); }, 0},
    {"huge index", [](CXmlDataObject& d) { d.WriteInt("currentIndex", INT_MAX); }, 3},
    {"negative index", [](CXmlDataObject& d) { d.WriteInt("currentIndex", INT_MIN + 2); }, 3},
    {"rate NaN", [](CXmlDataObject& d) { d.WriteFloat("pointsPerSecond", kNaN); }, 3},
    {"rate infinite", [](CXmlDataObject& d) { d.WriteFloat("pointsPerSecond", kInf); }, 3},
    {"rate huge", [](CXmlDataObject& d) { d.WriteFloat("pointsPerSecond", 3e38f); }, 3},
    {"rate negative", [](CXmlDataObject& d) { d.WriteFloat("pointsPerSecond", -3e38f); }, 3},
    {"times not increasing", [](CXmlDataObject& d) {
       d.WriteObject("times", CFloatsWriter("time", 4, {5.0f, kNaN, -kInf, 5.0f}));
       d.WriteInt("pointsCount", 4);
     }, 4},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    CSweptValues read;
    // The result isn't checked; what counts is the state left behind.
    read.DeSerialize(*Tampered(c.tamper));
    EXPECT_EQ(read.GetRingSize(), 4);
    EXPECT_EQ(read.GetPointsCount(), c.pointsCount);
    // The answers are ignored, as damaged times have no meaningful ones. Each call just has to
    // return.
    for (const float x : {0.0f, -0.5f, -1.0f, -1.5f, -3.0f, -1e30f, -kInf, kNaN})
      (void)read.Evaluate(x);
    // Once the ring has been refilled it answers normally.
    for (int i = 1; i <= 4; ++i)
      EXPECT_TRUE(read.AddValue(1e6f * static_cast<float>(i), static_cast<float>(i)));
    EXPECT_EQ(read.Evaluate(0.0f), 4.0f);
    // Time 3.5e6, halfway between the samples 3 and 4. The next check asks for 1e6, the oldest
    // time, and gets the saved default of 5.
    EXPECT_EQ(read.Evaluate(-5e5f), 3.5f);
    EXPECT_EQ(read.Evaluate(-3e6f), 5.0f);
  }
}

// Two samples a denormal apart give an infinite rate; the search still
// finds the samples.
TEST(CSweptValuesTest, InfiniteRateFromCloseSamplesIsSearchedSafely)
{
  CSweptValues swept = MakeSwept(4, {{0.0f, 2.0f}, {1e-39f, 4.0f}}, -1.0f);
  // One interval over 1e-39 would be 1e39, beyond the largest float of about 3.4e38. This needs
  // denormals to be kept: flushed to zero, the second time would not be later than the first.
  EXPECT_EQ(swept.GetPointsPerSecond(), kInf);
  // Compared with a tolerance, since denormals carry fewer bits and half of 1e-39 may not be
  // exact.
  EXPECT_FLOAT_EQ(swept.Evaluate(-0.5e-39f), 3.0f);
  EXPECT_EQ(swept.Evaluate(-1e-39f), -1.0f);
  EXPECT_EQ(swept.Evaluate(-1.0f), -1.0f);
}

} // namespace
} // namespace Tessel::Math
