/*
 * Turns a parameter's value into text for a string object. Both a source change and a converter
 * change end in Update, which formats the current value and writes it to the target.
 */
#include "datamodel/Objects/CCaptureParamToStringLink.h"

#include "datamodel/Objects/CParamInfo.h"
#include "foundation/Core/CCharString.h"

namespace Tessel::DataModel::Objects {

CCaptureParamToStringLink::CCaptureParamToStringLink(ConstParam* source, String* target)
  : TBaseCaptureObjectLink(source, target),
    m_converter("%.1f", false, "{text_value} {unit}"),
    m_converterCommand(this, &CCaptureParamToStringLink::OnConverterChanged)
{
  // The base stored the source before the converter existed: lend it the
  // source's info now, before listening, so construction writes nothing.
  if (source != nullptr)
    m_converter.SetParamInfo(source->GetInfo());
  m_converter.GetChangeEvent().AddListener(m_converterCommand);
}

CCaptureParamToStringLink::~CCaptureParamToStringLink()
{
  // The command is destroyed before the converter, which must not be left referring to it.
  m_converter.GetChangeEvent().RemoveListener(&m_converterCommand);
}

void CCaptureParamToStringLink::OnSourceSet()
{
  if (ConstParam* source = GetSource())
    m_converter.SetParamInfo(source->GetInfo());
  else
    m_converter.SetParamInfo(CParamInfo());
}

void CCaptureParamToStringLink::OnConverterChanged()
{
  if (!IsModifyOnly())
    Update();
}

void CCaptureParamToStringLink::Update()
{
  ConstParam* source = GetSource();
  String* target = GetTarget();
  if (source == nullptr || target == nullptr)
    return;
  char* text = nullptr;
  m_converter.ValueToText(source->GetValue(), &text);
  Core::CCharString adopted;
  // The converter's buffer passes to this local string and lasts only until the function returns,
  // so the target must copy what it keeps.
  adopted.Attach(text);
  target->SetValue(adopted.GetString());
}

} // namespace Tessel::DataModel::Objects
