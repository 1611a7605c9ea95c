#pragma once

#include <atomic>
#include <cstdint>

namespace Tessel::Platform::HostLibrary {

// One host control of an effect process: the host's view of a plug-in
// parameter as a 32-bit control value (see ControlValues.h). A plug-in
// derives from it to answer the host's questions, and hands it to
// CEffectProcess::AddControl, which keeps it.
//
// The library keeps the control's current value: written by the host's
// control changes on one thread and read on the audio thread, it is atomic.
class CPluginControl
{
public:
  CPluginControl();
  virtual ~CPluginControl();
  CPluginControl(const CPluginControl&) = delete;
  CPluginControl& operator=(const CPluginControl&) = delete;

  // 1-based. Default: the number the process gave the control when it was
  // added (0 before).
  virtual int32_t ControlNumber() const;
  // Default: the value given to SetDefaultControlValue (0 until then).
  virtual int32_t DefaultControlValue() const;
  // Told after the kept value changed, on the thread that changed it.
  // Default: nothing.
  virtual void ControlValueChanged(int32_t value);
  // The number of distinct values; -1 for a continuous control.
  virtual int32_t CountSteps() const = 0;
  // The control value a text stands for.
  virtual int32_t TextToControlValue(const char* text) const = 0;
  // Default: true.
  virtual bool IsAutomatable() const;
  // Writes the name into the host's buffer of length bytes: never more,
  // nothing when length is 0 or less (see NameBuffers.h).
  virtual void ControlName(char* buffer, int32_t length) const = 0;
  // Default: false; a hidden control is not listed to the user.
  virtual bool IsHidden() const;
  // Default: false; an inverted control is drawn with its maximum at the
  // bottom.
  virtual bool IsInverted() const;
  virtual bool IsContinuousControl() const = 0;
  // Writes the text of a control value, as ControlName writes the name.
  virtual void ControlValueText(int32_t value, char* buffer, int32_t length) const = 0;
  // Default: true; without value text the host shows the number itself.
  virtual bool HasValueText() const;
  // Writes the unit of the control's values ("dB", "Hz", "%"), as
  // ControlName writes the name. Default: none (an empty text).
  virtual void ControlUnitText(char* buffer, int32_t length) const;

  // A four-character identifier, 0 when the control has none.
  uint32_t GetControlID() const { return m_id; }
  int32_t GetValue() const { return m_value.load(std::memory_order_relaxed); }

protected:
  void SetDefaultControlValue(int32_t value) { m_defaultValue = value; }
  void SetControlID(uint32_t id) { m_id = id; }

private:
  friend class CEffectProcess;

  int32_t m_number = 0;
  uint32_t m_id = 0;
  int32_t m_defaultValue = 0;
  std::atomic<int32_t> m_value{0};
};

} // namespace Tessel::Platform::HostLibrary
