/*
 * Vectors are written as a count plus one indexed key per element, but are read back by the size
 * of the target vector, not by the stored count. The caller must therefore size the vector before
 * reading. The first test pins the written text for plain floats and for elements that serialize
 * themselves; the second reads three stored floats into vectors of other sizes.
 */
#include <string>

#include <gtest/gtest.h>

#include "foundation/Core/TDynamicVector.h"
#include "foundation/Serialization/CTypeSerializer.h"
#include "foundation/Serialization/CXmlDataObject.h"
#include "foundation/Serialization/TSerializableNamedValue.h"
#include "foundation/Serialization/TVectorDeSerializer.h"
#include "foundation/Serialization/TVectorSerializer.h"
#include "tests/foundation/Serialization/XmlDocumentText.h"

using namespace Tessel::Serialization;
using Tessel::Core::TDynamicVector;

namespace {

using CFloats = TDynamicVector<float>;
using CNamedInts = TDynamicVector<TSerializableNamedValue<int>>;

using Tessel::Testing::ToText;

CFloats Floats(std::initializer_list<float> values)
{
  CFloats vector;
  vector.SetSize(static_cast<int>(values.size()), true);
  int i = 0;
  for (float value : values)
    vector[i++] = value;
  return vector;
}

TEST(TVectorSerializerTest, WritesCountAndIndexedKeys)
{
  const CFloats curve = Floats({0.5f, -1.0f, 2.0f});
  CXmlDataObject document("Root", 0);
  ASSERT_TRUE(TVectorSerializer<CFloats>(&curve, "Curve").Serialize(document));
  EXPECT_EQ("<?xml version=\"1.0\" encoding=\"utf-8\" ?><Root><CurveCount>3</CurveCount>"
            "<Curve0>0.5</Curve0><Curve1>-1</Curve1><Curve2>2</Curve2></Root>",
            ToText(document));

  CNamedInts named;
  named.SetSize(1, true);
  named[0].SetName("a");
  named[0].SetValue(4);
  // Empties the document, so the second expected text contains none of the Curve keys.
  document.Clear();
  // With an empty name the count key is just "Count", while the element key becomes "_.0", since
  // an XML element name can't begin with a digit.
  ASSERT_TRUE(TVectorSerializer<CNamedInts>(&named, "").Serialize(document));
  EXPECT_EQ("<?xml version=\"1.0\" encoding=\"utf-8\" ?><Root><Count>1</Count>"
            "<_.0><name>a</name><value>4</value></_.0></Root>",
            ToText(document));
}

TEST(TVectorSerializerTest, ReaderReadsTheVectorsOwnCountOfElements)
{
  const CFloats stored = Floats({1.0f, 2.0f, 3.0f});
  CXmlDataObject document("Root", 0);
  ASSERT_TRUE(TVectorSerializer<CFloats>(&stored, "X").Serialize(document));

  // Two elements against three stored: X0 and X1 are read, X2 is ignored, and that counts as
  // success.
  CFloats two = Floats({0.0f, 0.0f});
  EXPECT_TRUE(TVectorDeSerializer<CFloats>(&two, "X").DeSerialize(document));
  EXPECT_EQ(2, two.GetCount());
  EXPECT_EQ(2.0f, two[1]);

  // Four elements against three stored: X0 to X2 are read, then X3 is missing, so the call fails
  // but keeps what it has read.
  CFloats four = Floats({0.0f, 0.0f, 0.0f, 9.0f});
  EXPECT_FALSE(TVectorDeSerializer<CFloats>(&four, "X").DeSerialize(document));
  EXPECT_EQ(3.0f, four[2]);
  EXPECT_EQ(9.0f, four[3]) << "a missing element keeps its value";

  // An empty vector asks for no elements, so reading succeeds although the document has no key
  // starting with Y.
  CFloats none;
  EXPECT_TRUE(TVectorDeSerializer<CFloats>(&none, "Y").DeSerialize(document));
}

} // namespace
