#pragma once

#include <atomic>
#include <cstdint>

#include "datamodel/Objects/IConstParamInfo.h"
#include "datamodel/TICaptureObject.h"
#include "foundation/Containers/TIVector.h"
#include "foundation/System/CNonBlockingEventProvider.h"

namespace Tessel::Platform::HostLibrary {
class CEffectProcess;
} // namespace Tessel::Platform::HostLibrary

namespace TesselExt::RTASPlugin {

// One plug-in parameter seen both ways: by the framework (the plug-in
// internals, the editor, MIDI input) as a float capture parameter, and by the
// host as the 32-bit control it stands for. Framework writes become automation
// writes and gestures become touch and release; host changes come in through
// SetFromControlValue, where the host's echo of the adapter's own write is
// recognised and fires nothing.
//
// Threads: SetValue and the captures come from the GUI thread and the audio
// thread (MIDI input, output publishing), SetFromControlValue from the host's
// control thread, and the audio thread reads the value once per block: the
// value and the captured flag are atomics. The three events never make the
// notifying thread wait (CNonBlockingEventProvider): listeners may be added
// and removed on any thread, and run on the thread that notifies, the audio
// thread included, unless another thread holds the list and delivers for it.
// So a listener only takes note of the change, as the timer proxies through
// which the editor and the model see a parameter do, and reads the value on
// its own thread later; it never locks, allocates or calls the host.
class CRTASParamAdapter : public virtual Tessel::DataModel::TICaptureObject<float, Tessel::DataModel::Objects::IConstParamInfo>
{
public:
  using ParamInfos = Tessel::Containers::TIVector<Tessel::DataModel::Objects::IConstParamInfo>;

  // Unusable until Setup: the owning collections default-construct their
  // elements.
  CRTASParamAdapter() = default;
  CRTASParamAdapter(const CRTASParamAdapter&) = delete;
  CRTASParamAdapter& operator=(const CRTASParamAdapter&) = delete;
  ~CRTASParamAdapter() override;

  // The host control (1-based) of process that this adapter stands for, and
  // its parameter: element paramIndex of infos (not owned; it and the process
  // outlive the adapter).
  void Setup(int32_t controlNumber, int32_t paramIndex, Tessel::Platform::HostLibrary::CEffectProcess* process,
             ParamInfos* infos);

  Tessel::Core::IEventProvider& GetValueChangedEvent() override { return m_valueChangedEvent; }
  float GetValue() const override { return m_value.load(std::memory_order_relaxed); }
  Tessel::DataModel::IConstObjectInfo& GetObjectInfo() override { return GetInfo(); }
  Tessel::DataModel::Objects::IConstParamInfo& GetInfo() override { return m_infos->GetAt(m_paramIndex); }

  // A framework write: a real change (NaN never is one) is sent to the host
  // as automation, then announced.
  void SetValue(float value) override;
  // A user gesture: touch and release reach the host strictly alternating.
  void BeginCapture() override;
  void EndCapture() override;
  bool IsCaptured() const override { return m_captured.load(std::memory_order_relaxed); }
  Tessel::Core::IEventProvider& GetCaptureBeginEvent() override { return m_captureBeginEvent; }
  Tessel::Core::IEventProvider& GetCaptureEndEvent() override { return m_captureEndEvent; }

  // The host set the control to value. A value equal to the control value of
  // the current one (the echo of the adapter's own write) changes nothing.
  void SetFromControlValue(int32_t value);
  // The write of an output parameter: as SetValue, but set on the control
  // without automation.
  void SetOutputValue(float value);

  int32_t GetControlNumber() const { return m_controlNumber; }
  int32_t GetParamIndex() const { return m_paramIndex; }

private:
  // Stores value when it differs from the current one; false when it does
  // not (or either is NaN).
  bool Exchange(float value);
  int32_t ToControlValue(float value);

  int32_t m_controlNumber = 0;
  int32_t m_paramIndex = 0;
  Tessel::Platform::HostLibrary::CEffectProcess* m_process = nullptr;
  ParamInfos* m_infos = nullptr;
  Tessel::System::CNonBlockingEventProvider m_valueChangedEvent;
  Tessel::System::CNonBlockingEventProvider m_captureBeginEvent;
  Tessel::System::CNonBlockingEventProvider m_captureEndEvent;
  std::atomic<bool> m_captured{false};
  std::atomic<float> m_value{0.0f};
};

} // namespace TesselExt::RTASPlugin
