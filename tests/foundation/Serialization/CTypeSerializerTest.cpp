/*
 * Checks the record written for a pointer to a typed object: a null flag, then the class GUID,
 * then the object's own content. CTyped stands for objects with and without a GUID, ToXml prints a
 * record under the key "f", and Record builds the expected text. A stream that refuses strings
 * shows where writing ends once a step fails.
 */
#include <string>

#include <gtest/gtest.h>

#include "foundation/Serialization/CMemDataObject.h"
#include "foundation/Serialization/CTypeSerializer.h"
#include "foundation/Serialization/CXmlDataObject.h"
#include "foundation/Serialization/ITypeSerializable.h"

using namespace Tessel::Serialization;

namespace {

// A typed object with one stored value and a GUID it may lack.
class CTyped : public virtual ITypeSerializable
{
public:
  explicit CTyped(const char* guid) : m_guid(guid) {}
  bool Serialize(IWriteDataStream& stream) const override { return stream.WriteInt("v", 2); }
  bool DeSerialize(const IReadDataStream&) override { return true; }
  const char* GetClassGUID() const override { return m_guid; }

private:
  // Only the pointer is kept, so the text must outlive the object.
  const char* m_guid;
};

std::string ToXml(const CTypeSerializer& serializer)
{
  CXmlDataObject document("Root", 0);
  EXPECT_TRUE(document.WriteObject("f", serializer));
  char* text = nullptr;
  EXPECT_TRUE(document.ToString(text));
  const std::string result = text;
  delete[] text;
  return result;
}

std::string Record(const std::string& content)
{
  return "<?xml version=\"1.0\" encoding=\"utf-8\" ?><Root><f>" + content + "</f></Root>";
}

TEST(CTypeSerializerTest, WritesTheTypedPointerRecord)
{
  const CTyped typed("{0C2A7E51-93B4-4d1f-A86E-5B7D20C9E314}");
  const CTyped untyped(nullptr);
  EXPECT_EQ(Record("<isNull>1</isNull>"), ToXml(CTypeSerializer(nullptr)));
  EXPECT_EQ(Record("<isNull>0</isNull><type>{0C2A7E51-93B4-4d1f-A86E-5B7D20C9E314}</type>"
                   "<content><v>2</v></content>"),
            ToXml(CTypeSerializer(&typed)));
  // Without a GUID the record ends after the flag, with neither type nor content.
  EXPECT_EQ(Record("<isNull>0</isNull>"), ToXml(CTypeSerializer(&untyped)));
}

// An in-memory object that refuses strings.
class CNoStrings : public CMemDataObject
{
public:
  bool WriteString(const char*, const char*) override { return false; }
};

TEST(CTypeSerializerTest, StopsAtTheFirstFailedWrite)
{
  const CTyped typed("{0C2A7E51-93B4-4d1f-A86E-5B7D20C9E314}");
  CNoStrings stream;
  EXPECT_FALSE(CTypeSerializer(&typed).Serialize(stream));
  // The flag is no string and gets through; the GUID is the first write refused, and the content
  // must not follow it.
  EXPECT_TRUE(stream.HasKey("isNull"));
  EXPECT_FALSE(stream.HasKey("content"));
}

} // namespace
