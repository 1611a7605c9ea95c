/*
 * Checks how a set of named attributes is stored as a count followed by one object per name and
 * value, and what a set holds after complete, damaged or refused input is read. Pairs turns a set
 * into a map, so two sets compare without regard to their order. ToXml and FromXml pass a set
 * through an XML document under the key "a", and Set builds the text of such a document by hand.
 * Writing is thus checked against whole documents and reading against whole maps.
 */
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "foundation/Containers/CNamedAttributes.h"
#include "foundation/Serialization/CMemDataObject.h"
#include "foundation/Serialization/CNamedAttributesDeSerializer.h"
#include "foundation/Serialization/CNamedAttributesSerializer.h"
#include "foundation/Serialization/CSerializableNamedAttributes.h"
#include "foundation/Serialization/CStoredCount.h"
#include "foundation/Serialization/CXmlDataObject.h"

using namespace Tessel::Serialization;
using Tessel::Containers::CNamedAttributes;
using Tessel::Containers::TIConstValueIterator;

namespace {

using CPairs = std::map<std::string, std::string>;

// Steps the name and value iterators together and tests only the names for the end, so it relies
// on both running in the same order and having the same length. Should a name come twice, emplace
// keeps its first value.
CPairs Pairs(const CNamedAttributes& attributes)
{
  const std::unique_ptr<TIConstValueIterator<const char*>> names(attributes.GetNameIterator());
  const std::unique_ptr<TIConstValueIterator<const char*>> values(attributes.GetValueIterator());
  CPairs pairs;
  for (names->GoToFirst(), values->GoToFirst(); !names->IsAtEnd(); names->GoToNext(), values->GoToNext())
    pairs.emplace(names->GetValue(), values->GetValue());
  return pairs;
}

std::string ToXml(const CNamedAttributes& attributes)
{
  CXmlDataObject document("Root", 0);
  EXPECT_TRUE(document.WriteObject("a", CNamedAttributesSerializer(&attributes)));
  char* text = nullptr;
  EXPECT_TRUE(document.ToString(text));
  // ToString hands over an array that the caller frees with delete[], so the text is copied first.
  const std::string result = text;
  delete[] text;
  return result;
}

// Returns what the attribute reader reports. A document that does not parse is a test failure of
// its own, so false means that the pairs were not all read.
bool FromXml(const std::string& xml, CNamedAttributes& attributes)
{
  CXmlDataObject document("Root", 0);
  EXPECT_TRUE(document.LoadFromBuffer(xml.data(), static_cast<int>(xml.size()))) << xml;
  CNamedAttributesDeSerializer reader(&attributes);
  return document.ReadObject("a", reader);
}

std::string Set(const std::string& content)
{
  return "<?xml version=\"1.0\" encoding=\"utf-8\" ?><Root><a>" + content + "</a></Root>";
}

TEST(CNamedAttributesSerializerTest, StoresCountAndOnePairObjectPerAttribute)
{
  CNamedAttributes attributes;
  EXPECT_EQ(Set("<count>0</count>"), ToXml(attributes));
  attributes.SetValue("width", "12");
  // Pair keys are "0", "1" ...: the XML object escapes them into names.
  EXPECT_EQ(Set("<count>1</count><_.0><name>width</name><value>12</value></_.0>"), ToXml(attributes));
}

TEST(CNamedAttributesSerializerTest, RoundTripsThroughXmlAndMemory)
{
  CNamedAttributes stored;
  stored.SetValue("width", "12");
  stored.SetValue("empty", "");
  stored.SetValue("text", " a <b> & \"c\"\n");
  stored.SetValue("ü", "ß");

  CNamedAttributes fromXml;
  // Must be gone after the read: a successful read replaces the old contents and does not merge
  // with them.
  fromXml.SetValue("stale", "x");
  EXPECT_TRUE(FromXml(ToXml(stored), fromXml));
  EXPECT_EQ(Pairs(stored), Pairs(fromXml));

  CSerializableNamedAttributes serializable;
  serializable.GetAttributes().CopyValues(stored);
  CMemDataObject memory;
  memory.WriteObject("a", serializable);
  CSerializableNamedAttributes fromMemory;
  EXPECT_TRUE(memory.ReadObject("a", fromMemory));
  EXPECT_EQ(Pairs(stored), Pairs(fromMemory.GetAttributes()));

  CNamedAttributes empty;
  // fromXml still holds the pairs read above, so a stored count of zero has to empty it.
  EXPECT_TRUE(FromXml(ToXml(empty), fromXml));
  EXPECT_EQ(CPairs{}, Pairs(fromXml));
}

TEST(CNamedAttributesSerializerTest, ReadingKeepsOnlyThePairsItCouldRead)
{
  // Stored pair 0. With a count of 2 the reader also needs "_.1"; where that is absent or
  // incomplete the result is false, yet a=1 stays in the set.
  const std::string good = "<_.0><name>a</name><value>1</value></_.0>";
  const struct
  {
    const char* name;
    std::string content;
    bool result;
    CPairs pairs;
  } cases[] = {
    {"no count", good, true, {}},
    {"count of zero", "<count>0</count>" + good, true, {}},
    {"second pair missing", "<count>2</count>" + good, false, {{"a", "1"}}},
    {"value missing", "<count>2</count>" + good + "<_.1><name>b</name></_.1>", false, {{"a", "1"}}},
    {"name missing", "<count>2</count>" + good + "<_.1><value>2</value></_.1>", false, {{"a", "1"}}},
    {"empty name", "<count>2</count>" + good + "<_.1><name></name><value>2</value></_.1>", false, {{"a", "1"}}},
    {"pair not an object", "<count>2</count>" + good + "<_.1>b</_.1>", false, {{"a", "1"}}},
  };
  for (const auto& c : cases)
  {
    CNamedAttributes attributes;
    attributes.SetValue("stale", "x");
    EXPECT_EQ(c.result, FromXml(Set(c.content), attributes)) << c.name;
    EXPECT_EQ(c.pairs, Pairs(attributes)) << c.name;
  }
}

TEST(CNamedAttributesSerializerTest, HostileCountsLeaveTheSetUntouched)
{
  // In contrast to a broken pair, which still clears the old entries, a refused count fails before
  // the set is changed: "kept" survives and the valid pair behind the count is not taken.
  const std::string counts[] = {"-1", "2147483647", std::to_string(CStoredCount::kMaxUncounted + 1)};
  for (const std::string& count : counts)
  {
    CNamedAttributes attributes;
    attributes.SetValue("kept", "1");
    EXPECT_FALSE(FromXml(Set("<count>" + count + "</count><_.0><name>a</name><value>1</value></_.0>"), attributes))
      << count;
    EXPECT_EQ((CPairs{{"kept", "1"}}), Pairs(attributes)) << count;
  }
}

} // namespace
