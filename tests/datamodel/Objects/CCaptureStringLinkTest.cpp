/*
 * Checks that an enabled link copies a string's text and gestures to another string, unchanged.
 */
#include <gtest/gtest.h>

#include "datamodel/Objects/CCaptureString.h"
#include "datamodel/Objects/CCaptureStringLink.h"

using namespace Tessel::DataModel::Objects;

TEST(CCaptureStringLink, CopiesTheTextExactlyAnEmptyOneIncluded)
{
  CCaptureString source;
  CCaptureString target;
  target.SetValue("old");
  CCaptureStringLink link(&source, &target);
  source.SetValue(" two  words\n");
  EXPECT_STREQ(target.GetValue(), "old");
  link.SetEnabled(true);
  EXPECT_STREQ(target.GetValue(), " two  words\n");
  // Comparing the pointers shows that the target holds its own copy, not the source's buffer.
  EXPECT_NE(target.GetValue(), source.GetValue());
  source.SetValue("");
  EXPECT_STREQ(target.GetValue(), "");

  source.BeginCapture();
  EXPECT_TRUE(target.IsCaptured());
  source.EndCapture();
  EXPECT_FALSE(target.IsCaptured());
}
