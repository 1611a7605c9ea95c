#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Tessel::Platform::HostLibrary {
class CHostedProcess;
}

// An instance's controls as a user names and reads them: by number or
// name, by a step's text or a number in the control's units.
//
// Threads: the thread that drives the instance (the main thread); each
// answer is asked of the plug-in as it is wanted.
class CInstanceControls
{
public:
  explicit CInstanceControls(const Tessel::Platform::HostLibrary::CHostedProcess& instance) : m_instance(instance) {}

  std::string Name(int32_t number) const;
  std::string ValueText(int32_t number, int32_t value) const;

  // The texts of a stepped control's steps in order; none for a continuous
  // control or one of too many steps to list.
  std::vector<std::string> StepTexts(int32_t number) const;

  // What a control takes, for messages: its step texts, or a number of its
  // range.
  std::string ChoicesText(int32_t number) const;

  // The control a user names: its number, or its full name (case ignored).
  // 0 (reported, with the controls there are) when there is none.
  int32_t Find(const std::string& name) const;

  // The control value a user's text stands for: the text of one of a
  // stepped control's steps (case ignored), else a number in the parameter's
  // units, which the plug-in reads. A number beyond the range is clamped as
  // the plug-in clamps it, which is noted. False (reported, with what the
  // control takes) for anything else.
  bool ReadValue(int32_t number, const std::string& text, int32_t& value) const;

private:
  // Step k of a stepped control: its steps divide the control range evenly.
  static int32_t StepValue(std::size_t k, std::size_t steps);

  const Tessel::Platform::HostLibrary::CHostedProcess& m_instance;
};
