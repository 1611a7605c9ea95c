/*
 * Implements a two-state control that hands out only the two ends of the control range but reads a
 * value by its sign. Text is tried as the on text, then as the off text, then as an integer, and
 * otherwise gives the default value. The way back, from value to text, uses the same two stored
 * texts, so a displayed text can be read in again.
 */
#include "platform/HostLibrary/CPluginControl_OnOff.h"

#include <charconv>
#include <cstring>

#include "platform/HostLibrary/NameBuffers.h"

namespace Tessel::Platform::HostLibrary {

namespace {

char LowerASCII(char c)
{
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Case-insensitive in ASCII only, whatever the process locale.
bool EqualsIgnoringCase(const char* a, const char* b)
{
  for (; *a != '\0' && *b != '\0'; ++a, ++b)
  {
    if (LowerASCII(*a) != LowerASCII(*b))
      return false;
  }
  // At least one string has ended here, so they match only if both have: "on" against "only"
  // compares the terminator with 'l' and fails.
  return *a == *b;
}

} // namespace

CPluginControl_OnOff::CPluginControl_OnOff(uint32_t id, const char* names, bool defaultOn, bool automatable,
                                           const char* offText, const char* onText)
  : m_names(names != nullptr ? names : ""), m_offText(offText != nullptr ? offText : "off"),
    m_onText(onText != nullptr ? onText : "on"), m_automatable(automatable)
{
  SetControlID(id);
  SetDefaultControlValue(defaultOn ? kOn : kOff);
}

CPluginControl_OnOff::~CPluginControl_OnOff() = default;

int32_t CPluginControl_OnOff::CountSteps() const
{
  return 2;
}

int32_t CPluginControl_OnOff::TextToControlValue(const char* text) const
{
  if (text == nullptr)
    return DefaultControlValue();
  if (EqualsIgnoringCase(text, m_onText.c_str()))
    return kOn;
  if (EqualsIgnoringCase(text, m_offText.c_str()))
    return kOff;
  const char* end = text + std::strlen(text);
  long long number = 0;
  // An overflowing number or any leftover character gives the default: "7" is on, "-3" is off,
  // "1x" is neither.
  const auto [rest, error] = std::from_chars(text, end, number);
  if (error != std::errc() || rest != end)
    return DefaultControlValue();
  return number > 0 ? kOn : kOff;
}

bool CPluginControl_OnOff::IsAutomatable() const
{
  return m_automatable;
}

void CPluginControl_OnOff::ControlName(char* buffer, int32_t length) const
{
  CopyNameToBuffer(m_names.c_str(), buffer, length);
}

bool CPluginControl_OnOff::IsContinuousControl() const
{
  return false;
}

void CPluginControl_OnOff::ControlValueText(int32_t value, char* buffer, int32_t length) const
{
  CopyTextToBuffer(IsOn(value) ? m_onText.c_str() : m_offText.c_str(), buffer, length);
}

} // namespace Tessel::Platform::HostLibrary
