/*
 * Checks a function of two variables that keeps a ring of timed curve copies and blends between
 * them. The first argument is a time relative to the newest copy, so 0 means now and negative
 * values look back; the second goes to the curves. Times at or before the oldest copy, and a ring
 * with no copies, answer the default curve. A ring must be sized with SetCurveCount before
 * AddCurve accepts anything. The later tests save this state, tamper with the XML document and
 * read it back, separating damage that is tolerated from damage that empties the function.
 */
#include <climits>
#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "foundation/Runtime/CObjectsFactory.h"
#include "foundation/Runtime/TObjectRegistration.h"
#include "foundation/Serialization/CXmlDataObject.h"
#include "foundation/Serialization/IReadDataStream.h"
#include "foundation/Serialization/ISerialize.h"
#include "foundation/Serialization/IWriteDataStream.h"
#include "math/CConstantFunction.h"
#include "math/CSweptCurvesFunction.h"
#include "math/TFunction.h"
#include "tests/math/LibraryClassChecks.h"

namespace Tessel::Math {
namespace {

using Serialization::CXmlDataObject;

const IFunction& Line() { return TFunction<&FunctionsLibrary::Identity>::GetInstance(); }
const IFunction& Parabola() { return TFunction<&FunctionsLibrary::Square>::GetInstance(); }

// The line and the parabola agree at 0 and 1 but differ at the other values, for example -2
// against 4, so a mix-up of curves shows.
const float kYs[] = {-2.0f, -0.5f, 0.0f, 1.0f, 3.0f};

// A curve that counts its live instances and its clones, to follow what the
// ring copies and deletes. Not registered: never stored.
class CCountedCurve : public virtual IFunction
{
public:
  explicit CCountedCurve(float value) : m_value(value) { ++s_live; }
  // Both constructors raise s_live, to match the destructor that runs for originals and copies
  // alike. Clone goes through this one, so a clone raises both counters, while s_clones never
  // comes down.
  CCountedCurve(const CCountedCurve& other) : IFunction(), m_value(other.m_value) { ++s_live; }
  ~CCountedCurve() override { --s_live; }

  float Evaluate(float) const override { return m_value; }
  CCountedCurve* Clone() const override
  {
    ++s_clones;
    return new CCountedCurve(*this);
  }
  const char* GetClassGUID() const override { return nullptr; }
  bool Serialize(Serialization::IWriteDataStream&) const override { return false; }
  bool DeSerialize(const Serialization::IReadDataStream&) override { return false; }

  static inline int s_live = 0;
  static inline int s_clones = 0;

private:
  float m_value;
};

std::unique_ptr<CXmlDataObject> Save(const CSweptCurvesFunction& swept)
{
  auto document = std::make_unique<CXmlDataObject>("Root", 0);
  // An EXPECT is used because the fatal ASSERT macros return without a value and so need a
  // function returning void.
  EXPECT_TRUE(swept.Serialize(*document));
  return document;
}

void ExpectSameEverywhere(const IBinaryFunction& a, const IBinaryFunction& b)
{
  // The step 0.125 is exact in binary, so the loop meets the copies' own times without drift. The
  // range runs from before the oldest copy to past the newest for the rings compared here.
  for (float x = -6.0f; x <= 1.0f; x += 0.125f)
    for (const float y : kYs)
      EXPECT_EQ(a.Evaluate(x, y), b.Evaluate(x, y)) << x << ", " << y;
}

void ExpectZeroEverywhere(const CSweptCurvesFunction& swept)
{
  for (const float x : {-5.0f, -0.5f, 0.0f, 2.0f})
    for (const float y : kYs)
      EXPECT_EQ(swept.Evaluate(x, y), 0.0f) << x << ", " << y;
}

// Copies of the line at 0 and of the parabola at 1 (and of the constant 5 at
// 3 when three is set), default curve the constant -1.
std::unique_ptr<CSweptCurvesFunction> MakeSwept(int count, bool three = false)
{
  auto swept = std::make_unique<CSweptCurvesFunction>();
  // Sizing has to come first, since an unsized ring refuses every curve. The temporaries below may
  // die at once because the function keeps copies.
  swept->SetCurveCount(count);
  swept->SetDefaultCurve(CConstantFunction(-1.0f));
  EXPECT_TRUE(swept->AddCurve(0.0f, Line()));
  EXPECT_TRUE(swept->AddCurve(1.0f, Parabola()));
  if (three)
  {
    EXPECT_TRUE(swept->AddCurve(3.0f, CConstantFunction(5.0f)));
  }
  return swept;
}

TEST(CSweptCurvesFunctionTest, HasItsGUIDAndIsCreatedByTheRegistry)
{
  EXPECT_STREQ(CSweptCurvesFunction().GetClassGUID(), "{D4E5AB2C-72BD-446e-BC18-BA7745DCA94A}");
  // The extra parentheses keep the comma between the template arguments from splitting the macro's
  // argument.
  EXPECT_TRUE((Runtime::TObjectRegistration<CSweptCurvesFunction, IBinaryFunction>::IsRegisteredAsItself()));
  EXPECT_TRUE((Runtime::TObjectRegistration<CSweptCurvesFunction, IBinaryFunction>::IsRegisteredAsInterface()));
  const std::unique_ptr<IBinaryFunction> created(static_cast<IBinaryFunction*>(
    Runtime::CreateObject(CSweptCurvesFunction::kClassGUID, IBinaryFunction::kInterfaceGUID)));
  ASSERT_NE(created, nullptr);
  EXPECT_NE(dynamic_cast<CSweptCurvesFunction*>(created.get()), nullptr);
  // The class takes two variables, so asking for it as a function of one must give nothing.
  EXPECT_EQ(Runtime::CreateObject(CSweptCurvesFunction::kClassGUID, IFunction::kInterfaceGUID), nullptr);
}

TEST(CSweptCurvesFunctionTest, WithoutCopiesAnswersTheDefaultCurve)
{
  CSweptCurvesFunction swept;
  ExpectZeroEverywhere(swept);

  swept.SetDefaultCurve(Parabola());
  // Sizing the ring must not disturb the default curve set before it.
  swept.SetCurveCount(4);
  // Its own default curve may be given as the new one.
  swept.SetDefaultCurve(swept.GetDefaultCurve());
  for (const float x : {-5.0f, 0.0f, 2.0f})
    for (const float y : kYs)
      EXPECT_EQ(swept.Evaluate(x, y), y * y) << x << ", " << y;
}

TEST(CSweptCurvesFunctionTest, InterpolatesInTimeBetweenTheEnclosingCopies)
{
  const std::unique_ptr<CSweptCurvesFunction> swept = MakeSwept(4, true);
  for (const float y : kYs)
  {
    SCOPED_TRACE(y);
    const float line = y;
    const float parabola = y * y;
    EXPECT_EQ(swept->Evaluate(0.0f, y), 5.0f);
    EXPECT_EQ(swept->Evaluate(4.0f, y), 5.0f);
    // The copies lie at times 0, 1 and 3, so -1 means time 2, halfway between the parabola and the
    // constant 5. In the same way -2 hits the parabola's own time 1, and -2.25 means time 0.75,
    // three quarters of the way from the line to the parabola.
    EXPECT_EQ(swept->Evaluate(-1.0f, y), (5.0f - parabola) * 0.5f + parabola);
    EXPECT_EQ(swept->Evaluate(-2.0f, y), parabola);
    EXPECT_EQ(swept->Evaluate(-2.25f, y), (parabola - line) * 0.75f + line);
    EXPECT_EQ(swept->Evaluate(-3.0f, y), -1.0f);  // the oldest time itself
    EXPECT_EQ(swept->Evaluate(-10.0f, y), -1.0f);
    EXPECT_EQ(swept->Evaluate(std::numeric_limits<float>::quiet_NaN(), y), -1.0f);
  }

  CSweptCurvesFunction one;
  one.SetCurveCount(2);
  EXPECT_TRUE(one.AddCurve(2.0f, Parabola()));
  EXPECT_EQ(one.Evaluate(0.0f, 3.0f), 9.0f);
  // With a single copy there is nothing older to blend with, so any look back gives the default
  // curve, here still the zero it starts with.
  EXPECT_EQ(one.Evaluate(-0.5f, 3.0f), 0.0f);
}

TEST(CSweptCurvesFunctionTest, KeepsCopiesOfItsOwn)
{
  CSweptCurvesFunction swept;
  swept.SetCurveCount(2);
  CConstantFunction source(2.0f);
  EXPECT_TRUE(swept.AddCurve(1.0f, source));
  source.SetValue(8.0f);
  EXPECT_TRUE(swept.AddCurve(2.0f, source));
  source.SetValue(100.0f);
  EXPECT_EQ(swept.Evaluate(0.0f, 0.0f), 8.0f);
  // Halfway between the copies of 2 and 8. Had the ring kept references, both entries would now
  // read 100.
  EXPECT_EQ(swept.Evaluate(-0.5f, 0.0f), 5.0f);
}

TEST(CSweptCurvesFunctionTest, FullRingDeletesTheOldestCopyAndRefusedCopiesCostNothing)
{
  // The checks below use absolute counts, so the static counter has to start from zero.
  CCountedCurve::s_live = 0;
  {
    CSweptCurvesFunction swept;
    swept.SetCurveCount(4);
    for (int i = 0; i < 4; ++i)
      EXPECT_TRUE(swept.AddCurve(static_cast<float>(i), CCountedCurve(static_cast<float>(10 * i))));
    // The temporaries passed to AddCurve died with their statements; what remains is one clone per
    // slot.
    EXPECT_EQ(CCountedCurve::s_live, 4);

    EXPECT_TRUE(swept.AddCurve(4.0f, CCountedCurve(40.0f)));
    EXPECT_EQ(CCountedCurve::s_live, 4);
    EXPECT_EQ(swept.GetPointsCount(), 4);
    EXPECT_EQ(swept.GetPointsPerSecond(), 1.0f);
    // The copies now lie at times 1 to 4 with values 10 to 40, so -2.5 means time 1.5, halfway
    // between 10 and 20.
    EXPECT_EQ(swept.Evaluate(-2.5f, 0.0f), 15.0f);
    EXPECT_EQ(swept.Evaluate(-3.5f, 0.0f), 0.0f);  // needed the deleted copy: default

    const int clones = CCountedCurve::s_clones;
    const CCountedCurve late(99.0f);
    // Times must strictly increase: one equal to the newest is refused like an earlier one. The
    // unchanged clone count shows that the time is checked before the curve is copied.
    EXPECT_FALSE(swept.AddCurve(4.0f, late));
    EXPECT_FALSE(swept.AddCurve(3.0f, late));
    EXPECT_EQ(CCountedCurve::s_clones, clones);
    EXPECT_EQ(swept.Evaluate(0.0f, 0.0f), 40.0f);

    // A stored copy given back as the new curve survives its own slot.
    CSweptCurvesFunction one;
    // A count of 0 still gives a ring that takes a copy, unlike never calling SetCurveCount at
    // all.
    one.SetCurveCount(0);
    EXPECT_TRUE(one.AddCurve(1.0f, CCountedCurve(7.0f)));
    std::unique_ptr<IBinaryFunction> probe(one.Clone());
    EXPECT_EQ(probe->Evaluate(0.0f, 0.0f), 7.0f);

    // Sizing again drops the stored copies instead of carrying them over: the four in this ring
    // go, and the count falls from 7 to 3.
    swept.SetCurveCount(8);
    EXPECT_EQ(CCountedCurve::s_live, 3);  // late, the copy in "one" and the copy in its clone
  }
  EXPECT_EQ(CCountedCurve::s_live, 0);
}

TEST(CSweptCurvesFunctionTest, IsRefusedBeforeTheRingIsSized)
{
  CSweptCurvesFunction swept;
  // The second, later time shows that the refusal does not depend on the order of times: nothing
  // was stored by the first call.
  EXPECT_FALSE(swept.AddCurve(1.0f, Parabola()));
  EXPECT_FALSE(swept.AddCurve(2.0f, Parabola()));
  EXPECT_EQ(swept.GetPointsCount(), 0);
  ExpectZeroEverywhere(swept);
}

TEST(CSweptCurvesFunctionTest, CloneEvaluatesAlikeAndOwnsItsCopies)
{
  std::unique_ptr<CSweptCurvesFunction> swept = MakeSwept(4, true);
  swept->SetDuration(3.0f);
  const std::unique_ptr<CSweptCurvesFunction> clone(swept->Clone());
  ExpectSameEverywhere(*swept, *clone);
  EXPECT_EQ(clone->GetDuration(), 3.0f);
  EXPECT_EQ(clone->GetPointsPerSecond(), swept->GetPointsPerSecond());
  // The original is deleted before the clone is used again, so a clone that shared curves with it
  // would now read freed memory. At time 0.75 and y = 2 it must give 2 * 0.75 + 2 = 3.5.
  swept.reset();
  EXPECT_EQ(clone->Evaluate(-2.25f, 2.0f), (4.0f - 2.0f) * 0.75f + 2.0f);
  EXPECT_EQ(clone->Evaluate(-5.0f, 2.0f), -1.0f);
  EXPECT_TRUE(clone->AddCurve(4.0f, Line()));
  EXPECT_EQ(clone->Evaluate(0.0f, 2.0f), 2.0f);
}

TEST(CSweptCurvesFunctionTest, ReadBackRestoresTheWholeState)
{
  std::unique_ptr<CSweptCurvesFunction> wrapped = MakeSwept(4, true);
  // The ring already holds three copies, so this one fills it and the next replaces the copy at
  // time 0. The saved state then has its newest copy in slot 0, before older ones, while the other
  // state is a ring only partly filled.
  EXPECT_TRUE(wrapped->AddCurve(4.0f, CConstantFunction(2.0f)));
  EXPECT_TRUE(wrapped->AddCurve(6.0f, Line()));
  const std::unique_ptr<CSweptCurvesFunction> states[] = {MakeSwept(8), std::move(wrapped)};
  for (const std::unique_ptr<CSweptCurvesFunction>& state : states)
  {
    state->SetDuration(2.0f);
    CSweptCurvesFunction read;
    EXPECT_TRUE(read.DeSerialize(*Save(*state)));
    EXPECT_EQ(read.GetRingSize(), state->GetRingSize());
    EXPECT_EQ(read.GetPointsCount(), state->GetPointsCount());
    EXPECT_EQ(read.GetDuration(), 2.0f);
    ExpectSameEverywhere(read, *state);
    // The ring position came back too.
    EXPECT_TRUE(read.AddCurve(7.0f, Parabola()));
    EXPECT_TRUE(state->AddCurve(7.0f, Parabola()));
    ExpectSameEverywhere(read, *state);
  }

  // As a typed record, created by its GUID through the registry.
  const std::unique_ptr<CSweptCurvesFunction> swept = MakeSwept(2);
  const auto [ok, loaded] = Testing::RoundTripThroughXml<IBinaryFunction>(*swept);
  EXPECT_TRUE(ok);
  ASSERT_NE(loaded, nullptr);
  ExpectSameEverywhere(*loaded, *swept);
}

TEST(CSweptCurvesFunctionTest, WritesEverySlotAsATypedRecord)
{
  const std::unique_ptr<CSweptCurvesFunction> swept = MakeSwept(4);
  const std::unique_ptr<CXmlDataObject> saved = Save(*swept);
  int version = 0, mask = 0, pointsCount = 0, currentIndex = 0;
  EXPECT_TRUE(saved->ReadInt("version", version));
  EXPECT_TRUE(saved->ReadInt("mask", mask));
  EXPECT_TRUE(saved->ReadInt("pointsCount", pointsCount));
  EXPECT_TRUE(saved->ReadInt("currentIndex", currentIndex));
  EXPECT_EQ(version, 1);
  // The mask is the ring size less one, 4 - 1 = 3, and the current index is the slot of the newest
  // copy, here 1 of 0 to 3.
  EXPECT_EQ(mask, 3);
  EXPECT_EQ(pointsCount, 2);
  EXPECT_EQ(currentIndex, 1);

  struct SSlots : public virtual Serialization::IDeSerialize
  {
    // The outcome of each slot is kept apart and the whole always succeeds, so that the test can
    // judge used and empty slots separately.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override
    {
      stream.ReadInt("valueCount", count);
      for (int i = 0; i < 4; ++i)
        ok[i] = stream.ReadObject(("value" + std::to_string(i)).c_str(), readers[i]);
      return true;
    }
    int count = 0;
    bool ok[4] = {};
    Serialization::TRuntimeDeSerializer<IFunction> readers[4];
  } slots;
  EXPECT_TRUE(saved->ReadObject("values", slots));
  EXPECT_EQ(slots.count, 4);
  // GetObject passes on ownership, so each curve is put into a unique_ptr at once.
  const std::unique_ptr<IFunction> first(slots.readers[0].GetObject());
  const std::unique_ptr<IFunction> second(slots.readers[1].GetObject());
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->Evaluate(3.0f), 9.0f);
  for (int i = 2; i < 4; ++i)
  {
    EXPECT_TRUE(slots.ok[i]) << i;  // empty slots are null records
    EXPECT_EQ(slots.readers[i].GetObject(), nullptr) << i;
  }
  Serialization::TRuntimeDeSerializer<IFunction> defaultReader;
  EXPECT_TRUE(saved->ReadObject("defaultValue", defaultReader));
  const std::unique_ptr<IFunction> defaultCurve(defaultReader.GetObject());
  ASSERT_NE(defaultCurve, nullptr);
  EXPECT_EQ(defaultCurve->Evaluate(7.0f), -1.0f);
}

// The "values" object of a saved state: count slots (records of the constant
// 3, or of the class badType names), slot nullSlot a null record.
class CSlotsWriter : public virtual Serialization::ISerialize
{
public:
  CSlotsWriter(int count, int nullSlot, const char* badType) : m_count(count), m_nullSlot(nullSlot), m_badType(badType) {}
  bool Serialize(Serialization::IWriteDataStream& stream) const override
  {
    stream.WriteInt("valueCount", m_count);
    // At most eight slots are written whatever the count claims. That keeps the INT_MAX case quick
    // and lets a count of 16 announce slots that do not exist; a negative count writes none.
    for (int i = 0; i < m_count && i < 8; ++i)
      stream.WriteObject(("value" + std::to_string(i)).c_str(), CRecord(i == m_nullSlot, m_badType));
    return true;
  }

private:
  // One slot as the typed reader expects it: the null flag, then the class GUID and the content
  // unless it is null. A bad type replaces only the GUID, so the content stays that of a constant.
  struct CRecord : public virtual Serialization::ISerialize
  {
    CRecord(bool null, const char* type) : isNull(null), badType(type) {}
    bool Serialize(Serialization::IWriteDataStream& stream) const override
    {
      stream.WriteBool("isNull", isNull);
      if (!isNull)
      {
        stream.WriteString("type", badType != nullptr ? badType : CConstantFunction::kClassGUID);
        stream.WriteObject("content", CConstantFunction(3.0f));
      }
      return true;
    }
    bool isNull;
    const char* badType;
  };
  int m_count;
  int m_nullSlot;
  const char* m_badType;
};

// A stored slot inside the used part of the ring that holds no curve reads
// as the default curve, never as a null curve.
TEST(CSweptCurvesFunctionTest, EmptySlotsInAStoredRingReadAsTheDefaultCurve)
{
  const std::unique_ptr<CXmlDataObject> saved = Save(*MakeSwept(4));  // copies at 0 and 1, slots 0 and 1
  // Slot 1 holds the newest copy, so nulling it hits a slot in use; slots 2 and 3 get curves too
  // but lie outside the two counted points.
  saved->WriteObject("values", CSlotsWriter(4, 1, nullptr));
  saved->WriteObject("defaultValue", Testing::CRecordWriter(CConstantFunction(-4.0f), false));
  CSweptCurvesFunction read;
  EXPECT_TRUE(read.DeSerialize(*saved));
  EXPECT_EQ(read.Evaluate(0.0f, 1.0f), -4.0f);
  EXPECT_EQ(read.Evaluate(-0.5f, 1.0f), -0.5f);  // between 3 (slot 0) and -4 (slot 1)
  EXPECT_TRUE(read.AddCurve(2.0f, Line()));
  // This is time 1.5, between the empty slot read as -4 and the line, which is 1 at y = 1: (-4 +
  // 1) / 2 = -1.5.
  EXPECT_EQ(read.Evaluate(-0.5f, 1.0f), -1.5f);
}

TEST(CSweptCurvesFunctionTest, DefaultCurveMissingOrUnreadableIsTheConstantZero)
{
  const struct
  {
    const char* name;
    void (*tamper)(CXmlDataObject&);
    bool result;
  } cases[] = {
    {"missing", [](CXmlDataObject& d) { d.RemoveKey("defaultValue"); }, false},
    {"null", [](CXmlDataObject& d) {
       struct SNull : public virtual Serialization::ISerialize
       {
         bool Serialize(Serialization::IWriteDataStream& s) const override { return s.WriteBool("isNull", true); }
       };
       d.WriteObject("defaultValue", SNull());
     }, true},
    {"of a binary class", [](CXmlDataObject& d) {
       d.WriteObject("defaultValue", Testing::CRecordWriter(CSweptCurvesFunction(), false));
     }, false},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<CXmlDataObject> saved = Save(*MakeSwept(4));
    c.tamper(*saved);
    CSweptCurvesFunction read;
    // The object starts with a default other than zero, so that one kept through the read would
    // show as 6.
    read.SetDefaultCurve(CConstantFunction(6.0f));
    EXPECT_EQ(read.DeSerialize(*saved), c.result);
    EXPECT_EQ(read.Evaluate(-5.0f, 2.0f), 0.0f);
    // The copies were still read, the parabola giving 2² = 4. A false result from a bad default
    // curve therefore does not mean that the ring was thrown away.
    EXPECT_EQ(read.Evaluate(0.0f, 2.0f), 4.0f);
  }
}

TEST(CSweptCurvesFunctionTest, StateOfTheWrongShapeIsRejected)
{
  const struct
  {
    const char* name;
    void (*tamper)(CXmlDataObject&);
  } cases[] = {
    {"counts differ", [](CXmlDataObject& d) { d.WriteObject("values", CSlotsWriter(8, -1, nullptr)); }},
    {"ring of one", [](CXmlDataObject& d) {
       // Both counts are 1 and the mask is 1 - 1 = 0, so the sizes agree with one another and it
       // is the size itself that has to be refused.
       struct SOneTime : public virtual Serialization::ISerialize
       {
         bool Serialize(Serialization::IWriteDataStream& s) const override
         {
           return s.WriteInt("timeCount", 1) && s.WriteFloat("time0", 1.0f);
         }
       };
       d.WriteObject("values", CSlotsWriter(1, -1, nullptr));
       d.WriteObject("times", SOneTime());
       d.WriteInt("mask", 0);
     }},
    {"mask differs", [](CXmlDataObject& d) { d.WriteInt("mask", 1); }},
    {"missing slot", [](CXmlDataObject& d) { d.WriteObject("values", CSlotsWriter(16, -1, nullptr)); }},
    {"unknown curve class", [](CXmlDataObject& d) {
       d.WriteObject("values", CSlotsWriter(4, -1, "{00000000-0000-0000-0000-000000000000}"));
     }},
    {"no values", [](CXmlDataObject& d) { d.RemoveKey("values"); }},
    {"huge count", [](CXmlDataObject& d) { d.WriteObject("values", CSlotsWriter(INT_MAX, -1, nullptr)); }},
    {"negative count", [](CXmlDataObject& d) { d.WriteObject("values", CSlotsWriter(-4, -1, nullptr)); }},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<CXmlDataObject> saved = Save(*MakeSwept(4));
    c.tamper(*saved);
    // The target starts with copies and a default curve of -1, so anything that survives the
    // failed read is caught by the zero checks below.
    std::unique_ptr<CSweptCurvesFunction> read = MakeSwept(2);
    EXPECT_FALSE(read->DeSerialize(*saved));
    EXPECT_EQ(read->GetRingSize(), 0);
    EXPECT_EQ(read->GetPointsCount(), 0);
    ExpectZeroEverywhere(*read);
    // A rejected read leaves the function as if never sized: curves are refused until
    // SetCurveCount is called, after which it works as usual.
    EXPECT_FALSE(read->AddCurve(10.0f, Line()));
    read->SetCurveCount(2);
    EXPECT_TRUE(read->AddCurve(10.0f, Line()));
    EXPECT_EQ(read->Evaluate(0.0f, 3.0f), 3.0f);
  }
}

TEST(CSweptCurvesFunctionTest, StoredPositionsAreBroughtInsideTheRing)
{
  const std::unique_ptr<CXmlDataObject> saved = Save(*MakeSwept(4, true));
  // The point count and the index lie far outside a ring of four, and the rate is not a number.
  // None of this makes the read fail; the count comes back as 4, the ring size.
  saved->WriteInt("pointsCount", INT_MAX);
  saved->WriteInt("currentIndex", INT_MAX - 1);
  saved->WriteFloat("pointsPerSecond", std::numeric_limits<float>::quiet_NaN());
  CSweptCurvesFunction read;
  EXPECT_TRUE(read.DeSerialize(*saved));
  EXPECT_EQ(read.GetPointsCount(), 4);
  // Only the lookups themselves matter here: with a corrected position the values are not
  // specified, but no slot outside the ring may be touched.
  for (const float x : {0.0f, -0.5f, -2.0f, -1e30f})
    (void)read.Evaluate(x, 1.0f);
  // Four additions replace all stored slots, whichever one is current, and their times are later
  // than the stored 0, 1 and 3. Looking back 50 from 400 means 350, halfway between 3 and 4.
  for (int i = 1; i <= 4; ++i)
    EXPECT_TRUE(read.AddCurve(100.0f * static_cast<float>(i), CConstantFunction(static_cast<float>(i))));
  EXPECT_EQ(read.Evaluate(-50.0f, 0.0f), 3.5f);
}

} // namespace
} // namespace Tessel::Math
