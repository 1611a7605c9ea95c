/*
 * Builds a parameter info from a name and a property description and returns it by value; a null
 * unit or null labels skips its setter, so the info keeps its own.
 */
#include "Tessel/SkinEngine/SPropertyInfo.h"

#include "datamodel/Objects/CEnumToText.h"

namespace Tessel::SkinEngine {

DataModel::Objects::CParamInfo PropertyInfo(const char* name, const SPropertyInfo& property)
{
  DataModel::Objects::CParamInfo info;
  info.SetName(name);
  info.SetMin(property.min);
  if (property.unit != nullptr)
    info.SetUnit(property.unit);
  info.SetMax(property.max);
  if (property.labels != nullptr)
    info.SetValueToText(new DataModel::Objects::CEnumToText(property.labels, 0), 1);
  info.SetDefault(property.defaultValue);
  info.SetType(property.type);
  return info;
}

} // namespace Tessel::SkinEngine
