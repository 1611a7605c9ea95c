#pragma once

#include <string>

#include "datamodel/Objects/IConstParamInfo.h"
#include "datamodel/Objects/IParamValueToText.h"

namespace Tessel::Testing {

// The text a parameter's info gives for a value.
inline std::string ValueText(DataModel::Objects::IConstParamInfo& info, float value)
{
  char* text = nullptr;
  info.GetValueToText()->ValueToText(value, &text);
  const std::string result(text);
  delete[] text;
  return result;
}

} // namespace Tessel::Testing
