/*
 * Exercises the list behind the composition and the n-ary operations, mostly through a sum, and
 * through the composition where the order of entries matters. CLiveFunction counts its living
 * objects, so comparing the count with its value at the start of a test shows whether an entry was
 * deleted, kept or copied. The storage tests share one saved text: one test expects exactly that
 * text from a save, and the next damages it in different ways and expects an empty list after each
 * failed read.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "math/CConstantFunction.h"
#include "math/CFunctionsComposition.h"
#include "math/TFunction.h"
#include "math/TFunctionsOperation.h"
#include "tests/math/CompositionChecks.h"

// The list mechanics shared by the composition and the n-ary operations:
// ownership of the entries, resizing, deep copies and the stored list.

namespace Tessel::Math {
namespace {

using namespace CompositionTesting;

using CAggregate = TNFunctionsAggregate<IFunction>;
using CSum = TFunctionsOperation<&FunctionsLibrary::Sum>;
using CSquare = TFunction<&FunctionsLibrary::Square>;
using CNegate = TFunction<&FunctionsLibrary::Negate>;

// These two are spelled out instead of being taken from the classes, so that a changed GUID breaks
// the comparison with the saved text.
constexpr char kAggregateSquareGUID[] = "{F31A0DDB-1670-420a-AA0B-4AED41271DBC}";
constexpr char kConstantFunctionGUID[] = "{72E2E475-5248-41cb-BBE2-9E1F1E4BAF30}";

// A sum of three stored entries, the second one null: "item1" has no type.
const std::string kStoredSum = std::string("<Root><record><isNull>0</isNull><type>") + CSum::kClassGUID +
                               "</type><content><functions><itemCount>3</itemCount>"
                               "<item0><isNull>0</isNull><type>" +
                               kAggregateSquareGUID +
                               "</type><content /></item0>"
                               "<item1><isNull>1</isNull></item1>"
                               "<item2><isNull>0</isNull><type>" +
                               kConstantFunctionGUID +
                               "</type><content><value>2.5</value></content></item2>"
                               "</functions></content></record></Root>";

TEST(TNFunctionsAggregateTest, SetCountKeepsLeadingEntriesAndDeletesDroppedOnesOnlyWhenOwned)
{
  // Only differences from this number are checked, so objects alive elsewhere do not disturb the
  // test.
  const int before = CLiveFunction::GetLive();
  for (const int owned : {1, 0})
  {
    SCOPED_TRACE(owned);
    // The raw pointers are kept so that the test can compare entries and, in the borrowing round,
    // delete the functions itself.
    CLiveFunction* functions[] = {new CLiveFunction(1.0f), new CLiveFunction(2.0f), new CLiveFunction(3.0f)};
    CSum sum(3, owned);
    for (int i = 0; i < 3; ++i)
      EXPECT_TRUE(sum.SetFunction(i, functions[i]));

    sum.SetCount(1);
    EXPECT_EQ(sum.GetCount(), 1);
    EXPECT_EQ(sum.GetFunction(0), functions[0]);
    // Owning, the list deletes the two entries it drops and one object remains. Borrowing, it only
    // forgets them and all three live on.
    EXPECT_EQ(CLiveFunction::GetLive() - before, owned == 1 ? 1 : 3);

    // Growing again gives null entries, not the places of the dropped ones.
    sum.SetCount(3);
    EXPECT_EQ(sum.GetFunction(1), nullptr);
    EXPECT_EQ(sum.GetFunction(2), nullptr);
    // Only the first entry is left, which adds 1 to its argument: 10 + 1 = 11. The two null
    // entries add nothing.
    EXPECT_EQ(sum.Evaluate(10.0f), 11.0f);

    // A negative count is treated as 0 and empties the list. When owned is 1, this also deletes
    // the last function.
    sum.SetCount(-2);
    EXPECT_EQ(sum.GetCount(), 0);
    // In the borrowing round nobody else deletes these. The list is already empty here, so it
    // holds no pointer to them when it is destroyed.
    if (owned == 0)
      for (CLiveFunction* function : functions)
        delete function;
    EXPECT_EQ(CLiveFunction::GetLive(), before);
  }
}

TEST(TNFunctionsAggregateTest, SetFunctionReplacesWithinTheListOnly)
{
  const int before = CLiveFunction::GetLive();
  {
    CFunctionsComposition composition(2, 1);
    auto* first = new CLiveFunction(1.0f);
    EXPECT_TRUE(composition.SetFunction(0, first));
    // Storing the entry already held keeps it alive.
    EXPECT_TRUE(composition.SetFunction(0, first));
    // Had the second SetFunction deleted the old entry before storing the new one, this would call
    // a deleted object.
    EXPECT_EQ(composition.Evaluate(0.0f), 1.0f);

    // Outside the list nothing changes and the caller keeps its function.
    CLiveFunction outside(5.0f);
    // The function is a local variable, so an owning list that took it in spite of the failure
    // would later delete an object that never came from new.
    EXPECT_FALSE(composition.SetFunction(2, &outside));
    EXPECT_FALSE(composition.SetFunction(-1, &outside));
    EXPECT_EQ(composition.GetCount(), 2);
    EXPECT_EQ(composition.GetFunction(2), nullptr);
    EXPECT_EQ(composition.GetFunction(-1), nullptr);

    EXPECT_TRUE(composition.SetFunction(0, new CLiveFunction(2.0f)));
    // Two are alive: the replacement and the local one.
    EXPECT_EQ(CLiveFunction::GetLive() - before, 2); // the first one went, outside stays
    EXPECT_EQ(composition.Evaluate(0.0f), 2.0f);
  }
  EXPECT_EQ(CLiveFunction::GetLive(), before);
}

TEST(TNFunctionsAggregateTest, CloneIsDeepOwnsItsEntriesAndKeepsNulls)
{
  const int before = CLiveFunction::GetLive();
  CLiveFunction borrowed(4.0f);
  std::unique_ptr<CAggregate> copy;
  {
    // A borrowing source is used on purpose: the copy must own its entries even when the original
    // does not. The source is gone at the end of this block, so the checks below run on the copy
    // alone.
    CFunctionsComposition composition(3, 0);
    composition.SetFunction(0, &borrowed);
    composition.SetFunction(2, &CSquare::GetInstance());
    copy.reset(composition.Clone());
  }
  ASSERT_NE(dynamic_cast<CFunctionsComposition*>(copy.get()), nullptr);
  EXPECT_EQ(copy->GetOwned(), 1);
  ASSERT_EQ(copy->GetCount(), 3);
  EXPECT_NE(copy->GetFunction(0), &borrowed);
  EXPECT_EQ(copy->GetFunction(1), nullptr);
  EXPECT_NE(copy->GetFunction(2), &CSquare::GetInstance());
  // Entries apply from first to last, and the null between them is skipped: 1 + 4 = 5, then 5
  // squared is 25. The reverse order would give 1 + 4 = 5.
  EXPECT_EQ(copy->Evaluate(1.0f), 25.0f);
  // Two are counted, the borrowed function and its copy; the square is of another class and is not
  // counted.
  EXPECT_EQ(CLiveFunction::GetLive() - before, 2);
  copy.reset();
  // The borrowed function and the shared square outlive the copy.
  EXPECT_EQ(CLiveFunction::GetLive() - before, 1);
  EXPECT_EQ(CSquare::GetInstance().Evaluate(3.0f), 9.0f);
}

TEST(TNFunctionsAggregateTest, StoresEveryEntryAsATypedRecordAndReadsThemBackOwned)
{
  // The list must borrow here, since it is given a shared instance and a local variable, neither
  // of which it may delete.
  CSum sum(3, 0);
  sum.SetFunction(0, &CSquare::GetInstance());
  CConstantFunction flat(2.5f);
  sum.SetFunction(2, &flat);
  const std::string saved = Save(&sum);
  EXPECT_EQ(saved, "<?xml version=\"1.0\" encoding=\"utf-8\" ?>" + kStoredSum);

  const auto [ok, loaded] = Load<IFunction>(saved);
  ASSERT_TRUE(ok);
  auto* aggregate = dynamic_cast<CSum*>(loaded.get());
  ASSERT_NE(aggregate, nullptr);
  EXPECT_EQ(aggregate->GetOwned(), 1);
  ASSERT_EQ(aggregate->GetCount(), 3);
  EXPECT_NE(dynamic_cast<const CSquare*>(aggregate->GetFunction(0)), nullptr);
  // Reading creates a fresh square instead of pointing at the shared one, which an owning list
  // would delete.
  EXPECT_NE(aggregate->GetFunction(0), &CSquare::GetInstance());
  EXPECT_EQ(aggregate->GetFunction(1), nullptr);
  // 3 squared plus the flat 2.5 is 11.5; the null entry is passed over.
  EXPECT_EQ(aggregate->Evaluate(3.0f), 11.5f);
}

TEST(TNFunctionsAggregateTest, AFailedReadLeavesTheListEmptyAndKeepsNothingItRead)
{
  struct SCase
  {
    const char* name;
    std::string text;
  };
  // Each text breaks one thing. The failing item is often not the first, so items before it have
  // already been read and must be dropped again. The count of 2000000000 has to end in a failed
  // read like the others, though only three items are stored.
  const SCase cases[] = {
    {"item1 of an unknown class", Replaced(Replaced(kStoredSum, "<isNull>1</isNull>", "<isNull>0</isNull>"),
                                          "</item1>", std::string("<type>") + kUnknownGUID + "</type></item1>")},
    {"item2 of another interface",
     Replaced(kStoredSum, kConstantFunctionGUID, "{8794ACBA-1CC8-4ab8-902F-3A2C352E66CE}")},
    {"item2 without its content", WithoutKey(kStoredSum, "value")},
    {"an item missing", WithoutKey(kStoredSum, "item1")},
    {"no count", WithoutKey(kStoredSum, "itemCount")},
    {"a negative count", Replaced(kStoredSum, "<itemCount>3<", "<itemCount>-1<")},
    {"a count far beyond the items stored", Replaced(kStoredSum, "<itemCount>3<", "<itemCount>2000000000<")},
    {"no list", WithoutKey(kStoredSum, "functions")},
  };
  const int before = CLiveFunction::GetLive();
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    // What an owning list held is deleted; what a borrowing one held is left
    // to its owner.
    CLiveFunction borrowed(1.0f);
    CSum owning(2, 1);
    // Entry 0 stays null, so the failed read has to clear a list with both a null and an owned
    // entry.
    owning.SetFunction(1, new CLiveFunction(1.0f));
    CSum borrowing(1, 0);
    borrowing.SetFunction(0, &borrowed);
    for (CSum* sum : {&owning, &borrowing})
    {
      EXPECT_FALSE(ReadContentInto(*sum, c.text));
      EXPECT_EQ(sum->GetCount(), 0);
      EXPECT_EQ(sum->Evaluate(3.0f), 0.0f);
    }
    // One is left, the local function: the owned one was deleted during the read, and the borrowed
    // one was not touched.
    EXPECT_EQ(CLiveFunction::GetLive() - before, 1);
  }

  // The same texts with the count fixed read: the fixtures differ from a
  // good list only where named.
  CSum sum(5, 0);
  EXPECT_TRUE(ReadContentInto(sum, kStoredSum));
  EXPECT_EQ(sum.GetCount(), 3);
  // Taking away the last item and lowering the count to match makes a valid list of two.
  EXPECT_TRUE(ReadContentInto(sum, Replaced(WithoutKey(kStoredSum, "item2"), "<itemCount>3<", "<itemCount>2<")));
  EXPECT_EQ(sum.GetCount(), 2);
  // With a count of 0 the stored items are not looked at, and the read succeeds with an empty
  // list.
  EXPECT_TRUE(ReadContentInto(sum, Replaced(kStoredSum, "<itemCount>3<", "<itemCount>0<")));
  EXPECT_EQ(sum.GetCount(), 0);
}

TEST(TNFunctionsAggregateTest, WritesEveryItemEvenAfterAFailedWrite)
{
  // A stream that refuses every write but counts them: the count, three
  // items and nothing else.
  class CRefusingStream final : public virtual Serialization::IWriteDataStream
  {
  public:
    bool WriteBool(const char*, const bool&) override { return Refuse(); }
    bool WriteInt(const char*, const int&) override { return Refuse(); }
    bool WriteFloat(const char*, const float&) override { return Refuse(); }
    bool WriteDouble(const char*, const double&) override { return Refuse(); }
    bool WriteString(const char*, const char*) override { return Refuse(); }
    bool WriteData(const char*, const unsigned char*, int) override { return Refuse(); }
    // The key is noted before the object writes itself, so nested keys appear in the order of the
    // calls. Reporting failure only afterwards lets the whole attempt be recorded.
    bool WriteObject(const char* key, const Serialization::ISerialize& object) override
    {
      keys += key;
      keys += ' ';
      object.Serialize(*this);
      return false;
    }
    std::string keys;

  private:
    // Notes that a value was attempted but not its key, which keeps the expected text short.
    bool Refuse()
    {
      keys += "value ";
      return false;
    }
  } stream;
  CSum sum(3, 0);
  sum.SetFunction(0, &CNegate::GetInstance());
  EXPECT_FALSE(sum.Serialize(stream));
  // The first "value" after "functions" is the count. Each item then tries a single value and
  // gives up when it is refused, even item0, which is not null; the list still goes on to the next
  // item.
  EXPECT_EQ(stream.keys, "functions value item0 value item1 value item2 value ");
}

} // namespace
} // namespace Tessel::Math
