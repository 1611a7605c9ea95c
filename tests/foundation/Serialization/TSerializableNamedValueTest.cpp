/*
 * These tests write name and value pairs into a document and read them back, for int, float and
 * string values. The first goes through an XML document, so it also pins the exact text produced,
 * including escaping. The second reads from in-memory objects that hold only one of the two parts,
 * and shows that the part found is applied even though the call reports failure.
 */
#include <string>

#include <gtest/gtest.h>

#include "foundation/Serialization/CMemDataObject.h"
#include "foundation/Serialization/CXmlDataObject.h"
#include "foundation/Serialization/TSerializableNamedValue.h"

using namespace Tessel::Serialization;

namespace {

TEST(TSerializableNamedValueTest, StoresNameAndValueOfEachType)
{
  CXmlDataObject document("Root", 0);
  document.WriteObject("i", TSerializableNamedValue<int>("gain", -3));
  document.WriteObject("f", TSerializableNamedValue<float>("mix", 0.25f));
  document.WriteObject("s", TSerializableNamedValue<char*>("label", "a & b"));
  char* text = nullptr;
  ASSERT_TRUE(document.ToString(text));
  EXPECT_STREQ("<?xml version=\"1.0\" encoding=\"utf-8\" ?><Root>"
               "<i><name>gain</name><value>-3</value></i>"
               "<f><name>mix</name><value>0.25</value></f>"
               "<s><name>label</name><value>a &amp; b</value></s></Root>",
               text);
  // The caller owns the text that ToString hands out and must free it with delete[].
  delete[] text;

  TSerializableNamedValue<int> i;
  TSerializableNamedValue<float> f;
  TSerializableNamedValue<char*> s;
  EXPECT_TRUE(document.ReadObject("i", i));
  EXPECT_TRUE(document.ReadObject("f", f));
  EXPECT_TRUE(document.ReadObject("s", s));
  EXPECT_STREQ("gain", i.GetName());
  EXPECT_EQ(-3, i.GetValue());
  EXPECT_STREQ("mix", f.GetName());
  EXPECT_EQ(0.25f, f.GetValue());
  EXPECT_STREQ("label", s.GetName());
  EXPECT_STREQ("a & b", s.GetValue());
}

TEST(TSerializableNamedValueTest, MissingPartsKeepTheirValues)
{
  CMemDataObject onlyName;
  onlyName.WriteString("name", "new");
  CMemDataObject onlyValue;
  // The key "value" is written as an int and as a string; the string read further down must still
  // get "new".
  onlyValue.WriteInt("value", 9);
  onlyValue.WriteString("value", "new");

  TSerializableNamedValue<int> i("old", 1);
  EXPECT_FALSE(i.DeSerialize(onlyName));
  EXPECT_STREQ("new", i.GetName());
  EXPECT_EQ(1, i.GetValue());

  TSerializableNamedValue<char*> s("old", "old value");
  EXPECT_FALSE(s.DeSerialize(onlyName));
  EXPECT_STREQ("old value", s.GetValue());
  EXPECT_FALSE(s.DeSerialize(onlyValue));
  // The name is "new" rather than "old" because the failed read from onlyName had already replaced
  // it, and onlyValue has no name to change it again.
  EXPECT_STREQ("new", s.GetName());
  EXPECT_STREQ("new", s.GetValue());

  // The copy must hold its own text: clearing the source's value to null leaves the copy's
  // unchanged.
  TSerializableNamedValue<char*> copy(s);
  s.SetValue(nullptr);
  EXPECT_STREQ("new", copy.GetValue());
  EXPECT_EQ(nullptr, s.GetValue());
}

} // namespace
