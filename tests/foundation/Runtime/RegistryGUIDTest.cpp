/*
 * Checks which strings IsRegistryGUID accepts: 38 characters with braces at both ends, dashes in
 * fixed places and hexadecimal digits of either case.
 */
#include <gtest/gtest.h>

#include "foundation/Runtime/RegistryGUID.h"
// Checks its identifiers when compiled.
#include "foundation/Runtime/InterfaceGUIDs.h"

using Tessel::Runtime::IsRegistryGUID;

TEST(RegistryGUID, AcceptsOnlyTheBracedFormat)
{
  struct Case { const char* text; bool valid; };
  // The rows with a misplaced dash, a G or a closing parenthesis keep the length of 38, so a check
  // of the length alone would let them through.
  const Case cases[] = {
    {"{EAD44198-7EE3-4880-BC12-476597EF40AA}", true},
    {"{ec7456ee-aa8c-421c-b49e-3e5ca6519665}", true},
    {"{C3FE0CFA-7AAC-413b-B803-A9B885B86EE1}", true},
    {"", false},
    {"EAD44198-7EE3-4880-BC12-476597EF40AA", false},     // no braces
    {"{EAD44198-7EE3-4880-BC12-476597EF40A}", false},    // 37 characters
    {"{EAD44198-7EE3-4880-BC12-476597EF40AAA}", false},  // 39 characters
    {"{EAD44198-7EE3-4880-BC12-476597EF40AA}x", false},
    {"{EAD441987-EE3-4880-BC12-476597EF40AA}", false},   // dash out of place
    {"{GAD44198-7EE3-4880-BC12-476597EF40AA}", false},   // not hexadecimal
    {"{EAD44198-7EE3-4880-BC12-476597EF40AA)", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsRegistryGUID(c.text), c.valid) << c.text;
}
