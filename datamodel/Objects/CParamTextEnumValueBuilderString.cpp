#include "datamodel/Objects/CParamTextEnumValueBuilderString.h"

#include <cmath>

namespace Tessel::DataModel::Objects {

namespace {

// min + 0.5 truncated toward zero, the rounding the labels use for values;
// not a number gives 0, and values beyond the int range its nearest end.
int FirstValueOf(float min)
{
  const double first = std::trunc(static_cast<double>(min) + 0.5);
  if (std::isnan(first))
    return 0;
  if (first <= -2147483648.0)
    return -2147483647 - 1;
  if (first >= 2147483647.0)
    return 2147483647;
  return static_cast<int>(first);
}

} // namespace

CParamTextEnumValueBuilderString::CParamTextEnumValueBuilderString(IParamInfo* info)
  : m_valueToText(nullptr, 0), m_paramInfo(info)
{
}

void CParamTextEnumValueBuilderString::StoreValue(const char* text)
{
  CCaptureString::StoreValue(text);
  if (m_paramInfo == nullptr)
    return;
  m_valueToText.SetLabels(GetValue(), FirstValueOf(m_paramInfo->GetMin()));
  m_paramInfo->SetValueToText(&m_valueToText, 0);
}

} // namespace Tessel::DataModel::Objects
