#include "datamodel/Controls/CParamTextControl.h"

#include <cmath>

namespace Tessel::DataModel::Controls {

void CParamTextControl::Connect(EditedParam& param)
{
  m_editedParam = &param;
  CBaseParamTextViewer::Connect(param);
}

void CParamTextControl::SetValue(const char* text)
{
  double number = 0.0;
  const int used = Core::CCharString::ParseDouble(text, number);
  m_text = text;

  // Limited in double precision, so that no number beyond the float range
  // is ever converted.
  if (used > 0 && !std::isnan(number))
  {
    const Objects::IConstParamInfo& info = m_editedParam->GetInfo();
    if (number < info.GetMin())
      number = info.GetMin();
    if (number > info.GetMax())
      number = info.GetMax();
    m_editedParam->SetValue(static_cast<float>(number));
  }

  m_textChangedEvent.Notify();
  Update();
}

} // namespace Tessel::DataModel::Controls
