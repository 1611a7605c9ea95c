#pragma once

#include <cstdint>
#include <string>

#include "platform/HostLibrary/CPluginControl.h"
#include "platform/HostLibrary/ControlValues.h"

namespace Tessel::Platform::HostLibrary {

// A two-state control: on is the largest control value, off the smallest;
// any positive value reads as on.
class CPluginControl_OnOff : public CPluginControl
{
public:
  static constexpr int32_t kOn = kControlValueMax;
  static constexpr int32_t kOff = kControlValueMin;

  static bool IsOn(int32_t value) { return value > 0; }

  // names: newline-separated, longest first ("Bypass\nByp"). The texts of the
  // two states default to "off" and "on" when null.
  CPluginControl_OnOff(uint32_t id, const char* names, bool defaultOn, bool automatable,
                       const char* offText = nullptr, const char* onText = nullptr);
  ~CPluginControl_OnOff() override;

  int32_t CountSteps() const override;
  // The on or off text (in any case) gives that state, an integer gives on
  // when positive, anything else the default.
  int32_t TextToControlValue(const char* text) const override;
  bool IsAutomatable() const override;
  // The longest of the names that fits.
  void ControlName(char* buffer, int32_t length) const override;
  bool IsContinuousControl() const override;
  void ControlValueText(int32_t value, char* buffer, int32_t length) const override;

private:
  std::string m_names;
  std::string m_offText;
  std::string m_onText;
  bool m_automatable;
};

} // namespace Tessel::Platform::HostLibrary
