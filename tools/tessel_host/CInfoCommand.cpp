/*
 * Prints to standard output what a plug-in module says of itself and how its first instance
 * stands. Run checks the command line and passes the path to Print, which loads the module, prints
 * the module-wide facts, and then opens an instance and prints its state and controls. Since the
 * group is printed before the instance is made, a module that loads but makes no instance still
 * shows its names and effect types ahead of the failure status. PrintInstance and PrintControl
 * read the instance as the set-up left it and set no control.
 */
#include "tools/tessel_host/CInfoCommand.h"

#include <cstdio>
#include <vector>

#include "platform/HostLibrary/CEffectType.h"
#include "platform/HostLibrary/CPluginControl.h"
#include "platform/HostLibrary/CProcessGroup.h"
#include "platform/HostLibrary/ControlValues.h"
#include "platform/HostLibrary/Host/CHostedProcess.h"
#include "platform/HostLibrary/Host/CPluginHost.h"
#include "tools/tessel_host/CCommandLine.h"
#include "tools/tessel_host/CInstanceControls.h"
#include "tools/tessel_host/CLoadedPlugin.h"
#include "tools/tessel_host/HostLimits.h"
#include "tools/tessel_host/HostText.h"

using namespace Tessel::Platform::HostLibrary;

namespace {

// Asks for the same name once per entry of kNameLengths, so the output shows how the plug-in
// shortens it. The getter receives one more than the length printed: a length of 4 is labelled 4
// and asked for as 5.
template <typename TGetName>
void PrintNames(const char* indent, TGetName getName)
{
  for (int32_t length : HostLimits::kNameLengths)
    std::printf("%sname (%d): %s\n", indent, length, getName(length + 1).c_str());
}

} // namespace

int CInfoCommand::Run(const CCommandLine& commandLine)
{
  // The command takes no options, so a single one is a usage error; when there are several, the
  // first is the one reported.
  if (!commandLine.GetOptions().empty())
  {
    CCommandLine::ReportUnknownOption(commandLine.GetOptions().front().first);
    return HostLimits::kExitUsage;
  }
  // Print is reached only after this check has accepted the files, which the index 0 below relies
  // on.
  if (!commandLine.HasFiles({"plug-in module"}))
    return HostLimits::kExitUsage;
  return Print(commandLine.GetFiles()[0]);
}

int CInfoCommand::Print(const std::string& path)
{
  // The host and instance references used below point into this object, so they must not outlive
  // the function. On each return, failures included, its destructor flushes the printed text
  // before the module is released.
  CLoadedPlugin plugin;
  if (!plugin.Load(path))
    return HostLimits::kExitFailure;
  std::printf("Module: %s\n", path.c_str());
  PrintGroup(plugin.GetHost());

  if (!plugin.OpenInstance(HostLimits::kSampleRate))
    return HostLimits::kExitFailure;
  PrintInstance(plugin.GetInstance());
  return 0;
}

void CInfoCommand::PrintInstance(CHostedProcess& instance)
{
  int32_t posts = 0;
  int32_t touches = 0;
  int32_t releases = 0;
  // These are the events gathered while OpenInstance set the instance up. They are counted before
  // the instance is asked anything else, so that the counts stand for the set-up alone.
  for (const CHostedProcess::SAutomationEvent& event : instance.TakeAutomationEvents())
  {
    // Each comparison adds 0 or 1: a post, two touches and a release give 1, 2 and 1.
    posts += event.kind == CHostedProcess::EAutomationKind::kPost;
    touches += event.kind == CHostedProcess::EAutomationKind::kTouch;
    releases += event.kind == CHostedProcess::EAutomationKind::kRelease;
  }
  int32_t latency = 0;
  // The call's result is not looked at: when it writes nothing, the zero above is printed.
  instance.GetFilterIntProperty(latency);

  std::printf("Instance of effect type 0\n");
  std::printf("  sample rate: %d\n", instance.GetSampleRate());
  std::printf("  latency: %d\n", latency);
  std::printf("  MIDI: %s\n", instance.IsMIDIStarted() ? "started" : "off");
  std::printf("  chunk types:");
  for (uint32_t type : instance.GetChunkTypes())
    std::printf(" %s", HostText::CodeText(type).c_str());
  std::printf("\n");
  std::printf("  automation on reset: %d posts, %d touches, %d releases\n", posts, touches, releases);
  std::printf("  controls: %d\n", instance.GetControlCount());
  // Controls are numbered from 1, so the count itself is the last valid number: three controls are
  // 1, 2 and 3.
  for (int32_t number = 1; number <= instance.GetControlCount(); ++number)
    PrintControl(instance, number);
}

void CInfoCommand::PrintGroup(const CPluginHost& host)
{
  const CProcessGroup& group = host.GetGroup();
  std::printf("Manufacturer\n");
  std::printf("  ID: %s\n", HostText::CodeText(host.GetManufacturerID()).c_str());
  PrintNames("  ", [&](int32_t length) { return host.GetManufacturerName(length); });
  std::printf("Plug-in\n");
  PrintNames("  ", [&](int32_t length) { return host.GetPluginName(length); });
  std::printf("  names version: %d\n", group.GetNamesVersion());
  std::printf("  MIDI: %s\n", HostText::YesNo(group.SupportsMIDI()));
  std::printf("Effect types: %d\n", host.GetEffectTypeCount());
  // Effect types are counted from 0, unlike controls. The heading shows this position, while the
  // type index below it is the number the type itself reports.
  for (int32_t index = 0; index < host.GetEffectTypeCount(); ++index)
  {
    const CEffectType& type = *host.GetEffectType(index);
    std::printf("Effect type %d\n", index);
    std::printf("  type index: %d\n", type.GetTypeIndex());
    std::printf("  plug-in ID: %s\n", HostText::CodeText(type.GetPluginID()).c_str());
    PrintNames("  ", [&](int32_t length) { return host.GetEffectTypeName(index, length); });
    std::printf("  category: %d\n", type.GetCategory());
    std::printf("  capabilities:");
    for (int32_t capability : type.GetCapabilities())
      std::printf(" %d", capability);
    std::printf("\n");
    std::printf("  inputs: %d (format %d)\n", type.GetInputChannelCount(), type.GetInputFormat());
    std::printf("  outputs: %d (format %d)\n", type.GetOutputChannelCount(), type.GetOutputFormat());
  }
}

// A control as a host's control list shows it: its steps (with their texts
// when few) or continuous, the texts of its smallest and largest values, its
// default and its value.
void CInfoCommand::PrintControl(const CHostedProcess& instance, int32_t number)
{
  // The number must lie from 1 to GetControlCount, as the loop in PrintInstance keeps it, because
  // the result is dereferenced at once.
  const CPluginControl& control = *instance.GetControl(number);
  std::printf("Control %d%s\n", number, number == instance.GetMasterBypassControl() ? " (master bypass)" : "");
  PrintNames("  ", [&](int32_t length) { return instance.GetControlName(number, length); });
  const CInstanceControls controls(instance);
  const int32_t steps = control.CountSteps();
  const std::vector<std::string> texts = controls.StepTexts(number);
  // A control with fewer than two steps has nothing to step between and is shown as continuous.
  // StepTexts returns none above kMostListedSteps, so a control with many steps shows its count
  // alone, while one with the steps off and on prints "2 (off, on)".
  if (control.IsContinuousControl() || steps < 2)
    std::printf("  steps: continuous\n");
  else if (texts.empty())
    std::printf("  steps: %d\n", steps);
  else
    std::printf("  steps: %d (%s)\n", steps, HostText::ListText(texts, ", ").c_str());
  const std::string unit = instance.GetControlUnitText(number, HostLimits::kLongestName + 1);
  // The unit follows the upper end only, as in "0 to 100 %", and an empty unit adds no trailing
  // space. The temporary strings live until the whole printf call has ended, so their pointers
  // stay valid in it.
  std::printf("  range: %s to %s%s\n", controls.ValueText(number, kControlValueMin).c_str(),
              controls.ValueText(number, kControlValueMax).c_str(), unit.empty() ? "" : (" " + unit).c_str());
  // The default goes through the same conversion to text as the current value, so the two lines
  // can be compared directly.
  std::printf("  default: %s\n", controls.ValueText(number, control.DefaultControlValue()).c_str());
  std::printf("  value: %s\n", controls.ValueText(number, instance.GetControlValue(number)).c_str());
  std::printf("  automatable: %s\n", HostText::YesNo(control.IsAutomatable()));
}
