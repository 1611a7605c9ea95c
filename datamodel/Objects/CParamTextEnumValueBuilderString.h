#pragma once

#include "datamodel/Objects/CCaptureString.h"
#include "datamodel/Objects/CEnumToText.h"
#include "datamodel/Objects/IParamInfo.h"

namespace Tessel::DataModel::Objects {

// A string whose text, whenever it changes, becomes the label list (";"
// separated) of a parameter: the first label stands for the parameter's
// minimum. The parameter's info shows values through this string's
// converter, which the string keeps: the string must outlive the info's use
// of it (copies of the info hold clones and are not affected).
class CParamTextEnumValueBuilderString : public CCaptureString
{
public:
  // info is not owned; a null info is fed nothing.
  explicit CParamTextEnumValueBuilderString(IParamInfo* info);

protected:
  // Stores the text, then hands the labels to the info (which fires the
  // info's change event), all before the value-changed event fires.
  void StoreValue(const char* text) override;

private:
  CEnumToText m_valueToText;
  IParamInfo* m_paramInfo;
};

} // namespace Tessel::DataModel::Objects
