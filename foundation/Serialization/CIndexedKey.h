#pragma once

#include "foundation/Core/CCharString.h"

namespace Tessel::Serialization {

// The keys of stored lists: a list named N keeps its count under N followed
// by "Count" and item i under N followed by i in decimal ("Param" gives
// "ParamCount", "Param0", "Param1" ...; an empty name gives "Count", "0" ...).
class CIndexedKey
{
public:
  static void MakeItemKey(const char* name, int index, Core::CCharString& key);
  static void MakeCountKey(const char* name, Core::CCharString& key);
};

} // namespace Tessel::Serialization
