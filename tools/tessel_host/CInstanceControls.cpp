/*
 * Translates between what a user types and the control numbers and control values of a plug-in
 * instance. Find turns a name into a number, and ReadValue takes that number with a text and gives
 * the control value. ReadValue matches against the same StepTexts that ChoicesText puts in
 * messages, so a step text shown to the user is one that can be typed back.
 */
#include "tools/tessel_host/CInstanceControls.h"

#include <algorithm>
#include <cstdio>

#include "platform/HostLibrary/CPluginControl.h"
#include "platform/HostLibrary/ControlValues.h"
#include "platform/HostLibrary/Host/CHostedProcess.h"
#include "tools/tessel_host/HostLimits.h"
#include "tools/tessel_host/HostText.h"

using namespace Tessel::Platform::HostLibrary;

std::string CInstanceControls::Name(int32_t number) const
{
  return m_instance.GetControlName(number, HostLimits::kLongestName + 1);
}

std::string CInstanceControls::ValueText(int32_t number, int32_t value) const
{
  return m_instance.GetControlValueText(number, value, HostLimits::kValueTextLength + 1);
}

int32_t CInstanceControls::StepValue(std::size_t k, std::size_t steps)
{
  // Maps k from the range 0 to steps - 1 onto the control range: with 5 steps, k = 2 lies halfway.
  // It takes at least 2 steps, as the range would otherwise have no width.
  return ToControlValue(static_cast<double>(k), 0.0, static_cast<double>(steps - 1));
}

std::vector<std::string> CInstanceControls::StepTexts(int32_t number) const
{
  const int32_t steps = m_instance.GetControl(number)->CountSteps();
  std::vector<std::string> texts;
  // The lower bound also keeps StepValue's precondition.
  if (steps >= 2 && steps <= HostLimits::kMostListedSteps)
  {
    for (int32_t k = 0; k < steps; ++k)
      texts.push_back(ValueText(number, StepValue(static_cast<std::size_t>(k), steps)));
  }
  return texts;
}

std::string CInstanceControls::ChoicesText(int32_t number) const
{
  const std::vector<std::string> steps = StepTexts(number);
  if (!steps.empty())
    return HostText::ListText(steps, " or ");
  return "a number from " + ValueText(number, kControlValueMin) + " to " + ValueText(number, kControlValueMax);
}

int32_t CInstanceControls::Find(const std::string& name) const
{
  int32_t number = 0;
  // A number in range wins over a name: with 8 controls, "3" is control 3 even if another is named
  // 3, while "12" is looked up as a name.
  if (HostText::ParseInteger(name, 1, m_instance.GetControlCount(), number))
    return number;
  std::vector<std::string> names;
  for (number = 1; number <= m_instance.GetControlCount(); ++number)
  {
    names.push_back(Name(number));
    if (HostText::EqualsIgnoringCase(names.back(), name))
      return number;
  }
  std::fprintf(stderr, "tessel_host: the plug-in has no control \"%s\": give a number from 1 to %d or a name: %s\n",
               name.c_str(), m_instance.GetControlCount(), HostText::ListText(names, " or ").c_str());
  return 0;
}

bool CInstanceControls::ReadValue(int32_t number, const std::string& text, int32_t& value) const
{
  const std::vector<std::string> steps = StepTexts(number);
  // Steps are tried before numbers, so a step whose text is "2" is chosen by that text and not
  // read as a quantity.
  for (std::size_t k = 0; k < steps.size(); ++k)
  {
    if (HostText::EqualsIgnoringCase(steps[k], text))
    {
      value = StepValue(k, steps.size());
      return true;
    }
  }
  double wanted = 0.0;
  // The text must be a number here before the plug-in is asked to read it. The plug-in's reading
  // becomes the value; wanted serves only the range note below.
  if (!HostText::ParseNumber(text, wanted) || !m_instance.TextToControlValue(number, text.c_str(), value))
  {
    std::fprintf(stderr, "tessel_host: control %d (%s) reads no value from \"%s\": give %s\n", number,
                 Name(number).c_str(), text.c_str(), ChoicesText(number).c_str());
    return false;
  }
  const std::string lowest = ValueText(number, kControlValueMin);
  const std::string highest = ValueText(number, kControlValueMax);
  double low = 0.0;
  double high = 0.0;
  // The note needs both ends to read as numbers. A control's numbers may fall as its value rises,
  // hence min and max: for a range of "10" to "0", 12 is noted and 5 is not.
  if (HostText::ParseNumber(lowest, low) && HostText::ParseNumber(highest, high) &&
      (wanted < std::min(low, high) || wanted > std::max(low, high)))
    std::fprintf(stderr, "tessel_host: note: %s is beyond the range of control %d (%s), %s to %s: it takes %s\n",
                 text.c_str(), number, Name(number).c_str(), lowest.c_str(), highest.c_str(),
                 ValueText(number, value).c_str());
  return true;
}
