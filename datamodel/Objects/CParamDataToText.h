#pragma once

#include "datamodel/Objects/CParamInfo.h"
#include "datamodel/Objects/CParamValueToText.h"

namespace Tessel::DataModel::Objects {

// A template converter that also knows a parameter: besides "{value}" its
// template may show the parameter's "{unit}", "{name}", "{comment}" (the
// description), "{min}", "{max}", "{default}" (printed with this converter's
// number settings) and "{text_value}" (the value as the parameter's own
// converter shows it). Text displays use "{text_value} {unit}".
class CParamDataToText : public CParamValueToText
{
public:
  // The parameter starts as a default info: continuous, range and default 0,
  // no texts, the default converter.
  CParamDataToText(const char* format, bool usePrefix, const char* textTemplate);
  // Copies the number and template settings only: the copy's parameter is
  // the default info until SetParamInfo is called on it.
  CParamDataToText(const CParamDataToText& other);
  CParamDataToText& operator=(const CParamDataToText&) = delete;

  IParamValueToText* Clone() const override;

  // Takes a copy of info (with a clone of its converter), then fires this
  // converter's change event.
  void SetParamInfo(const IConstParamInfo& info);

protected:
  bool AppendKey(Core::CCharString& output, const char* key, int length, float value) const override;

private:
  CParamInfo m_paramInfo;
};

} // namespace Tessel::DataModel::Objects
