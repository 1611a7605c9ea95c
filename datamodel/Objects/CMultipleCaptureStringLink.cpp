/*
 * Joins the source texts into one string and writes it to the targets, building it afresh from all
 * sources on each update.
 */
#include "datamodel/Objects/CMultipleCaptureStringLink.h"

namespace Tessel::DataModel::Objects {

CMultipleCaptureStringLink::CMultipleCaptureStringLink() = default;

CMultipleCaptureStringLink::~CMultipleCaptureStringLink() = default;

void CMultipleCaptureStringLink::SetSeparator(const char* separator)
{
  if (m_separator == separator)
    return;
  m_separator = separator;
  Reconfigured();
}

void CMultipleCaptureStringLink::Update(ConstString* changed)
{
  Core::CCharString text;
  bool first = true;
  for (const CItem& item : GetSources())
  {
    // Goes by position, not by text, so an empty source keeps its place: "a", "", "b" with ","
    // give "a,,b".
    if (!first)
      text.AppendString(m_separator);
    text.Append(item.source->GetValue());
    first = false;
  }
  for (int i = 0; i < GetTargetCount(); ++i)
  {
    String* target = GetTarget(i);
    if (IsFedBack(target, changed))
      continue;
    const CLinkPropagation writing(target);
    target->SetValue(text.GetString());
  }
}

} // namespace Tessel::DataModel::Objects
