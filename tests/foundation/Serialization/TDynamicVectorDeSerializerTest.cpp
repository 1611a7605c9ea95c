/*
 * Checks how a dynamic vector is filled from a stored count and numbered elements whose keys share
 * a prefix, such as XCount, X0 and X1. The table test wraps each XML fragment in a root element,
 * reads it into a vector that already holds two values, and compares both the result and what the
 * vector holds afterwards. The other test sends named objects through an in-memory stream, then
 * raises the stored count and reads again.
 */
#include <string>

#include <gtest/gtest.h>

#include "foundation/Core/TDynamicVector.h"
#include "foundation/Serialization/CMemDataObject.h"
#include "foundation/Serialization/CStoredCount.h"
#include "foundation/Serialization/CXmlDataObject.h"
#include "foundation/Serialization/TDynamicVectorDeSerializer.h"
#include "foundation/Serialization/TSerializableNamedValue.h"
#include "foundation/Serialization/TVectorSerializer.h"

using namespace Tessel::Serialization;
using Tessel::Core::TDynamicVector;

namespace {

using CFloats = TDynamicVector<float>;

std::string Values(const CFloats& vector)
{
  // Each element is cut to an int and followed by a space, so 1 and 2 give "1 2 " and an empty
  // vector gives "". Fractions are lost, so the cases use whole numbers.
  std::string text;
  for (int i = 0; i < vector.GetCount(); ++i)
    text += std::to_string(static_cast<int>(vector[i])) + " ";
  return text;
}

bool Read(const std::string& content, CFloats& vector)
{
  const std::string xml = "<Root>" + content + "</Root>";
  CXmlDataObject document("Root", 0);
  EXPECT_TRUE(document.LoadFromBuffer(xml.data(), static_cast<int>(xml.size()))) << xml;
  return TDynamicVectorDeSerializer<CFloats>(&vector, "X").DeSerialize(document);
}

TEST(TDynamicVectorDeSerializerTest, SizesTheVectorByTheStoredCount)
{
  const struct
  {
    const char* name;
    std::string content;
    bool result;
    const char* values;
  } cases[] = {
    {"all elements", "<XCount>3</XCount><X0>1</X0><X1>2</X1><X2>3</X2>", true, "1 2 3 "},
    {"fewer", "<XCount>1</XCount><X0>1</X0><X1>2</X1>", true, "1 "},
    {"none", "<XCount>0</XCount>", true, ""},
    {"an element missing", "<XCount>2</XCount><X0>1</X0>", false, "1 8 "},
    {"no count", "<X0>1</X0>", false, "7 8 "},
    {"negative count", "<XCount>-1</XCount><X0>1</X0>", false, "7 8 "},
    {"huge count", "<XCount>2147483647</XCount><X0>1</X0>", false, "7 8 "},
    {"count past the limit", "<XCount>" + std::to_string(CStoredCount::kMaxUncounted + 1) + "</XCount>", false,
     "7 8 "},
  };
  for (const auto& c : cases)
  {
    // The preset 7 and 8 show how far a failed read got. A refused count leaves "7 8 ", while a
    // count of 2 with only X0 present gives "1 8 ", because X0 is stored before X1 fails.
    CFloats vector;
    vector.SetSize(2, true);
    vector[0] = 7.0f;
    vector[1] = 8.0f;
    EXPECT_EQ(c.result, Read(c.content, vector)) << c.name;
    EXPECT_EQ(c.values, Values(vector)) << c.name;
  }
}

TEST(TDynamicVectorDeSerializerTest, ObjectVectorsRoundTrip)
{
  using CNamedFloats = TDynamicVector<TSerializableNamedValue<float>>;
  CNamedFloats stored;
  stored.SetSize(2, true);
  stored[0] = TSerializableNamedValue<float>("a", 0.5f);
  stored[1] = TSerializableNamedValue<float>("b", -2.0f);
  CMemDataObject memory;
  ASSERT_TRUE(TVectorSerializer<CNamedFloats>(&stored, "P").Serialize(memory));

  CNamedFloats read;
  ASSERT_TRUE(TDynamicVectorDeSerializer<CNamedFloats>(&read, "P").DeSerialize(memory));
  ASSERT_EQ(2, read.GetCount());
  EXPECT_STREQ("b", read[1].GetName());
  EXPECT_EQ(-2.0f, read[1].GetValue());

  // An in-memory stream cannot back more items than it holds values.
  memory.WriteInt("PCount", 6);
  EXPECT_FALSE(TDynamicVectorDeSerializer<CNamedFloats>(&read, "P").DeSerialize(memory));
  // The refused count leaves the two elements of the earlier read in place.
  EXPECT_EQ(2, read.GetCount());
}

} // namespace
