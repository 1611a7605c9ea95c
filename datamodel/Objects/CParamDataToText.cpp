/*
 * Expands the parameter keys of a text template from a private copy of a parameter's info. The
 * base class walks the template and calls AppendKey for each key it finds; keys not handled here
 * go back to the base, which knows "{value}". SetParamInfo refreshes the copy, so later edits to
 * the caller's info show only after another call.
 */
#include "datamodel/Objects/CParamDataToText.h"

namespace Tessel::DataModel::Objects {

using Core::CCharString;

CParamDataToText::CParamDataToText(const char* format, bool usePrefix, const char* textTemplate)
  : CParamValueToText(format, usePrefix, textTemplate)
{
}

CParamDataToText::CParamDataToText(const CParamDataToText& other) : IParamValueToText(), CParamValueToText(other) {}

IParamValueToText* CParamDataToText::Clone() const { return new CParamDataToText(*this); }

void CParamDataToText::SetParamInfo(const IConstParamInfo& info)
{
  m_paramInfo.CopyFrom(info);
  NotifyChange();
}

bool CParamDataToText::AppendKey(CCharString& output, const char* key, int length, float value) const
{
  if (IsKey(key, length, "{text_value}"))
  {
    // A template converter writes straight into the output.
    const IParamValueToText* own = m_paramInfo.GetValueToText();
    if (const auto* templated = dynamic_cast<const CParamValueToText*>(own))
    {
      // A nested "{text_value}" comes to an end: the held converter is a clone, and a cloned
      // CParamDataToText has a default info, whose own template is just "{value}".
      templated->AppendText(output, value);
      return true;
    }
    char* text = nullptr;
    own->ValueToText(value, &text);
    output.Append(text);
    delete[] text;
  }
  else if (IsKey(key, length, "{unit}"))
    output.Append(m_paramInfo.GetUnit());
  else if (IsKey(key, length, "{name}"))
    output.Append(m_paramInfo.GetName());
  else if (IsKey(key, length, "{comment}"))
    output.Append(m_paramInfo.GetDescription());
  else if (IsKey(key, length, "{min}"))
    FormatNumber(output, m_paramInfo.GetMin());
  else if (IsKey(key, length, "{max}"))
    FormatNumber(output, m_paramInfo.GetMax());
  else if (IsKey(key, length, "{default}"))
    FormatNumber(output, m_paramInfo.GetDefault());
  else
    return CParamValueToText::AppendKey(output, key, length, value);
  // True even when the text is empty, so the key vanishes instead of being copied as it stands.
  return true;
}

} // namespace Tessel::DataModel::Objects
