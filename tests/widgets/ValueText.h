#pragma once

#include <string>

#include "datamodel/Objects/IConstParamInfo.h"
#include "datamodel/Objects/IParamValueToText.h"

namespace Tessel::Testing {

// The text the info's converter gives a value.
inline std::string TextOf(DataModel::Objects::IConstParamInfo& info, float value)
{
  char* text = nullptr;
  info.GetValueToText()->ValueToText(value, &text);
  const std::string result(text);
  delete[] text;
  return result;
}

} // namespace Tessel::Testing
