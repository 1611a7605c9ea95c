/*
 * Checks a buffer that holds one value of one kind at a time: its typed getters and comparisons,
 * and its stored form in XML and in memory. ToXml and FromXml write and read the buffer as element
 * "b" under "Root", and Document builds the same frame by hand, so stored text can be compared
 * whole or fed in with chosen content. KindCases pairs a setter with a check, and the round-trip
 * test runs each pair through both kinds of storage.
 */
#include <cfloat>
#include <climits>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/Runtime/CObjectsFactory.h"
#include "foundation/Serialization/CDataBuffer.h"
#include "foundation/Serialization/CMemDataObject.h"
#include "foundation/Serialization/CXmlDataObject.h"

using namespace Tessel::Serialization;

namespace {

// Two named ints that can be stored and read back.
struct SPoint : public ISerializable
{
  int x = 0;
  int y = 0;
  bool Serialize(IWriteDataStream& stream) const override
  {
    // The first failure ends the sequence, so y is not written when x could not be.
    return stream.WriteInt("x", x) && stream.WriteInt("y", y);
  }
  bool DeSerialize(const IReadDataStream& stream) override
  {
    return stream.ReadInt("x", x) && stream.ReadInt("y", y);
  }
};

std::string ToXml(const ISerialize& object)
{
  CXmlDataObject document("Root", 0);
  EXPECT_TRUE(document.WriteObject("b", object));
  char* text = nullptr;
  EXPECT_TRUE(document.ToString(text));
  const std::string result = text;
  // ToString hands over an array that the caller must free, hence the copy into result first.
  delete[] text;
  return result;
}

bool FromXml(const std::string& xml, IDeSerialize& object)
{
  CXmlDataObject document("Root", 0);
  // The load is expected to succeed even where the value inside is malformed, so a false result
  // comes from reading the object and not from broken XML.
  EXPECT_TRUE(document.LoadFromBuffer(xml.data(), static_cast<int>(xml.size()))) << xml;
  return document.ReadObject("b", object);
}

// Compared character for character as part of the whole document, so a change in the writer's
// spacing or quotes fails the tests that use it.
constexpr char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>";

std::string Document(const std::string& content)
{
  return kDeclaration + std::string("<Root><b>") + content + "</b></Root>";
}

TEST(CDataBufferTest, NewBufferStoresAnEmptyValueOfKindMinusOne)
{
  EXPECT_EQ(Document("<type>-1</type><value></value>"), ToXml(CDataBuffer()));
}

TEST(CDataBufferTest, GettersAndComparisonsMatchOnlyTheHeldKind)
{
  CDataBuffer buffer;
  ASSERT_TRUE(buffer.SetInt(5));
  int i = 0;
  // The outputs start at values that the held 5 would not produce, so the checks below notice a
  // getter that writes although it returns false.
  float f = -1.0f;
  double d = -1.0;
  bool b = false;
  char* s = nullptr;
  unsigned char* data = nullptr;
  int size = -1;
  SPoint point;
  EXPECT_TRUE(buffer.GetInt(i));
  EXPECT_EQ(5, i);
  EXPECT_FALSE(buffer.GetFloat(f));
  EXPECT_FALSE(buffer.GetDouble(d));
  EXPECT_FALSE(buffer.GetBool(b));
  EXPECT_FALSE(buffer.GetString(s));
  EXPECT_FALSE(buffer.GetData(data, size));
  EXPECT_FALSE(buffer.GetObject(point));
  EXPECT_EQ(-1.0f, f);
  EXPECT_EQ(-1.0, d);
  EXPECT_FALSE(b);
  EXPECT_EQ(nullptr, s);
  EXPECT_EQ(-1, size);

  EXPECT_TRUE(buffer.IsEqual(5));
  EXPECT_FALSE(buffer.IsEqual(6));
  EXPECT_FALSE(buffer.IsEqual(5.0f));
  EXPECT_FALSE(buffer.IsEqual(5.0));
  // This text is the bytes 05 00, which is also how the int 5 begins in memory on a little-endian
  // machine; the kind has to decide, not the bytes.
  EXPECT_FALSE(buffer.IsEqual("\x05")) << "only a held string is compared as text";
  const unsigned char bytes[] = {5, 0, 0, 0};
  EXPECT_TRUE(buffer.IsEqual(bytes, 4)) << "the data form compares the raw bytes";
  // The first three bytes match, so only the differing size makes this false.
  EXPECT_FALSE(buffer.IsEqual(bytes, 3));
}

TEST(CDataBufferTest, NullAndEmptyStringsAndData)
{
  CDataBuffer buffer;
  ASSERT_TRUE(buffer.SetString(nullptr));
  // Starts non-null so that the null below must have been written by GetString. It points to a
  // literal and must not be freed.
  char* text = const_cast<char*>("untouched");
  EXPECT_TRUE(buffer.GetString(text));
  EXPECT_EQ(nullptr, text);
  // The cast picks the text overload. A null string and an empty one are different values, and the
  // checks below test this in both directions.
  EXPECT_TRUE(buffer.IsEqual(static_cast<const char*>(nullptr)));
  EXPECT_FALSE(buffer.IsEqual(""));

  ASSERT_TRUE(buffer.SetString(""));
  EXPECT_TRUE(buffer.GetString(text));
  ASSERT_NE(nullptr, text);
  EXPECT_EQ(0, text[0]);
  // An empty string comes back as an array holding just its zero, which the caller owns like any
  // other text.
  delete[] text;
  EXPECT_TRUE(buffer.IsEqual(""));
  EXPECT_FALSE(buffer.IsEqual(static_cast<const char*>(nullptr)));

  ASSERT_TRUE(buffer.SetData(nullptr, 0));
  // Any non-null address will do here; it is never read, and GetData has to replace it with null.
  unsigned char* data = reinterpret_cast<unsigned char*>(&text);
  int size = -1;
  EXPECT_TRUE(buffer.GetData(data, size));
  EXPECT_EQ(nullptr, data);
  EXPECT_EQ(0, size);

  EXPECT_FALSE(buffer.SetData(nullptr, 3));
  EXPECT_FALSE(buffer.SetData(reinterpret_cast<const unsigned char*>("abc"), -1));
  // Still succeeds because the empty data set above is held: neither the null pointer with size 3
  // nor the negative size replaced it.
  EXPECT_TRUE(buffer.GetData(data, size)) << "a refused value leaves the held one";
}

TEST(CDataBufferTest, HeldObjectIsASnapshot)
{
  SPoint point;
  point.x = 3;
  point.y = -4;
  CDataBuffer buffer;
  ASSERT_TRUE(buffer.SetObject(point));
  // Changed after SetObject, so a buffer that kept a reference to the point would give back 100
  // instead of 3.
  point.x = 100;

  SPoint read;
  EXPECT_TRUE(buffer.GetObject(read));
  EXPECT_EQ(3, read.x);
  EXPECT_EQ(-4, read.y);
}

// One value of each kind, as a setter and a check of what a buffer holds.
struct SKindCase
{
  const char* name;
  // The setter's own result is dropped; a value that was not taken shows up when holds is asked
  // right after it.
  std::function<void(CDataBuffer&)> set;
  std::function<bool(const CDataBuffer&)> holds;
};

std::vector<SKindCase> KindCases()
{
  // Static, so the lambdas can use it without a capture and after this function has returned. The
  // values include a zero, bytes from 0x80 up and markup characters, which would suffer if the
  // data were handled as text.
  static const unsigned char bytes[] = {0, 1, 0x7F, 0x80, 0xFF, '<', '&'};
  return {
    {"true", [](CDataBuffer& b) { b.SetBool(true); }, [](const CDataBuffer& b) { return b.IsEqual(true); }},
    {"false", [](CDataBuffer& b) { b.SetBool(false); }, [](const CDataBuffer& b) { return b.IsEqual(false); }},
    {"int", [](CDataBuffer& b) { b.SetInt(INT_MIN); }, [](const CDataBuffer& b) { return b.IsEqual(INT_MIN); }},
    {"float", [](CDataBuffer& b) { b.SetFloat(0.1f); }, [](const CDataBuffer& b) { return b.IsEqual(0.1f); }},
    {"float min", [](CDataBuffer& b) { b.SetFloat(FLT_TRUE_MIN); },
     [](const CDataBuffer& b) { return b.IsEqual(FLT_TRUE_MIN); }},
    {"double", [](CDataBuffer& b) { b.SetDouble(-0.1); }, [](const CDataBuffer& b) { return b.IsEqual(-0.1); }},
    {"string", [](CDataBuffer& b) { b.SetString("  two\nlines <&> ü "); },
     [](const CDataBuffer& b) { return b.IsEqual("  two\nlines <&> ü "); }},
    {"empty string", [](CDataBuffer& b) { b.SetString(""); }, [](const CDataBuffer& b) { return b.IsEqual(""); }},
    {"null string", [](CDataBuffer& b) { b.SetString(nullptr); },
     [](const CDataBuffer& b) {
       // Null is also the starting value, so the result of GetString is what shows that a string
       // is held at all.
       char* text = nullptr;
       return b.GetString(text) && text == nullptr;
     }},
    {"data", [](CDataBuffer& b) { b.SetData(bytes, sizeof bytes); },
     [](const CDataBuffer& b) { return b.IsEqual(bytes, sizeof bytes); }},
    {"empty data", [](CDataBuffer& b) { b.SetData(nullptr, 0); },
     [](const CDataBuffer& b) {
       unsigned char* data = nullptr;
       // Starts at -1, so the size of 0 has to come from the buffer.
       int size = -1;
       return b.GetData(data, size) && data == nullptr && size == 0;
     }},
    {"object",
     [](CDataBuffer& b) {
       SPoint point;
       point.x = 7;
       point.y = 8;
       b.SetObject(point);
     },
     [](const CDataBuffer& b) {
       // A new point is 0, 0, so 7 and 8 can only come from the stored object.
       SPoint point;
       return b.GetObject(point) && point.x == 7 && point.y == 8;
     }},
  };
}

TEST(CDataBufferTest, EveryKindRoundTripsThroughXmlAndMemory)
{
  for (const SKindCase& c : KindCases())
  {
    CDataBuffer stored;
    c.set(stored);
    // Checked before anything is stored, so that a later failure points to the storage and not to
    // the setter.
    ASSERT_TRUE(c.holds(stored)) << c.name;

    CDataBuffer fromXml;
    EXPECT_TRUE(FromXml(ToXml(stored), fromXml)) << c.name;
    EXPECT_TRUE(c.holds(fromXml)) << c.name;

    // The same value again without any text in between, which separates a fault of the buffer from
    // one of the XML form.
    CMemDataObject memory;
    ASSERT_TRUE(memory.WriteObject("b", stored));
    CDataBuffer fromMemory;
    EXPECT_TRUE(memory.ReadObject("b", fromMemory)) << c.name;
    EXPECT_TRUE(c.holds(fromMemory)) << c.name;
  }
}

TEST(CDataBufferTest, StoredNumbersAreTheirRawBytes)
{
  CDataBuffer buffer;
  buffer.SetInt(5);
  // The int 5 is stored as its four bytes 05 00 00 00, little-endian, and these are then written
  // in Base64.
  EXPECT_EQ(Document("<type>2</type><value>BQAAAA==</value>"), ToXml(buffer));
  buffer.SetBool(true);
  EXPECT_EQ(Document("<type>1</type><value>AQ==</value>"), ToXml(buffer));
  buffer.SetString("hi");
  // The terminating zero is stored too: 'h', 'i' and 0 are three bytes, which fill one Base64
  // group without padding.
  EXPECT_EQ(Document("<type>5</type><value>aGkA</value>"), ToXml(buffer));
}

// Stored values that do not fit their kind: each is refused and leaves an
// empty buffer, whatever it held before.
TEST(CDataBufferTest, HostileStoredValuesAreRefused)
{
  const struct
  {
    // Rows with a fixed-size kind give too few or too many bytes. A string must have its one zero
    // at the very end, so both a missing and an early zero are refused. The remaining rows have
    // undecodable text, a kind outside the known range, or a missing element.
    const char* name;
    const char* content;
  } cases[] = {
    {"int of 3 bytes", "<type>2</type><value>AAAA</value>"},
    {"int of 5 bytes", "<type>2</type><value>AAAAAAA=</value>"},
    {"float of no bytes", "<type>3</type><value></value>"},
    {"double of 4 bytes", "<type>4</type><value>AAAAAA==</value>"},
    {"bool of 2 bytes", "<type>1</type><value>AQE=</value>"},
    {"string without its zero", "<type>5</type><value>YWJj</value>"},
    {"string with an early zero", "<type>5</type><value>YQBiAA==</value>"},
    {"int of bad base64", "<type>2</type><value>@@@@@@@@</value>"},
    {"unknown kind", "<type>7</type><value>AA==</value>"},
    {"negative kind", "<type>-2</type><value></value>"},
    {"missing type", "<value>BQAAAA==</value>"},
    {"missing value", "<type>2</type>"},
    {"object kind over no object", "<type>0</type>"},
  };
  for (const auto& c : cases)
  {
    CDataBuffer buffer;
    // Gives the buffer a value beforehand, so the check below shows that a failed read clears it
    // rather than keeping 42.
    buffer.SetInt(42);
    EXPECT_FALSE(FromXml(Document(c.content), buffer)) << c.name;
    EXPECT_EQ(Document("<type>-1</type><value></value>"), ToXml(buffer)) << c.name;
  }
}

TEST(CDataBufferTest, StoredBoolByteOtherThanOneReadsAsTrue)
{
  CDataBuffer buffer;
  // The stored byte is 2, which must come out as a proper true.
  ASSERT_TRUE(FromXml(Document("<type>1</type><value>Ag==</value>"), buffer));
  bool value = false;
  EXPECT_TRUE(buffer.GetBool(value));
  EXPECT_TRUE(value);
}

TEST(CDataBufferTest, RegisteredAsItselfOnly)
{
  // The void* was made for the class itself, so CDataBuffer is the type to cast it back to.
  std::unique_ptr<CDataBuffer> created(
    static_cast<CDataBuffer*>(Tessel::Runtime::CreateObject(CDataBuffer::kClassGUID, CDataBuffer::kClassGUID)));
  ASSERT_NE(nullptr, created);
  EXPECT_STREQ("{E39EF26D-BED5-40a7-8E3F-F563B4FC5CCE}", created->GetClassGUID());
  EXPECT_EQ(Document("<type>-1</type><value></value>"), ToXml(*created));
  // The class is filed under its own GUID only, so asking for it under another identifier finds no
  // factory.
  EXPECT_EQ(nullptr, Tessel::Runtime::CreateObject(CDataBuffer::kClassGUID, "{EC7456EE-AA8C-421c-B49E-3E5CA6519665}"));
}

} // namespace
