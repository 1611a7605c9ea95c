/*
 * Keeps an effect's controls in a vector, where control number n sits at index n - 1, and carries
 * values in two directions. Writes arriving through SetControlValue update the control's atomic
 * value and notify the control. PostControlValue, TouchControl and ReleaseControl only forward to
 * the host and change no kept value themselves. Controls have to be added before the set-up is
 * closed, because lookups read the vector without a lock.
 */
#include "platform/HostLibrary/CEffectProcess.h"

#include <cstdio>

#include "platform/HostLibrary/CPluginControl.h"
#include "platform/HostLibrary/HostLibraryStatus.h"
#include "platform/HostLibrary/IProcessHost.h"

namespace Tessel::Platform::HostLibrary {

static_assert(std::atomic<bool>::is_always_lock_free, "the audio thread reads the master bypass without a lock");

CEffectProcess::CEffectProcess() = default;

CEffectProcess::~CEffectProcess() = default;

int32_t CEffectProcess::ResetToDefaults()
{
  // The loop stays within 1 to the control count, so GetControl gives no null here.
  for (int32_t number = 1; number <= GetControlCount(); ++number)
    SetControlValue(number, GetControl(number)->DefaultControlValue());
  return kNoError;
}

void CEffectProcess::SetUpControls()
{
}

int32_t CEffectProcess::GetFilterIntProperty(int32_t* value)
{
  if (value == nullptr)
    return kErrBadArgument;
  *value = 0;
  return kNoError;
}

int32_t CEffectProcess::SetSampleRate(int32_t rate)
{
  if (rate <= 0)
    return kErrBadArgument;
  m_sampleRate.store(rate, std::memory_order_relaxed);
  return kNoError;
}

int32_t CEffectProcess::SetControlValue(int32_t number, int32_t value)
{
  if (!IsControlNumber(number))
    return kErrUnknownControl;
  // The flag is set before the control is told, so ControlValueChanged already sees the new bypass
  // state.
  if (number == m_masterBypassControl)
    SetMasterBypassed(value > 0);
  CPluginControl& control = *m_controls[static_cast<std::size_t>(number - 1)];
  // The exchange stores the new value and returns the old one in a single atomic step. Writing 5
  // over 7 calls ControlValueChanged(5); writing 5 over 5 notifies nobody.
  if (control.m_value.exchange(value, std::memory_order_relaxed) != value)
    control.ControlValueChanged(value);
  return kNoError;
}

int32_t CEffectProcess::PostControlValue(int32_t number, int32_t value)
{
  if (!IsControlNumber(number))
    return kErrUnknownControl;
  if (GetHost() == nullptr)
    return kErrNoHost;
  return GetHost()->PostControlValue(number, value);
}

int32_t CEffectProcess::TouchControl(int32_t number)
{
  if (!IsControlNumber(number))
    return kErrUnknownControl;
  if (GetHost() == nullptr)
    return kErrNoHost;
  return GetHost()->TouchControl(number);
}

int32_t CEffectProcess::ReleaseControl(int32_t number)
{
  if (!IsControlNumber(number))
    return kErrUnknownControl;
  if (GetHost() == nullptr)
    return kErrNoHost;
  return GetHost()->ReleaseControl(number);
}

CPluginControl* CEffectProcess::GetControl(int32_t number) const
{
  return IsControlNumber(number) ? m_controls[static_cast<std::size_t>(number - 1)].get() : nullptr;
}

int32_t CEffectProcess::GetControlValue(int32_t number) const
{
  const CPluginControl* control = GetControl(number);
  return control != nullptr ? control->GetValue() : 0;
}

int32_t CEffectProcess::AddControl(CPluginControl* control)
{
  // Ownership is taken before the checks, so every early return below deletes the control.
  std::unique_ptr<CPluginControl> owned(control);
  if (control == nullptr)
    return kErrBadArgument;
  if (m_controlsFixed)
  {
    std::fprintf(stderr, "Host library: a control added after the control set-up is ignored\n");
    return kErrControlsFixed;
  }
  const int32_t number = GetControlCount() + 1;
  control->m_number = number;
  // Stored directly rather than through SetControlValue, so a control gets no ControlValueChanged
  // call for its starting value.
  control->m_value.store(control->DefaultControlValue(), std::memory_order_relaxed);
  // ControlNumber can be overridden. A mismatch is only logged: lookups go by the position in the
  // vector, not by the control's own answer.
  if (control->ControlNumber() != number)
    std::fprintf(stderr, "Host library: control added as number %d calls itself number %d\n", number,
                 control->ControlNumber());
  m_controls.push_back(std::move(owned));
  return number;
}

int32_t CEffectProcess::SetMasterBypassControl(int32_t number)
{
  if (!IsControlNumber(number))
    return kErrUnknownControl;
  m_masterBypassControl = number;
  // Brings the flag in line with the value the control already has; a default of 1 starts the
  // effect bypassed.
  SetMasterBypassed(GetControlValue(number) > 0);
  return kNoError;
}

} // namespace Tessel::Platform::HostLibrary
