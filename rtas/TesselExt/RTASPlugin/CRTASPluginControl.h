#pragma once

#include <cstdint>

#include "datamodel/Objects/IConstParamInfo.h"
#include "platform/HostLibrary/CPluginControl.h"

namespace TesselExt::RTASPlugin {

// The host's description of one plug-in parameter as a control: its number,
// default, steps, name and value texts, all read from the parameter's info.
// Output parameters are named "OUT:" followed by the parameter name.
//
// Steps by parameter type: 2 for the two-state types (0 and 3), the whole
// range plus one for integers (1), continuous (-1) otherwise.
class CRTASPluginControl : public Tessel::Platform::HostLibrary::CPluginControl
{
public:
  // info is not owned and outlives the control.
  CRTASPluginControl(const Tessel::DataModel::Objects::IConstParamInfo& info, int32_t controlNumber, bool isOutput);
  ~CRTASPluginControl() override;

  int32_t ControlNumber() const override;
  int32_t DefaultControlValue() const override;
  void ControlValueChanged(int32_t value) override;
  int32_t CountSteps() const override;
  // The text's leading decimal number (read in the C locale); a text without
  // one stands for the default.
  int32_t TextToControlValue(const char* text) const override;
  bool IsAutomatable() const override;
  void ControlName(char* buffer, int32_t length) const override;
  bool IsHidden() const override;
  bool IsInverted() const override;
  bool IsContinuousControl() const override;
  // The parameter's own value text, cut to fit.
  void ControlValueText(int32_t value, char* buffer, int32_t length) const override;
  bool HasValueText() const override;
  // The parameter's unit, cut to fit.
  void ControlUnitText(char* buffer, int32_t length) const override;

private:
  int32_t ToControlValue(double value) const;

  const Tessel::DataModel::Objects::IConstParamInfo& m_info;
  int32_t m_controlNumber;
  bool m_isOutput;
};

} // namespace TesselExt::RTASPlugin
