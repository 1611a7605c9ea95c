#pragma once

#include "datamodel/Objects/CParamInfo.h"

namespace Tessel::SkinEngine {

// What the info of a property published as a model parameter says besides
// its name (a refresh period, a widget's opacity, a viewer's zoom).
struct SPropertyInfo
{
  // 0 boolean, 1 integer, 2 real.
  int type;
  float min;
  float max;
  float defaultValue;
  // Null for none.
  const char* unit = nullptr;
  // ";"-separated, the first for 0; null keeps the info's own converter.
  const char* labels = nullptr;
};

// The info named name, set in the model language's order: name, minimum,
// unit, maximum, labels, default, type.
DataModel::Objects::CParamInfo PropertyInfo(const char* name, const SPropertyInfo& property);

} // namespace Tessel::SkinEngine
