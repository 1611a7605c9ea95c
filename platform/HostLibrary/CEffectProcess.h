#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/HostLibrary/CProcess.h"

namespace Tessel::Platform::HostLibrary {

class CPluginControl;

// A process with host controls: it defines them in SetUpControls, the host
// sets them (SetControlValue), and the plug-in writes them as automation
// (PostControlValue, bracketed by TouchControl and ReleaseControl for a user
// gesture). One control may be the master bypass. Also keeps the sample rate
// and the host's channel counts.
//
// Threads: SetControlValue, PostControlValue, touch and release may come
// from any thread, the audio thread included; the kept control values, the
// master-bypass flag and the sample rate are atomics. Controls are added
// only during SetUpControls.
class CEffectProcess : public virtual CProcess
{
public:
  // The rate a process assumes until the host tells it one.
  static constexpr int32_t kInitialSampleRate = 44100;

  CEffectProcess();
  ~CEffectProcess() override;

  // The library's reset: sets every control to its default through
  // SetControlValue, so that overrides see the values.
  virtual int32_t ResetToDefaults();
  // Called once by the host after construction: add the controls here, in
  // control-number order. Default: none.
  virtual void SetUpControls();
  // An integer property of the plug-in's processing that the host asks for.
  // Default: 0.
  virtual int32_t GetFilterIntProperty(int32_t* value);
  // Keeps a positive rate; kErrBadArgument (and no change) otherwise.
  virtual int32_t SetSampleRate(int32_t rate);
  // The host's (or the plug-in's own) write of a control: the library keeps
  // the value, follows it with the master-bypass flag when number is the
  // master bypass (on when positive), and tells the control on a change.
  // kErrUnknownControl for a number outside 1 to the control count.
  virtual int32_t SetControlValue(int32_t number, int32_t value);

  // Automation write: the host records it and echoes it back into
  // SetControlValue. kErrUnknownControl, or kErrNoHost before the host
  // adopted the process.
  int32_t PostControlValue(int32_t number, int32_t value);
  // The start and end of a user gesture on a control.
  int32_t TouchControl(int32_t number);
  int32_t ReleaseControl(int32_t number);

  int32_t GetControlCount() const { return static_cast<int32_t>(m_controls.size()); }
  // 1-based; null outside 1 to the control count.
  CPluginControl* GetControl(int32_t number) const;
  // The kept value; 0 for an unknown number.
  int32_t GetControlValue(int32_t number) const;
  // 0 when there is none.
  int32_t GetMasterBypassControl() const { return m_masterBypassControl; }
  bool IsMasterBypassed() const { return m_masterBypassed.load(std::memory_order_relaxed); }

  int32_t GetSampleRate() const { return m_sampleRate.load(std::memory_order_relaxed); }
  // The host's channel counts, from the effect type's channel formats.
  int16_t GetInputChannelCount() const { return m_inputChannels; }
  int16_t GetOutputChannelCount() const { return m_outputChannels; }

protected:
  // Keeps the control and gives it the next number (1 for the first), which
  // it returns; the control starts at its default value. A null control
  // gives kErrBadArgument, a call after set-up kErrControlsFixed: the
  // control is deleted then.
  int32_t AddControl(CPluginControl* control);
  // Names an added control as the master bypass.
  int32_t SetMasterBypassControl(int32_t number);
  void SetMasterBypassed(bool bypassed) { m_masterBypassed.store(bypassed, std::memory_order_relaxed); }

private:
  friend class CHostedProcess;

  bool IsControlNumber(int32_t number) const { return number >= 1 && number <= GetControlCount(); }

  std::vector<std::unique_ptr<CPluginControl>> m_controls;
  bool m_controlsFixed = false;
  int32_t m_masterBypassControl = 0;
  std::atomic<bool> m_masterBypassed{false};
  std::atomic<int32_t> m_sampleRate{kInitialSampleRate};
  int16_t m_inputChannels = 0;
  int16_t m_outputChannels = 0;
};

} // namespace Tessel::Platform::HostLibrary
