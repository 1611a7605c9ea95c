/*
 * Keeps one parameter's float and its host control in step. A framework write stores the value
 * first, then tells the host, then notifies the listeners; a host write stores and notifies
 * without calling the host back. Setup must come before any write or gesture, since the process
 * and info pointers start out null.
 */
#include "rtas/TesselExt/RTASPlugin/CRTASParamAdapter.h"

#include <cmath>

#include "platform/HostLibrary/CEffectProcess.h"
#include "platform/HostLibrary/ControlValues.h"

namespace TesselExt::RTASPlugin {

namespace HostLibrary = Tessel::Platform::HostLibrary;

static_assert(std::atomic<float>::is_always_lock_free, "the audio thread reads adapter values without a lock");

CRTASParamAdapter::~CRTASParamAdapter() = default;

void CRTASParamAdapter::Setup(int32_t controlNumber, int32_t paramIndex, HostLibrary::CEffectProcess* process,
                              ParamInfos* infos)
{
  m_controlNumber = controlNumber;
  m_paramIndex = paramIndex;
  m_process = process;
  m_infos = infos;
}

void CRTASParamAdapter::SetValue(float value)
{
  // The store comes before the host call, so that the echo finds its own value already here and
  // SetFromControlValue drops it.
  if (!Exchange(value))
    return;
  m_process->PostControlValue(m_controlNumber, ToControlValue(value));
  m_valueChangedEvent.Notify();
}

void CRTASParamAdapter::SetOutputValue(float value)
{
  if (!Exchange(value))
    return;
  m_process->SetControlValue(m_controlNumber, ToControlValue(value));
  m_valueChangedEvent.Notify();
}

void CRTASParamAdapter::BeginCapture()
{
  // exchange returns the old flag, so when two threads begin at once only one of them touches the
  // control.
  if (m_captured.exchange(true, std::memory_order_relaxed))
    return;
  m_process->TouchControl(m_controlNumber);
  m_captureBeginEvent.Notify();
}

void CRTASParamAdapter::EndCapture()
{
  if (!m_captured.exchange(false, std::memory_order_relaxed))
    return;
  m_process->ReleaseControl(m_controlNumber);
  m_captureEndEvent.Notify();
}

void CRTASParamAdapter::SetFromControlValue(int32_t value)
{
  // Compared as control values, because the round trip through int32_t need not give back the same
  // float.
  if (value == ToControlValue(GetValue()))
    return;
  const Tessel::DataModel::Objects::IConstParamInfo& info = GetInfo();
  m_value.store(static_cast<float>(HostLibrary::FromControlValue(value, info.GetMin(), info.GetMax())),
                std::memory_order_relaxed);
  m_valueChangedEvent.Notify();
}

bool CRTASParamAdapter::Exchange(float value)
{
  if (std::isnan(value))
    return false;
  float current = GetValue();
  do
  {
    // A failed exchange reloads current, so a value stored meanwhile by another thread is tested
    // again here.
    if (std::isnan(current) || current == value)
      return false;
  } while (!m_value.compare_exchange_weak(current, value, std::memory_order_relaxed));
  return true;
}

int32_t CRTASParamAdapter::ToControlValue(float value)
{
  const Tessel::DataModel::Objects::IConstParamInfo& info = GetInfo();
  // The library maps an empty range (max equal to min) to its smallest
  // control value instead of dividing by zero.
  return HostLibrary::ToControlValue(value, info.GetMin(), info.GetMax());
}

} // namespace TesselExt::RTASPlugin
