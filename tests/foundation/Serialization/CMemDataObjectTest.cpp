/*
 * Checks an in-memory object that stores values by key and can itself be written to and read from
 * another stream. The first tests use it directly: strict kinds, replacement, removal and nested
 * objects. The later ones send it through an XML document and back, comparing exact text or
 * reading hand-made documents with missing items, broken values or impossible counts. ToXml and
 * FromXml both place the object under "State", and State builds the same frame around a given
 * content.
 */
#include <climits>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "foundation/Serialization/CMemDataObject.h"
#include "foundation/Serialization/CStoredCount.h"
#include "foundation/Serialization/CXmlDataObject.h"
#include "tests/foundation/Serialization/XmlDocumentText.h"

using namespace Tessel::Serialization;

namespace {

// A serialisable object made of two functions; counts its reads.
struct SMemProbe : public ISerializable
{
  std::function<bool(IWriteDataStream&)> write;
  std::function<bool(const IReadDataStream&)> read;
  // Lets a test tell a refused ReadObject, which must not call the reader at all, from a read that
  // merely found nothing.
  int reads = 0;

  bool Serialize(IWriteDataStream& stream) const override { return write ? write(stream) : true; }
  bool DeSerialize(const IReadDataStream& stream) override
  {
    ++reads;
    return read ? read(stream) : true;
  }
};

// Part of the exact text expected from ToXml, so it has to match the document's output character
// for character, including the space before the closing mark.
constexpr char kMemDeclaration[] = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>";

using Tessel::Testing::ToText;

// The text of an XML document holding the object under "State".
std::string ToXml(const CMemDataObject& object)
{
  CXmlDataObject document("Root", 0);
  EXPECT_TRUE(document.WriteObject("State", object));
  return ToText(document);
}

// Reads the object under "State" of the document text.
bool FromXml(const std::string& xml, CMemDataObject& object)
{
  CXmlDataObject document("Root", 0);
  // The length is passed along with the text. A failure to load is reported here, apart from the
  // result of reading the object, which is what the callers examine.
  EXPECT_TRUE(document.LoadFromBuffer(xml.data(), static_cast<int>(xml.size()))) << xml;
  return document.ReadObject("State", object);
}

std::string State(const std::string& content)
{
  return kMemDeclaration + std::string("<Root><State>") + content + "</State></Root>";
}

// Keeps a missing string, a null string and real text apart in the result, and frees the block
// that was read.
std::string MemStringAt(const IReadDataStream& stream, const char* key)
{
  char* text = nullptr;
  if (!stream.ReadString(key, text))
    return "(missing)";
  const std::string result = text != nullptr ? text : "(null)";
  delete[] text;
  return result;
}

int MemIntAt(const IReadDataStream& stream, const char* key)
{
  // Remains in the result when the key is missing or holds another kind.
  int value = INT_MIN;
  stream.ReadInt(key, value);
  return value;
}

TEST(CMemDataObjectTest, ReadsNeverConvertBetweenKinds)
{
  CMemDataObject object;
  // Four bytes, as many as the int in this storage takes, so reading the data as an int must be
  // refused for its kind and not for its size.
  const unsigned char bytes[] = {1, 2, 3, 4};
  ASSERT_TRUE(object.WriteBool("bool", true));
  ASSERT_TRUE(object.WriteInt("int", 1));
  ASSERT_TRUE(object.WriteFloat("float", 1.0f));
  ASSERT_TRUE(object.WriteDouble("double", 1.0));
  ASSERT_TRUE(object.WriteString("string", "1"));
  ASSERT_TRUE(object.WriteData("data", bytes, 4));
  ASSERT_TRUE(object.WriteObject("object", SMemProbe()));

  const char* keys[] = {"bool", "int", "float", "double", "string", "data", "object", "missing"};
  // The position of each key stands for its kind: k == 2 is the float, so only ReadFloat may
  // succeed there. At k == 7 the key is missing and all reads have to fail.
  for (int k = 0; k < 8; ++k)
  {
    const char* key = keys[k];
    bool b = false;
    int i = 0;
    float f = 0.0f;
    double d = 0.0;
    char* s = nullptr;
    unsigned char* data = nullptr;
    int size = -1;
    // Made anew for each key, so its count of reads is 1 for the object and 0 for the others.
    SMemProbe probe;
    EXPECT_EQ(k == 0, object.ReadBool(key, b)) << key;
    EXPECT_EQ(k == 1, object.ReadInt(key, i)) << key;
    EXPECT_EQ(k == 2, object.ReadFloat(key, f)) << key;
    EXPECT_EQ(k == 3, object.ReadDouble(key, d)) << key;
    EXPECT_EQ(k == 4, object.ReadString(key, s)) << key;
    EXPECT_EQ(k == 5, object.ReadData(key, data, size)) << key;
    EXPECT_EQ(k == 6, object.ReadObject(key, probe)) << key;
    EXPECT_EQ(k == 6 ? 1 : 0, probe.reads) << key;
    EXPECT_EQ(k == 0, b);
    EXPECT_EQ(k == 1 ? 1 : 0, i);
    EXPECT_EQ(k == 2 ? 1.0f : 0.0f, f);
    EXPECT_EQ(k == 3 ? 1.0 : 0.0, d);
    EXPECT_EQ(k == 5 ? 4 : -1, size);
    if (k == 4)
    {
      EXPECT_STREQ("1", s);
    }
    if (k == 5)
    {
      EXPECT_EQ(0, std::memcmp(bytes, data, 4));
    }
    // Both pointers are null unless their read succeeded, and delete[] on null does nothing, so no
    // test is needed.
    delete[] s;
    delete[] data;
    EXPECT_EQ(k < 7, object.HasKey(key));
  }
  EXPECT_EQ(7, object.GetValueCount());
}

TEST(CMemDataObjectTest, AWriteReplacesAValueOfAnyKind)
{
  CMemDataObject object;
  object.WriteInt("key", 1);
  // A null string is a value of its own: it replaces the int, and the key still exists afterwards.
  object.WriteString("key", nullptr);
  EXPECT_EQ("(null)", MemStringAt(object, "key"));
  int i = 7;
  EXPECT_FALSE(object.ReadInt("key", i));
  EXPECT_EQ(7, i);
  EXPECT_EQ(1, object.GetValueCount());

  object.WriteString("key", "");
  EXPECT_EQ("", MemStringAt(object, "key"));
  EXPECT_TRUE(object.RemoveKey("key"));
  // The second call finds nothing to remove and still reports success.
  EXPECT_TRUE(object.RemoveKey("key"));
  EXPECT_FALSE(object.HasKey("key"));

  object.WriteInt("a", 1);
  object.WriteInt("b", 2);
  object.Clear();
  EXPECT_EQ(0, object.GetValueCount());
}

TEST(CMemDataObjectTest, NestedObjectsAreSnapshotsWithTheirOwnKeys)
{
  int level = 1;
  SMemProbe inner;
  // Captures level by reference. It is 1 during the write and is set to 2 afterwards, so reading
  // back 1 proves that the value was stored at the time of writing.
  inner.write = [&level](IWriteDataStream& stream) { return stream.WriteInt("level", level); };
  CMemDataObject object;
  object.WriteInt("outer", 5);
  ASSERT_TRUE(object.WriteObject("inner", inner));
  level = 2;

  int readLevel = 0;
  // Starts as true so that the false expected below can only come from the nested read.
  bool seesOuter = true;
  SMemProbe reader;
  reader.read = [&](const IReadDataStream& stream) {
    int outer = 0;
    // The key "outer" exists one level up; a nested object must not fall back to the keys of the
    // object around it.
    seesOuter = stream.ReadInt("outer", outer);
    return stream.ReadInt("level", readLevel);
  };
  EXPECT_TRUE(object.ReadObject("inner", reader));
  EXPECT_EQ(1, readLevel);
  EXPECT_FALSE(seesOuter);

  SMemProbe failing;
  failing.write = [](IWriteDataStream&) { return false; };
  EXPECT_TRUE(object.WriteObject("failed", failing)) << "the object's own result is not passed on";
}

TEST(CMemDataObjectTest, StoredThroughXmlAsTheListOfItsValues)
{
  // Even an empty object writes its count, which lets a reader tell it from a state that is not
  // there.
  CMemDataObject empty;
  EXPECT_EQ(State("<ItemsCount>0</ItemsCount>"), ToXml(empty));

  SMemProbe inner;
  inner.write = [](IWriteDataStream& stream) { return stream.WriteString("name", "a <b>"); };
  CMemDataObject object;
  object.WriteObject("inner", inner);
  // Each value becomes a name and an item with its type and its content. The type is 0 for the
  // nested object, whose content is again such a list, and 5 for the string. The string is stored
  // as base64 of its bytes with the closing zero: "a <b>" makes six bytes and so eight characters,
  // and its angle brackets need no escaping.
  EXPECT_EQ(State("<ItemsCount>1</ItemsCount><ItemName0>inner</ItemName0>"
                  "<Item0><type>0</type><value>"
                  "<ItemsCount>1</ItemsCount><ItemName0>name</ItemName0>"
                  "<Item0><type>5</type><value>YSA8Yj4A</value></Item0>"
                  "</value></Item0>"),
            ToXml(object));
}

TEST(CMemDataObjectTest, EveryKindRoundTripsThroughXml)
{
  // Bytes that could not stand in XML text as they are: a zero, a markup character and values
  // above 127.
  const unsigned char bytes[] = {0, 0xFF, '<', 0x80};
  SMemProbe point;
  point.write = [](IWriteDataStream& stream) { return stream.WriteInt("x", -3) && stream.WriteDouble("y", 1e300); };
  CMemDataObject stored;
  stored.WriteBool("bool", true);
  stored.WriteInt("int", INT_MAX);
  stored.WriteFloat("float", -0.1f);
  stored.WriteDouble("double", 0.1);
  // The blanks at both ends and the line break would suffer if the text were trimmed or normalised
  // on the way.
  stored.WriteString("string", " spaced\n text ");
  stored.WriteString("empty", "");
  stored.WriteString("null", nullptr);
  stored.WriteData("data", bytes, 4);
  stored.WriteData("no data", nullptr, 0);
  stored.WriteObject("object", point);
  // Keys are stored as element text and not as element names, so they may hold blanks and markup
  // characters.
  stored.WriteString("key with spaces & <marks>", "ok");

  CMemDataObject read;
  // An old value that the read must remove, since reading replaces the whole content.
  read.WriteInt("stale", 1);
  ASSERT_TRUE(FromXml(ToXml(stored), read));
  EXPECT_EQ(stored.GetValueCount(), read.GetValueCount());
  EXPECT_FALSE(read.HasKey("stale"));

  bool b = false;
  float f = 0.0f;
  double d = 0.0;
  EXPECT_TRUE(read.ReadBool("bool", b) && b);
  EXPECT_EQ(INT_MAX, MemIntAt(read, "int"));
  EXPECT_TRUE(read.ReadFloat("float", f));
  // Compared exactly, with no tolerance: the raw bytes are stored, so no digits can be lost as
  // they could be in decimal text.
  EXPECT_EQ(-0.1f, f);
  EXPECT_TRUE(read.ReadDouble("double", d));
  EXPECT_EQ(0.1, d);
  EXPECT_EQ(" spaced\n text ", MemStringAt(read, "string"));
  EXPECT_EQ("", MemStringAt(read, "empty"));
  EXPECT_EQ("(null)", MemStringAt(read, "null"));
  EXPECT_EQ("ok", MemStringAt(read, "key with spaces & <marks>"));

  unsigned char* data = nullptr;
  int size = -1;
  ASSERT_TRUE(read.ReadData("data", data, size));
  ASSERT_EQ(4, size);
  EXPECT_EQ(0, std::memcmp(bytes, data, 4));
  delete[] data;
  EXPECT_TRUE(read.ReadData("no data", data, size));
  EXPECT_EQ(nullptr, data);
  EXPECT_EQ(0, size);

  int x = 0;
  double y = 0.0;
  SMemProbe readPoint;
  readPoint.read = [&](const IReadDataStream& stream) { return stream.ReadInt("x", x) && stream.ReadDouble("y", y); };
  EXPECT_TRUE(read.ReadObject("object", readPoint));
  EXPECT_EQ(-3, x);
  EXPECT_EQ(1e300, y);
}

// Builds the name and the item of one int as it appears in a document. Only the values 1, 2 and 3
// are supported; any other would be given the text for 3.
std::string Item(int index, const char* name, int value)
{
  const std::string i = std::to_string(index);
  // The raw bytes of the int in base64, as a buffer stores them.
  const char* encoded = value == 1 ? "AQAAAA==" : value == 2 ? "AgAAAA==" : "AwAAAA==";
  return "<ItemName" + i + ">" + name + "</ItemName" + i + "><Item" + i + "><type>2</type><value>" + encoded +
         "</value></Item" + i + ">";
}

TEST(CMemDataObjectTest, DeSerializeKeepsWhatItCanRead)
{
  // Missing or broken items are skipped and the rest is kept, but the result turns false. With a
  // count of 3 and no item 1, for example, a=1 and c=3 survive. Of two items with one key the
  // first one stays, and that still counts as success. The broken value "AA==" holds a single
  // byte, too few for an int.
  const struct
  {
    const char* name;
    std::string content;
    bool result;
    const char* values; // key=value pairs kept
  } cases[] = {
    {"all items", "<ItemsCount>2</ItemsCount>" + Item(0, "a", 1) + Item(1, "b", 2), true, "a=1 b=2 "},
    {"item 1 missing", "<ItemsCount>3</ItemsCount>" + Item(0, "a", 1) + Item(2, "c", 3), false, "a=1 c=3 "},
    {"a name missing", "<ItemsCount>2</ItemsCount><Item0><type>2</type><value>AQAAAA==</value></Item0>" +
                         Item(1, "b", 2), false, "b=2 "},
    {"a broken value", "<ItemsCount>2</ItemsCount>" + Item(0, "a", 1) +
                         "<ItemName1>b</ItemName1><Item1><type>2</type><value>AA==</value></Item1>",
     false, "a=1 "},
    {"two items with one key", "<ItemsCount>2</ItemsCount>" + Item(0, "a", 1) + Item(1, "a", 2), true, "a=1 "},
    {"no count", Item(0, "a", 1), false, ""},
    {"count of zero", "<ItemsCount>0</ItemsCount>" + Item(0, "a", 1), true, ""},
  };
  for (const auto& c : cases)
  {
    CMemDataObject object;
    // Would show up in the list of kept values if the read did not clear the object. That holds
    // even for the row without a count, which fails and still leaves nothing.
    object.WriteInt("stale", 9);
    EXPECT_EQ(c.result, FromXml(State(c.content), object)) << c.name;
    // Lists the keys in a fixed order, each with a blank after it, so the result can be compared
    // as one string.
    std::string values;
    for (const char* key : {"a", "b", "c", "stale"})
      if (object.HasKey(key))
        values += std::string(key) + "=" + std::to_string(MemIntAt(object, key)) + " ";
    EXPECT_EQ(c.values, values) << c.name;
  }
}

// Counts that no document can back are refused before anything is cleared,
// allocated or walked.
TEST(CMemDataObjectTest, HostileCountsLeaveTheObjectUntouched)
{
  // Two negative counts, the largest int, and the first number above kMaxUncounted. One valid item
  // follows the count in each document, yet it must not be read either.
  const std::string counts[] = {"-1", "-2147483648", "2147483647", std::to_string(CStoredCount::kMaxUncounted + 1)};
  for (const std::string& count : counts)
  {
    CMemDataObject object;
    object.WriteInt("kept", 1);
    EXPECT_FALSE(FromXml(State("<ItemsCount>" + count + "</ItemsCount>" + Item(0, "a", 1)), object)) << count;
    EXPECT_EQ(1, object.GetValueCount()) << count;
    EXPECT_EQ(1, MemIntAt(object, "kept")) << count;
  }

  // An in-memory source knows how many values it holds.
  CMemDataObject source;
  // Claims four items while the source holds only two values, the count and one name. The claim is
  // impossible, so the read fails before the object is cleared.
  source.WriteInt("ItemsCount", 4);
  source.WriteString("ItemName0", "a");
  CMemDataObject object;
  object.WriteInt("kept", 1);
  EXPECT_FALSE(object.DeSerialize(source));
  EXPECT_EQ(1, MemIntAt(object, "kept"));
  // Replaces the count by 2, which equals the number of values held and so passes the check. The
  // object is then cleared, no complete item is found, and the result is false with nothing kept.
  source.WriteInt("ItemsCount", 2);
  EXPECT_FALSE(object.DeSerialize(source)) << "a count the source can hold is read, its items missing";
  EXPECT_EQ(0, object.GetValueCount());
}

TEST(CMemDataObjectTest, CannotStoreItselfIntoItself)
{
  CMemDataObject object;
  object.WriteInt("a", 1);
  // Writing the list into the object would add keys to the very values being listed, so the call
  // has to be refused before the first write.
  EXPECT_FALSE(object.Serialize(object));
  EXPECT_EQ(1, object.GetValueCount());
  EXPECT_EQ(1, MemIntAt(object, "a"));
}

} // namespace
