#pragma once

#include <string>

#include <gtest/gtest.h>

#include "foundation/Serialization/CXmlDataObject.h"

namespace Tessel::Testing {

// The document's text as it would be saved; "(null)" where it gives none.
inline std::string ToText(const Serialization::CXmlDataObject& document)
{
  char* text = nullptr;
  EXPECT_TRUE(document.ToString(text));
  const std::string result = text != nullptr ? text : "(null)";
  delete[] text;
  return result;
}

} // namespace Tessel::Testing
