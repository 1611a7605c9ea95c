/*
 * Checks how an incremental data buffer compares, hands out and refuses values. A table drives the
 * equality test: one function fills a fresh buffer, a second asks it about a value, and the answer
 * is matched with the expected one. The getter test takes a single buffer through several kinds in
 * turn, so each write must replace the kind held before. The last test shows that a refused write
 * leaves the earlier value in place.
 */
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/Serialization/CDataBuffer.h"
#include "foundation/Serialization/CIncrementalDataBuffer.h"

using namespace Tessel::Serialization;

namespace {

using CSet = std::function<bool(CIncrementalDataBuffer&)>;
using CEqual = std::function<bool(const CIncrementalDataBuffer&)>;

// Same length as kOtherBytes and different only in the last byte, so a comparison of sizes or of
// the first bytes alone would wrongly call the two equal.
const unsigned char kBytes[] = {1, 2, 3};
const unsigned char kOtherBytes[] = {1, 2, 4};
// The bytes of "abc" with the closing zero, so the cases that set a string against data differ in
// kind and not in content.
const unsigned char kStringBytes[] = {'a', 'b', 'c', 0};
// Gives a pointer that is not null to pass with a size of 0. An array needs at least one element,
// so the byte itself is never meant to be compared.
const unsigned char kNoBytes[1] = {0};

// One row of the equality table: held fills the buffer, given asks it about a value, and equal is
// the answer expected. The name is printed when a check fails, since the loop gives all rows the
// same source line.
struct SEqualCase
{
  const char* name;
  CSet held;
  CEqual given;
  bool equal;
};

} // namespace

// Equality decides whether a written value may share the previous snapshot's
// record, so it must hold only when the shared value reads back exactly as
// the one given: same kind, same bytes.
TEST(CIncrementalDataBufferTest, EqualOnlyForTheSameKindAndBytes)
{
  // A NaN is unequal to itself under ==, so the "same NaN" row can only hold when bytes are
  // compared. The "minus zero" row is the reverse: 0.0 == -0.0 is true, but the sign bit differs
  // and the answer must be false.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const SEqualCase cases[] = {
    {"same bool", [](auto& b) { return b.SetBool(true); }, [](auto& b) { return b.IsEqual(true); }, true},
    {"other bool", [](auto& b) { return b.SetBool(true); }, [](auto& b) { return b.IsEqual(false); }, false},
    {"bool as int", [](auto& b) { return b.SetBool(true); }, [](auto& b) { return b.IsEqual(1); }, false},
    {"same int", [](auto& b) { return b.SetInt(-5); }, [](auto& b) { return b.IsEqual(-5); }, true},
    {"other int", [](auto& b) { return b.SetInt(-5); }, [](auto& b) { return b.IsEqual(5); }, false},
    {"same float", [](auto& b) { return b.SetFloat(0.1f); }, [](auto& b) { return b.IsEqual(0.1f); }, true},
    {"float as double", [](auto& b) { return b.SetFloat(1.0f); }, [](auto& b) { return b.IsEqual(1.0); }, false},
    {"double as float", [](auto& b) { return b.SetDouble(1.0); }, [](auto& b) { return b.IsEqual(1.0f); }, false},
    {"minus zero", [](auto& b) { return b.SetDouble(0.0); }, [](auto& b) { return b.IsEqual(-0.0); }, false},
    {"same NaN", [nan](auto& b) { return b.SetFloat(nan); }, [nan](auto& b) { return b.IsEqual(nan); }, true},
    {"same string", [](auto& b) { return b.SetString("abc"); },
     [](auto& b) { return b.IsEqual(std::string("abc").c_str()); }, true},
    {"other string", [](auto& b) { return b.SetString("abc"); }, [](auto& b) { return b.IsEqual("abd"); }, false},
    {"empty and null string", [](auto& b) { return b.SetString(""); },
     [](auto& b) { return b.IsEqual(static_cast<const char*>(nullptr)); }, false},
    {"null and empty string", [](auto& b) { return b.SetString(nullptr); }, [](auto& b) { return b.IsEqual(""); },
     false},
    {"null strings", [](auto& b) { return b.SetString(nullptr); },
     [](auto& b) { return b.IsEqual(static_cast<const char*>(nullptr)); }, true},
    {"string as its bytes", [](auto& b) { return b.SetString("abc"); },
     [](auto& b) { return b.IsEqual(kStringBytes, 4); }, false},
    {"bytes as a string", [](auto& b) { return b.SetData(kStringBytes, 4); }, [](auto& b) { return b.IsEqual("abc"); },
     false},
    {"same data", [](auto& b) { return b.SetData(kBytes, 3); },
     [](auto& b) { return b.IsEqual(std::vector<unsigned char>{1, 2, 3}.data(), 3); }, true},
    {"other data", [](auto& b) { return b.SetData(kBytes, 3); }, [](auto& b) { return b.IsEqual(kOtherBytes, 3); },
     false},
    {"shorter data", [](auto& b) { return b.SetData(kBytes, 3); }, [](auto& b) { return b.IsEqual(kBytes, 2); },
     false},
    {"empty data by null", [](auto& b) { return b.SetData(nullptr, 0); },
     [](auto& b) { return b.IsEqual(static_cast<const unsigned char*>(nullptr), 0); }, true},
    {"empty data by pointer", [](auto& b) { return b.SetData(nullptr, 0); },
     [](auto& b) { return b.IsEqual(kNoBytes, 0); }, false},
    {"null string as empty data", [](auto& b) { return b.SetString(nullptr); },
     [](auto& b) { return b.IsEqual(static_cast<const unsigned char*>(nullptr), 0); }, false},
    {"empty data as null string", [](auto& b) { return b.SetData(nullptr, 0); },
     [](auto& b) { return b.IsEqual(static_cast<const char*>(nullptr)); }, false},
    {"nothing held", [](auto&) { return true; },
     [](auto& b) { return b.IsEqual(static_cast<const char*>(nullptr)); }, false},
  };
  for (const SEqualCase& c : cases)
  {
    // A new buffer for each row keeps the kinds apart; the "nothing held" row depends on it, as
    // its held function writes nothing.
    CIncrementalDataBuffer buffer;
    ASSERT_TRUE(c.held(buffer)) << c.name;
    EXPECT_EQ(c.equal, c.given(buffer)) << c.name;
  }
}

TEST(CIncrementalDataBufferTest, GettersAnswerOnlyForTheirOwnKind)
{
  CIncrementalDataBuffer buffer;
  // The odd starting values 7 and 7.0 show further down that a refused getter does not touch its
  // output.
  int i = 7;
  EXPECT_FALSE(buffer.GetInt(i)) << "nothing held";
  ASSERT_TRUE(buffer.SetFloat(2.5f));
  EXPECT_FALSE(buffer.GetInt(i));
  double d = 7.0;
  EXPECT_FALSE(buffer.GetDouble(d));
  EXPECT_EQ(7, i);
  EXPECT_EQ(7.0, d);
  float f = 0.0f;
  EXPECT_TRUE(buffer.GetFloat(f));
  EXPECT_EQ(2.5f, f);

  // Replaces the float held so far with a string, without any clearing in between.
  ASSERT_TRUE(buffer.SetString(""));
  char* text = nullptr;
  ASSERT_TRUE(buffer.GetString(text));
  ASSERT_NE(nullptr, text) << "the empty string is a block holding its zero";
  EXPECT_STREQ("", text);
  // GetString hands out a block that the caller owns and must release with delete[].
  delete[] text;

  ASSERT_TRUE(buffer.SetData(nullptr, 0));
  unsigned char* data = nullptr;
  // Starts at 5 so that the 0 expected below must have been written by GetData.
  int size = 5;
  ASSERT_TRUE(buffer.GetData(data, size));
  EXPECT_EQ(nullptr, data);
  EXPECT_EQ(0, size);
  // The kind is still data although there is no pointer and no size, which keeps empty data apart
  // from a buffer holding nothing.
  EXPECT_EQ(CDataBuffer::kData, buffer.GetKind());
}

TEST(CIncrementalDataBufferTest, RefusesBytesItCannotHoldAndKeepsItsValue)
{
  CIncrementalDataBuffer buffer;
  ASSERT_TRUE(buffer.SetData(kBytes, 3));
  // A null pointer is accepted only together with size 0, as in the test above; with size 4 there
  // would be nothing to copy from.
  EXPECT_FALSE(buffer.SetData(nullptr, 4));
  EXPECT_FALSE(buffer.SetData(kBytes, -1));
  EXPECT_TRUE(buffer.IsEqual(kBytes, 3));
}
