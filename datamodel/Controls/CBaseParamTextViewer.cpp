#include "datamodel/Controls/CBaseParamTextViewer.h"

namespace Tessel::DataModel::Controls {

namespace {

// Room made at once for the shown text and the next one: a value text is
// rarely longer, so value changes do not allocate.
constexpr int kTextRoom = 63;

} // namespace

CBaseParamTextViewer::CBaseParamTextViewer(Param& param) : m_param(&param)
{
  m_text.Reserve(kTextRoom, false);
  m_newText.Reserve(kTextRoom, false);
  Connect(param);
  // Two-state and integer values show no decimals.
  const int type = param.GetInfo().GetType();
  if (type == 0 || type == 1 || type == 3)
    m_converter.SetFormat("%.0f");
  m_converter.GetChangeEvent().AddListener(m_valueListener);
}

CBaseParamTextViewer::~CBaseParamTextViewer()
{
  RemoveListeners();
  m_converter.GetChangeEvent().RemoveListener(&m_valueListener);
}

void CBaseParamTextViewer::Connect(Param& param)
{
  RemoveListeners();
  m_param = &param;
  AddListeners();
  m_converter.SetParamInfo(m_param->GetInfo());
  UpdateText();
}

void CBaseParamTextViewer::UpdateText()
{
  // Both strings keep their buffers: a value change allocates only for a
  // text longer than any before.
  m_newText.Clear(false);
  m_converter.AppendText(m_newText, m_param->GetValue());
  if (m_text == m_newText)
    return;
  m_text.AssignString(m_newText, false);
  m_textChangedEvent.Notify();
}

void CBaseParamTextViewer::OnParamInfoChanged()
{
  m_converter.SetParamInfo(m_param->GetInfo());
  Update();
}

void CBaseParamTextViewer::AddListeners()
{
  m_param->GetValueChangedEvent().AddListener(m_valueListener);
  m_param->GetCaptureBeginEvent().AddListener(m_captureBeginRelay);
  m_param->GetCaptureEndEvent().AddListener(m_captureEndRelay);
  m_param->GetInfo().GetChangeEvent().AddListener(m_infoListener);
}

void CBaseParamTextViewer::RemoveListeners()
{
  m_param->GetValueChangedEvent().RemoveListener(&m_valueListener);
  m_param->GetCaptureBeginEvent().RemoveListener(&m_captureBeginRelay);
  m_param->GetCaptureEndEvent().RemoveListener(&m_captureEndRelay);
  m_param->GetInfo().GetChangeEvent().RemoveListener(&m_infoListener);
}

} // namespace Tessel::DataModel::Controls
