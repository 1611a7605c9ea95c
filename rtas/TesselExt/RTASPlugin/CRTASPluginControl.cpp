/*
 * Describes one parameter to the host as a control: its name, unit, step count, default and the
 * text for a value. The answers come from the parameter info on each call, and numbers cross
 * between the parameter's range and the host's control range through the library's two conversion
 * functions. No current value is kept here, so ControlValueText works only from the value it is
 * passed.
 */
#include "rtas/TesselExt/RTASPlugin/CRTASPluginControl.h"

#include <cmath>
#include <memory>

#include "datamodel/Objects/IParamValueToText.h"
#include "foundation/Core/CCharString.h"
#include "platform/HostLibrary/ControlValues.h"
#include "platform/HostLibrary/NameBuffers.h"

namespace TesselExt::RTASPlugin {

namespace HostLibrary = Tessel::Platform::HostLibrary;
using Tessel::Core::CCharString;

namespace {

constexpr char kOutputPrefix[] = "OUT:";

} // namespace

CRTASPluginControl::CRTASPluginControl(const Tessel::DataModel::Objects::IConstParamInfo& info,
                                       int32_t controlNumber, bool isOutput)
  : m_info(info), m_controlNumber(controlNumber), m_isOutput(isOutput)
{
  SetDefaultControlValue(ToControlValue(m_info.GetDefault()));
}

CRTASPluginControl::~CRTASPluginControl() = default;

int32_t CRTASPluginControl::ControlNumber() const
{
  return m_controlNumber;
}

int32_t CRTASPluginControl::DefaultControlValue() const
{
  return ToControlValue(m_info.GetDefault());
}

// Empty because the host's value reaches the parameter through the effect process, whose
// SetControlValue hands it to the adapter.
void CRTASPluginControl::ControlValueChanged(int32_t)
{
}

int32_t CRTASPluginControl::CountSteps() const
{
  switch (m_info.GetType())
  {
  case 0:
  case 3:
    return 2;
  case 1: {
    // The difference is taken in float, as the info holds its bounds; a
    // count beyond the control range saturates.
    const float span = m_info.GetMax() - m_info.GetMin();
    // Both ends count: bounds 0 and 4 give 4 + 1 = 5 steps, and equal bounds give 1. fabs keeps
    // the count positive when max lies below min.
    const double steps = std::fabs(std::trunc(static_cast<double>(span))) + 1.0;
    // Compared as doubles before the cast, since converting a double outside int32_t's range is
    // undefined.
    return steps < static_cast<double>(HostLibrary::kControlValueMax) ? static_cast<int32_t>(steps)
                                                                       : HostLibrary::kControlValueMax;
  }
  // The types without steps must stay the ones for which IsContinuousControl answers true.
  default:
    return -1;
  }
}

int32_t CRTASPluginControl::TextToControlValue(const char* text) const
{
  double number = 0.0;
  // Text that does not parse gives the default rather than 0, which may lie outside the
  // parameter's range.
  if (CCharString::ParseDouble(text, number) == 0)
    number = m_info.GetDefault();
  return ToControlValue(number);
}

bool CRTASPluginControl::IsAutomatable() const
{
  return true;
}

void CRTASPluginControl::ControlName(char* buffer, int32_t length) const
{
  CCharString name(m_isOutput ? kOutputPrefix : "");
  name.Append(m_info.GetName());
  HostLibrary::CopyTextToBuffer(name, buffer, length);
}

bool CRTASPluginControl::IsHidden() const
{
  return false;
}

bool CRTASPluginControl::IsInverted() const
{
  return false;
}

bool CRTASPluginControl::IsContinuousControl() const
{
  const int type = m_info.GetType();
  return type != 0 && type != 1 && type != 3;
}

void CRTASPluginControl::ControlValueText(int32_t value, char* buffer, int32_t length) const
{
  const float number = static_cast<float>(HostLibrary::FromControlValue(value, m_info.GetMin(), m_info.GetMax()));
  char* text = nullptr;
  if (const Tessel::DataModel::Objects::IParamValueToText* converter = m_info.GetValueToText())
    converter->ValueToText(number, &text);
  // Takes over the converter's array, which is freed with delete[] on return, after the copy
  // below.
  const std::unique_ptr<char[]> owned(text);
  HostLibrary::CopyTextToBuffer(text, buffer, length);
}

bool CRTASPluginControl::HasValueText() const
{
  return true;
}

void CRTASPluginControl::ControlUnitText(char* buffer, int32_t length) const
{
  HostLibrary::CopyTextToBuffer(m_info.GetUnit(), buffer, length);
}

int32_t CRTASPluginControl::ToControlValue(double value) const
{
  // Read as floats, as the parameter holds them; an empty range (max equal
  // to min) maps to the library's smallest control value.
  return HostLibrary::ToControlValue(value, m_info.GetMin(), m_info.GetMax());
}

} // namespace TesselExt::RTASPlugin
