/*
 * Checks that a named pointer element writes its name and the object it points to, reads both back
 * into an object supplied by the caller, and fails in both directions when it has no object.
 */
#include <gtest/gtest.h>

#include "foundation/Containers/CNamedAttributes.h"
#include "foundation/Serialization/CMemDataObject.h"
#include "foundation/Serialization/CSerializableNamedAttributes.h"
#include "foundation/Serialization/TSerializableNamedPointer.h"

using namespace Tessel::Serialization;

namespace {

TEST(TSerializableNamedPointerTest, StoresTheNameAndTheBorrowedObject)
{
  CSerializableNamedAttributes stored;
  stored.GetAttributes().SetValue("skin", "dark");
  CMemDataObject memory;
  ASSERT_TRUE(TSerializableNamedPointer<CSerializableNamedAttributes>("settings", &stored).Serialize(memory));

  CSerializableNamedAttributes read;
  // The name starts as null, so "settings" can only come from the stream. The content lands in the
  // local object, which the element must not delete.
  TSerializableNamedPointer<CSerializableNamedAttributes> element(nullptr, &read);
  EXPECT_TRUE(element.DeSerialize(memory));
  EXPECT_STREQ("settings", element.GetName());
  EXPECT_STREQ("dark", read.GetAttributes().GetValue("skin"));
}

TEST(TSerializableNamedPointerTest, WithoutAnObjectItFails)
{
  CMemDataObject memory;
  TSerializableNamedPointer<CSerializableNamedAttributes> empty("none", nullptr);
  EXPECT_FALSE(empty.Serialize(memory));
  // The failed write must not leave a value key behind.
  EXPECT_FALSE(memory.HasKey("value"));
  EXPECT_FALSE(empty.DeSerialize(memory));
}

} // namespace
