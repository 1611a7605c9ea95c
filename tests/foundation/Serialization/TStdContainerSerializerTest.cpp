/*
 * A list of named strings is stored as a count followed by one numbered entry per element, and is
 * read back by appending to whatever the target list already holds. The first test pins the XML
 * text and the order of elements. The second feeds handwritten documents with gaps or odd counts
 * to the reader, and checks both its result and which elements reached the list.
 */
#include <list>
#include <string>

#include <gtest/gtest.h>

#include "foundation/Serialization/CStoredCount.h"
#include "foundation/Serialization/CXmlDataObject.h"
#include "foundation/Serialization/TSerializableNamedValue.h"
#include "foundation/Serialization/TStdContainerDeSerializer.h"
#include "foundation/Serialization/TStdContainerSerializer.h"

using namespace Tessel::Serialization;

namespace {

using CStrings = std::list<TSerializableNamedValue<char*>>;

// Flattens a list into one comparable string, such as "kept=0 a=1 " with a trailing space. A null
// value shows as "(null)", so it can't pass for an empty one, which shows as "c= ".
std::string Names(const CStrings& list)
{
  std::string text;
  for (const auto& element : list)
    text += std::string(element.GetName()) + "=" + (element.GetValue() != nullptr ? element.GetValue() : "(null)") + " ";
  return text;
}

TEST(TStdContainerSerializerTest, WritesTheListInOrderAndReadsItBack)
{
  const CStrings stored = {{"b", "2"}, {"a", "1"}, {"c", ""}};
  CXmlDataObject document("Root", 0);
  ASSERT_TRUE(TStdContainerSerializer<CStrings>(&stored, "Text").Serialize(document));
  char* text = nullptr;
  ASSERT_TRUE(document.ToString(text));
  EXPECT_STREQ("<?xml version=\"1.0\" encoding=\"utf-8\" ?><Root><TextCount>3</TextCount>"
               "<Text0><name>b</name><value>2</value></Text0>"
               "<Text1><name>a</name><value>1</value></Text1>"
               "<Text2><name>c</name><value></value></Text2></Root>",
               text);
  delete[] text;

  // The element already present shows whether reading clears the list first; it must stay in front
  // of the three that are read.
  CStrings read = {{"kept", "0"}};
  EXPECT_TRUE(TStdContainerDeSerializer<CStrings>(&read, "Text").DeSerialize(document));
  EXPECT_EQ("kept=0 b=2 a=1 c= ", Names(read)) << "reading appends";
}

TEST(TStdContainerSerializerTest, ReadingStopsAppendingAtTheFirstFailure)
{
  // In the first case L0 is read, L1 is absent and reading ends there, so L2 is not appended
  // although the document has it. Negative counts succeed with nothing appended, even when L0
  // exists, while the two oversized counts fail before anything is appended.
  const struct
  {
    const char* name;
    std::string content;
    bool result;
    const char* names;
  } cases[] = {
    {"second missing",
     "<LCount>3</LCount><L0><name>a</name><value>1</value></L0><L2><name>c</name><value>3</value></L2>", false,
     "kept=0 a=1 "},
    {"no count", "<L0><name>a</name><value>1</value></L0>", false, "kept=0 "},
    {"negative count: an empty list", "<LCount>-1</LCount><L0><name>a</name><value>1</value></L0>", true,
     "kept=0 "},
    {"most negative count", "<LCount>-2147483648</LCount>", true, "kept=0 "},
    {"huge count", "<LCount>2147483647</LCount>", false, "kept=0 "},
    {"count past the limit", "<LCount>" + std::to_string(CStoredCount::kMaxUncounted + 1) + "</LCount>", false,
     "kept=0 "},
  };
  for (const auto& c : cases)
  {
    const std::string xml = "<Root>" + c.content + "</Root>";
    CXmlDataObject document("Root", 0);
    ASSERT_TRUE(document.LoadFromBuffer(xml.data(), static_cast<int>(xml.size())));
    CStrings read = {{"kept", "0"}};
    EXPECT_EQ(c.result, TStdContainerDeSerializer<CStrings>(&read, "L").DeSerialize(document)) << c.name;
    // Checked for failing reads too: elements appended before the failure stay in the list.
    EXPECT_EQ(c.names, Names(read)) << c.name;
  }
}

} // namespace
