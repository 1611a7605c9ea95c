/*
 * Checks named elements that hold an object through its interface and store the object's class
 * identifier beside its content, so that reading can create the right class again. A small shape
 * class, registered for its interface, serves as the stored object. The tests compare the exact
 * XML, read over elements that already hold another shape, and send a whole list through the
 * container serializers. Null objects and unknown class identifiers must both end as a failed read
 * with no object.
 */
#include <list>
#include <string>

#include <gtest/gtest.h>

#include "foundation/Runtime/TObjectRegistration.h"
#include "foundation/Serialization/CXmlDataObject.h"
#include "foundation/Serialization/ITypeSerializable.h"
#include "foundation/Serialization/TSerializableNamedTypedPointer.h"
#include "foundation/Serialization/TStdContainerDeSerializer.h"
#include "foundation/Serialization/TStdContainerSerializer.h"
#include "tests/foundation/Serialization/XmlDocumentText.h"

using namespace Tessel::Serialization;

namespace {

class IShape : public virtual ITypeSerializable
{
public:
  static constexpr const char* kInterfaceGUID = "{5E0B9C73-1A2D-4f86-B7E4-0D3C69A81F25}";
  virtual int GetSides() const = 0;
};

class CShape : public virtual IShape
{
public:
  // This identifier appears in the type element of the XML expected below, so changing it means
  // changing that text too.
  static constexpr char kClassGUID[] = "{A17F3D08-6C52-4e9b-8D10-F4B2E7096C3A}";
  // The default of 0 differs from the 3, 4 and 6 sides that the tests store, so a shape that was
  // created but not filled from the stream fails the comparison.
  explicit CShape(int sides = 0) : m_sides(sides) {}
  int GetSides() const override { return m_sides; }
  bool Serialize(IWriteDataStream& stream) const override { return stream.WriteInt("sides", m_sides); }
  bool DeSerialize(const IReadDataStream& stream) override { return stream.ReadInt("sides", m_sides); }
  const char* GetClassGUID() const override { return kClassGUID; }

private:
  int m_sides;
};

// Sits at namespace scope so that the class is registered before the tests run and stays so
// throughout. Reading depends on it to turn a stored identifier into a CShape.
const Tessel::Runtime::TObjectRegistration<CShape, IShape> s_registration;

using CNamedShape = TSerializableNamedTypedPointer<IShape>;

using Tessel::Testing::ToText;

TEST(TSerializableNamedTypedPointerTest, RecreatesTheObjectByItsClass)
{
  CXmlDataObject document("Root", 0);
  // The tests pass shapes made with new and never delete them, so ownership lies with the element.
  ASSERT_TRUE(document.WriteObject("e", CNamedShape("triangle", new CShape(3))));
  EXPECT_EQ("<?xml version=\"1.0\" encoding=\"utf-8\" ?><Root><e><name>triangle</name><value>"
            "<isNull>0</isNull><type>{A17F3D08-6C52-4e9b-8D10-F4B2E7096C3A}</type>"
            "<content><sides>3</sides></content></value></e></Root>",
            ToText(document));

  // The old name and the 9 sides make leftovers visible: the read has to replace both to give
  // "triangle" and 3.
  CNamedShape read("old", new CShape(9));
  EXPECT_TRUE(document.ReadObject("e", read));
  EXPECT_STREQ("triangle", read.GetName());
  ASSERT_NE(nullptr, read.GetObject());
  EXPECT_EQ(3, read.GetObject()->GetSides());
}

TEST(TSerializableNamedTypedPointerTest, NullOrUnknownObjectsReadAsNoObject)
{
  CXmlDataObject document("Root", 0);
  ASSERT_TRUE(document.WriteObject("null", CNamedShape("nothing", nullptr)));
  EXPECT_EQ("<?xml version=\"1.0\" encoding=\"utf-8\" ?><Root><null><name>nothing</name><value>"
            "<isNull>1</isNull></value></null></Root>",
            ToText(document));
  const std::string unknown = "<?xml version=\"1.0\" ?><Root><e><name>x</name><value><isNull>0</isNull>"
                              "<type>{00000000-0000-0000-0000-000000000000}</type><content/></value></e></Root>";

  CNamedShape read("old", new CShape(9));
  // A stored null makes the read return false even though the name is taken over, so a false
  // result does not mean that the element is unchanged.
  EXPECT_FALSE(document.ReadObject("null", read));
  EXPECT_STREQ("nothing", read.GetName());
  EXPECT_EQ(nullptr, read.GetObject());

  // The previous read left no object. Without a new one here, the final null check would pass even
  // if the failed read cleared nothing.
  read.SetObject(new CShape(9));
  ASSERT_TRUE(document.LoadFromBuffer(unknown.data(), static_cast<int>(unknown.size())));
  EXPECT_FALSE(document.ReadObject("e", read));
  EXPECT_EQ(nullptr, read.GetObject());
}

TEST(TSerializableNamedTypedPointerTest, ListsOfTypedObjectsRoundTrip)
{
  std::list<CNamedShape> stored;
  stored.emplace_back("square", new CShape(4));
  stored.emplace_back("hexagon", new CShape(6));
  CXmlDataObject document("Root", 0);
  ASSERT_TRUE(TStdContainerSerializer<std::list<CNamedShape>>(&stored, "Shape").Serialize(document));

  std::list<CNamedShape> read;
  ASSERT_TRUE(TStdContainerDeSerializer<std::list<CNamedShape>>(&read, "Shape").DeSerialize(document));
  ASSERT_EQ(2u, read.size());
  EXPECT_STREQ("hexagon", read.back().GetName());
  // Stops the test before the next line would call through a null pointer.
  ASSERT_NE(nullptr, read.back().GetObject());
  EXPECT_EQ(6, read.back().GetObject()->GetSides());
}

} // namespace
