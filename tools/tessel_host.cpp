// A command-line host for plug-ins built on the host library: it loads a
// plug-in module, creates its process group and instances, and drives them
// in the order a real host does (see CPluginHost.h).
//
//   tessel_host info <module>
//
// info: the maker, the plug-in's names, its effect types, and every host
// control of an instance of the first type, after the host set the sample
// rate and reset the instance.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/HostLibrary/CEffectType.h"
#include "platform/HostLibrary/CHostedProcess.h"
#include "platform/HostLibrary/CPluginControl.h"
#include "platform/HostLibrary/CPluginHost.h"
#include "platform/HostLibrary/CProcessGroup.h"

namespace {

using namespace Tessel::Platform::HostLibrary;

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
constexpr int32_t kSampleRate = 44100;
// The name lengths hosts ask for, in characters (each buffer holds one more
// byte for the terminating zero).
constexpr int32_t kNameLengths[] = {31, 16, 8, 4};
constexpr int32_t kValueTextLength = 31;

void PrintUsage(std::FILE* stream)
{
  std::fprintf(stream, "usage: tessel_host info <plug-in module>\n");
}

// A four-character code as its characters when they are printable, else in
// hexadecimal.
std::string CodeText(uint32_t code)
{
  char text[7] = {'\''};
  for (int i = 0; i < 4; ++i)
  {
    const auto c = static_cast<unsigned char>(code >> (24 - 8 * i));
    if (c < 0x20 || c > 0x7E)
    {
      char hex[11];
      std::snprintf(hex, sizeof(hex), "0x%08X", static_cast<unsigned>(code));
      return hex;
    }
    text[i + 1] = static_cast<char>(c);
  }
  text[5] = '\'';
  return text;
}

const char* YesNo(bool value)
{
  return value ? "yes" : "no";
}

template <typename TGetName>
void PrintNames(const char* indent, TGetName getName)
{
  for (int32_t length : kNameLengths)
    std::printf("%sname (%d): %s\n", indent, length, getName(length + 1).c_str());
}

void PrintGroup(const CPluginHost& host)
{
  const CProcessGroup& group = host.GetGroup();
  std::printf("Manufacturer\n");
  std::printf("  ID: %s\n", CodeText(host.GetManufacturerID()).c_str());
  PrintNames("  ", [&](int32_t length) { return host.GetManufacturerName(length); });
  std::printf("Plug-in\n");
  PrintNames("  ", [&](int32_t length) { return host.GetPluginName(length); });
  std::printf("  names version: %d\n", group.GetNamesVersion());
  std::printf("  MIDI: %s\n", YesNo(group.SupportsMIDI()));
  std::printf("Effect types: %d\n", host.GetEffectTypeCount());
  for (int32_t index = 0; index < host.GetEffectTypeCount(); ++index)
  {
    const CEffectType& type = *host.GetEffectType(index);
    std::printf("Effect type %d\n", index);
    std::printf("  type index: %d\n", type.GetTypeIndex());
    std::printf("  plug-in ID: %s\n", CodeText(type.GetPluginID()).c_str());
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

void PrintControl(const CHostedProcess& instance, int32_t number)
{
  const CPluginControl& control = *instance.GetControl(number);
  std::printf("Control %d%s\n", number, number == instance.GetMasterBypassControl() ? " (master bypass)" : "");
  PrintNames("  ", [&](int32_t length) { return instance.GetControlName(number, length); });
  std::printf("  steps: %d\n", control.CountSteps());
  std::printf("  continuous: %s\n", YesNo(control.IsContinuousControl()));
  std::printf("  automatable: %s\n", YesNo(control.IsAutomatable()));
  const int32_t defaultValue = control.DefaultControlValue();
  std::printf("  default: %d (%s)\n", defaultValue,
              instance.GetControlValueText(number, defaultValue, kValueTextLength + 1).c_str());
  const int32_t value = instance.GetControlValue(number);
  std::printf("  value: %d (%s)\n", value, instance.GetControlValueText(number, value, kValueTextLength + 1).c_str());
}

int PrintInfo(const std::string& path)
{
  std::unique_ptr<CPluginHost> host = CPluginHost::Load(path);
  if (host == nullptr)
  {
    std::fprintf(stderr, "tessel_host: cannot load the plug-in \"%s\"\n", path.c_str());
    return kExitFailure;
  }
  std::printf("Module: %s\n", path.c_str());
  PrintGroup(*host);

  CHostedProcess* instance = host->CreateInstance(0);
  if (instance == nullptr)
  {
    std::fprintf(stderr, "tessel_host: the plug-in \"%s\" made no instance of effect type 0\n", path.c_str());
    return kExitFailure;
  }
  // A host sets the rate, then resets the instance, before it reads controls.
  if (!instance->SetSampleRate(kSampleRate) || !instance->ResetToDefaults())
  {
    std::fprintf(stderr, "tessel_host: the plug-in \"%s\" refused its set-up\n", path.c_str());
    return kExitFailure;
  }
  int32_t posts = 0;
  int32_t touches = 0;
  int32_t releases = 0;
  for (const CHostedProcess::SAutomationEvent& event : instance->TakeAutomationEvents())
  {
    posts += event.kind == CHostedProcess::EAutomationKind::kPost;
    touches += event.kind == CHostedProcess::EAutomationKind::kTouch;
    releases += event.kind == CHostedProcess::EAutomationKind::kRelease;
  }
  int32_t latency = 0;
  instance->GetFilterIntProperty(latency);

  std::printf("Instance of effect type 0\n");
  std::printf("  sample rate: %d\n", instance->GetSampleRate());
  std::printf("  latency: %d\n", latency);
  std::printf("  MIDI: %s\n", instance->IsMIDIStarted() ? "started" : "off");
  std::printf("  chunk types:");
  for (uint32_t type : instance->GetChunkTypes())
    std::printf(" %s", CodeText(type).c_str());
  std::printf("\n");
  std::printf("  automation on reset: %d posts, %d touches, %d releases\n", posts, touches, releases);
  std::printf("  controls: %d\n", instance->GetControlCount());
  for (int32_t number = 1; number <= instance->GetControlCount(); ++number)
    PrintControl(*instance, number);
  return 0;
}

} // namespace

int main(int argc, char** argv)
{
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0))
  {
    PrintUsage(stdout);
    return 0;
  }
  if (argc != 3 || std::strcmp(argv[1], "info") != 0 || argv[2][0] == '\0')
  {
    if (argc >= 2 && std::strcmp(argv[1], "info") != 0)
      std::fprintf(stderr, "tessel_host: unknown command \"%s\"\n", argv[1]);
    PrintUsage(stderr);
    return kExitUsage;
  }
  return PrintInfo(argv[2]);
}
