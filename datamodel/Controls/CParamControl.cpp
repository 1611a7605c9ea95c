#include "datamodel/Controls/CParamControl.h"

#include <climits>

namespace Tessel::DataModel::Controls {

CParamControl::CParamControl(EditedParam& param) : CBaseParamViewer(param), m_editedParam(&param) {}

CParamControl::~CParamControl() { EndCapture(); }

void CParamControl::Connect(EditedParam& param)
{
  m_editedParam = &param;
  CBaseParamViewer::Connect(param);
}

void CParamControl::BeginCapture()
{
  if (m_captured)
    return;
  m_captured = true;
  m_captureBeginEvent.Notify();
  m_editedParam->BeginCapture();
}

void CParamControl::EndCapture()
{
  if (!m_captured)
    return;
  m_captured = false;
  m_captureEndEvent.Notify();
  m_editedParam->EndCapture();
}

void CParamControl::SetPosition(float position)
{
  if (!IsEnabled())
    return;
  if (!(position < 1.0f))
    position = 1.0f;
  if (!(position > 0.0f))
    position = 0.0f;
  m_editedParam->SetValue(PositionToValue(position));
}

void CParamControl::ResetToDefault()
{
  if (!IsEnabled())
    return;
  m_editedParam->SetValue(m_editedParam->GetInfo().GetDefault());
}

void CParamControl::SetFineMode(bool fine)
{
  if (fine == m_fineMode)
    return;
  m_fineMode = fine;

  // Both directions scale the stored (coarse or fine) count, so that a
  // failed switch or a zoom changed meanwhile never leaves a different
  // coarse count behind.
  const int stored = GetPositionsCount();
  if (fine)
  {
    const int count = GetEffectivePositionsCount();
    if (count == -1)
      return;
    const long long fineCount = static_cast<long long>(count - 1) * m_fineRatio + 1;
    if (fineCount <= INT_MAX)
    {
      SetPositionsCount(static_cast<int>(fineCount));
      if (GetEffectivePositionsCount() == fineCount)
        return;
    }
    // Limited to a boolean or integer parameter's natural count, or zoomed.
    SetPositionsCount(stored);
    m_fineMode = false;
  }
  else
  {
    if (GetEffectivePositionsCount() == -1)
      return;
    // Leaves the position as it is until the next value or configuration
    // change.
    NormalizePositionsCount((stored - 1) / m_fineRatio + 1);
  }
}

void CParamControl::SetFineRatio(int ratio)
{
  if (ratio < 1)
    ratio = 1;
  if (ratio == m_fineRatio)
    return;
  if (!m_fineMode)
  {
    m_fineRatio = ratio;
    return;
  }
  SetFineMode(false);
  m_fineRatio = ratio;
  SetFineMode(true);
}

} // namespace Tessel::DataModel::Controls
