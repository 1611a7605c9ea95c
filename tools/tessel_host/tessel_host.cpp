// A command-line host for plug-ins built on the host library: it loads a
// plug-in module, creates its process group and instances, and drives them
// in the order a real host does (see CPluginHost.h).
//
//   tessel_host info <module>
//   tessel_host generate <output.wav> [--seconds S] [--rate HZ]
//   tessel_host render <module> <input.wav> <output.wav> [options]
//   tessel_host editor <module> [options]
//
// info: the maker, the plug-in's names, its effect types, and every host
// control of an instance of the first type, after the host set the sample
// rate and reset the instance.
// generate: a test signal to render: a chord of four sawtooth voices with a
// little noise, the right channel slightly detuned, as 32-bit float WAV.
// render: the input file through an instance of the first effect type, block
// by block, into a 32-bit float WAV with the plug-in's output channels; then
// the controls and the size of the state chunk.
// editor: an instance's editor in a host window, on the user's display or on
// an X server of its own; a snapshot of it, a script of input steps played
// as a user's hand would; then the controls and the state chunk, as render.
//
// Options may come before or after the file arguments. Files are written
// under a temporary name beside their target and renamed onto it once
// complete: a failed or interrupted run leaves every file as it was.

#include <fcntl.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Core/CCharString.h"
#include "platform/HostLibrary/CEffectType.h"
#include "platform/HostLibrary/CPluginControl.h"
#include "platform/HostLibrary/CProcessGroup.h"
#include "platform/HostLibrary/ControlValues.h"
#include "platform/HostLibrary/Host/CHostedProcess.h"
#include "platform/HostLibrary/Host/CPluginHost.h"
#include "tools/tessel_host/CEditorScript.h"
#include "tools/tessel_host/cocoa/CEditorSession.h"
#include "tools/tessel_host/cocoa/GNUstepNotes.h"
#include "platform/HostLibrary/SMIDIEvent.h"
#include "tools/tessel_host/CPendingFile.h"
#include "tools/tessel_host/CPrivateDisplay.h"

namespace {

using namespace Tessel::Platform::HostLibrary;
using Tessel::Core::CCharString;

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
constexpr int32_t kSampleRate = 44100;
// The name lengths hosts ask for, in characters (each buffer holds one more
// byte for the terminating zero).
constexpr int32_t kNameLengths[] = {31, 16, 8, 4};
constexpr int32_t kLongestName = 31;
constexpr int32_t kValueTextLength = 31;
// A stepped control of at most this many steps has its step texts listed,
// and taken as values.
constexpr int32_t kMostListedSteps = 32;

constexpr int32_t kDefaultBlock = 512;
constexpr int32_t kLargestBlock = 65536;
constexpr int32_t kLowestRate = 1000;
constexpr int32_t kHighestRate = 768000;
constexpr double kDefaultSeconds = 4.0;
constexpr double kLongestSeconds = 600.0;

void PrintUsage(std::FILE* stream)
{
  std::fprintf(
    stream,
    "usage: tessel_host info <plug-in module>\n"
    "       tessel_host generate <output.wav> [--seconds S] [--rate HZ]\n"
    "       tessel_host render <plug-in module> <input.wav> <output.wav> [options]\n"
    "       tessel_host editor <plug-in module> [options]\n"
    "       tessel_host --help\n"
    "info: the plug-in's names, effect types and host controls, each with its steps, range and default\n"
    "generate: a test chord to render (%g seconds at %d Hz unless told otherwise, 32-bit float WAV)\n"
    "render: the input through the plug-in, block by block, into a 32-bit float WAV\n"
    "render options (before or after the files):\n"
    "  --block FRAMES                   frames per block, 1 to %d (default %d)\n"
    "  --rate HZ                        the plug-in's and the output's sample rate, %d to %d (default: the input's)\n"
    "  --set CONTROL=VALUE              sets a control, by number or name, to a number in its units or one of\n"
    "                                   the texts info lists (repeatable; a number beyond the range is clamped)\n"
    "  --automate CONTROL=FROM:TO       moves a control from one value to another over the file\n"
    "  --cc FRAME:CHANNEL:NUMBER:VALUE  sends a MIDI control change at a frame of the file\n"
    "  --load-state FILE                restores a saved state chunk before rendering\n"
    "  --save-state FILE                saves the state chunk after rendering\n"
    "Files are replaced only once complete, and only regular files that may be written (links are\n"
    "followed); an output is never one of the files read.\n"
    "The phaser's Wet starts at 0 %%: until it is set, only the dry sound is heard, so a\n"
    "single --set of another control changes nothing audible.\n"
    "A MIDI control change moves the parameter that the plug-in's state maps it to\n"
    "(a mapping saved in a state, given with --load-state); the default state maps none.\n"
    "editor: the plug-in's editor in a window of the host, then the controls and the state, as render\n"
    "editor options (and render's --rate, --set, --load-state, --save-state):\n"
    "  --snapshot FILE.png              writes what the editor shows once it has drawn (after the script)\n"
    "  --script FILE                    plays the steps of the file, one a line (# starts a comment):\n"
    "      click X,Y | double-click X,Y | right-click X,Y   at a point of the editor, from its top-left\n"
    "      drag X,Y DX,DY [shift] [control] [alt]          presses there, moves by DX,DY, lets go\n"
    "      wheel X,Y STEPS                                 turns the wheel, up when STEPS is positive\n"
    "      choose TITLE                                    the item of the open pop-up menu (\"A > B\": of A's submenu)\n"
    "                                                      (a click that opened it holds its button until then)\n"
    "      answer PATH | cancel                            the open file panel\n"
    "      ok                                              the open alert's default button\n"
    "      wait MILLISECONDS | snapshot FILE.png\n"
    "  --step-limit SECONDS             how long a step may wait for a menu or panel, or for one to close (default 10)\n"
    "  --verbose                        also prints GNUstep's own notes (window manager, X errors)\n"
    "Without --snapshot or --script the editor runs until its window is closed. It shows on DISPLAY; without\n"
    "one, the host starts an X server of its own (Xvfb, package xvfb) for the run, which then needs\n"
    "--snapshot or --script. Input reaches the editor through the display as a user's does (XTEST).\n"
    "A step that leaves a menu, panel or alert open ends the run with an error after the step limit.\n"
    "An alert or file panel that the editor shows while it opens (a skin that fails) is printed, and is\n"
    "answered by the script's first steps (ok, answer, cancel); else the run ends with an error after\n"
    "the step limit.\n",
    kDefaultSeconds, kSampleRate, kLargestBlock, kDefaultBlock, kLowestRate, kHighestRate);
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

// The whole text as a number, read in the C locale.
bool ParseNumber(const std::string& text, double& value)
{
  double parsed = 0.0;
  if (text.empty() || CCharString::ParseDouble(text.c_str(), parsed) != static_cast<int>(text.size()) ||
      !std::isfinite(parsed))
    return false;
  value = parsed;
  return true;
}

bool ParseInteger(const std::string& text, int32_t low, int32_t high, int32_t& value)
{
  int parsed = 0;
  if (text.empty() || CCharString::ParseInt(text.c_str(), parsed, 10) != static_cast<int>(text.size()) ||
      parsed < low || parsed > high)
    return false;
  value = parsed;
  return true;
}

std::vector<std::string> Split(const std::string& text, char separator)
{
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find(separator, start)) != std::string::npos; start = end + 1)
    parts.push_back(text.substr(start, end - start));
  parts.push_back(text.substr(start));
  return parts;
}

// "a, b or c".
std::string ListText(const std::vector<std::string>& items, const char* last)
{
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i)
  {
    if (i > 0)
      text += i + 1 == items.size() ? last : ", ";
    text += items[i];
  }
  return text;
}

bool EqualsIgnoringCase(const std::string& a, const std::string& b)
{
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return (x >= 'A' && x <= 'Z' ? x - 'A' + 'a' : x) == (y >= 'A' && y <= 'Z' ? y - 'A' + 'a' : y);
         });
}

// -- Files --------------------------------------------------------------------

// Whether two paths name one file: an existing one under any spelling or
// link, or the same place for a file yet to be written.
bool SameFile(const std::string& a, const std::string& b)
{
  namespace fs = std::filesystem;
  std::error_code error;
  if (fs::equivalent(a, b, error))
    return true;
  const fs::path first = fs::weakly_canonical(a, error);
  if (error)
    return false;
  const fs::path second = fs::weakly_canonical(b, error);
  return !error && first == second;
}

// A saved state: the whole of a regular file no larger than the largest
// chunk a host takes; false (reported) for a folder, a device, a larger file
// or one that cannot be read.
bool ReadStateFile(const std::string& path, std::vector<uint8_t>& bytes)
{
  // Not blocking on a pipe given by mistake; no effect on a regular file.
  const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  struct stat info;
  const int error = descriptor < 0 || fstat(descriptor, &info) != 0 ? errno : 0;
  const char* problem = error != 0 ? std::strerror(error) : nullptr;
  if (problem == nullptr && !S_ISREG(info.st_mode))
    problem = S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a file";
  if (problem == nullptr && info.st_size > CHostedProcess::kMaxChunkSize)
    problem = "it is larger than any state";
  bytes.clear();
  if (problem == nullptr)
  {
    bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t at = 0;
    while (at < bytes.size())
    {
      const ssize_t n = read(descriptor, bytes.data() + at, bytes.size() - at);
      if (n < 0 && errno == EINTR)
        continue;
      if (n <= 0)
        break;
      at += static_cast<std::size_t>(n);
    }
    if (at != bytes.size())
      problem = "it changed while being read";
  }
  if (descriptor >= 0)
    close(descriptor);
  if (problem != nullptr)
    std::fprintf(stderr, "tessel_host: cannot read \"%s\": %s\n", path.c_str(), problem);
  return problem == nullptr;
}

// Sound files, closed when the holder goes.
struct SSoundFileCloser
{
  void operator()(SNDFILE* file) const { sf_close(file); }
};
using SoundFile = std::unique_ptr<SNDFILE, SSoundFileCloser>;

// A 32-bit float WAV file written into the pending file; null (reported)
// when it cannot be made.
SoundFile OpenOutputFile(CPendingFile& pending, const std::string& path, int32_t channels, int32_t rate)
{
  const int descriptor = pending.Open();
  if (descriptor < 0)
    return nullptr;
  SF_INFO info{};
  info.channels = channels;
  info.samplerate = rate;
  info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
  SoundFile file(sf_open_fd(descriptor, SFM_WRITE, &info, SF_FALSE));
  if (file == nullptr)
    std::fprintf(stderr, "tessel_host: cannot write \"%s\": %s\n", path.c_str(), sf_strerror(nullptr));
  return file;
}

bool WriteFrames(SNDFILE* file, const std::string& path, const float* samples, sf_count_t frames)
{
  if (sf_writef_float(file, samples, frames) != frames)
  {
    std::fprintf(stderr, "tessel_host: cannot write \"%s\": %s\n", path.c_str(), sf_strerror(file));
    return false;
  }
  return true;
}

// Completes the file's header; false (reported) when that fails.
bool CloseSoundFile(SoundFile& file, const std::string& path)
{
  if (sf_close(file.release()) != 0)
  {
    std::fprintf(stderr, "tessel_host: cannot write \"%s\"\n", path.c_str());
    return false;
  }
  return true;
}

// Whether libsndfile found a chunk of the file shorter than its header gives
// it, as its log tells ("data : 176400 (should be 99912)"); it then reads
// what there is.
bool LogShowsCutShort(SNDFILE* file)
{
  char log[4096] = {};
  sf_command(file, SFC_GET_LOG_INFO, log, sizeof(log));
  constexpr char kShouldBe[] = "(should be ";
  for (const char* at = log; (at = std::strstr(at, kShouldBe)) != nullptr; ++at)
  {
    const char* line = at;
    while (line > log && line[-1] != '\n')
      --line;
    const char* colon = std::strchr(line, ':');
    long long given = 0;
    long long real = 0;
    if (colon != nullptr && colon < at && std::sscanf(colon + 1, "%lld", &given) == 1 &&
        std::sscanf(at + sizeof(kShouldBe) - 1, "%lld", &real) == 1 && real < given)
      return true;
  }
  return false;
}

// The frames the file really holds, read through once; the file is back at
// its start afterwards. A file that holds fewer than its header gives (cut
// short) is noted. -1 (reported) when it cannot be read back.
sf_count_t CountFrames(SNDFILE* file, const SF_INFO& info, const std::string& path)
{
  constexpr sf_count_t kChunk = 4096;
  std::vector<float> scratch(static_cast<std::size_t>(kChunk * info.channels));
  sf_count_t frames = 0;
  for (sf_count_t n; (n = sf_readf_float(file, scratch.data(), kChunk)) > 0;)
    frames += n;
  if (sf_seek(file, 0, SEEK_SET) != 0)
  {
    std::fprintf(stderr, "tessel_host: cannot read \"%s\": %s\n", path.c_str(), sf_strerror(file));
    return -1;
  }
  if (frames < info.frames || LogShowsCutShort(file))
    std::fprintf(stderr, "tessel_host: note: \"%s\" is cut short: it holds %lld frames, fewer than its header gives\n",
                 path.c_str(), static_cast<long long>(frames));
  return frames;
}

// -- Controls -----------------------------------------------------------------

std::string ControlName(const CHostedProcess& instance, int32_t number)
{
  return instance.GetControlName(number, kLongestName + 1);
}

std::string ValueText(const CHostedProcess& instance, int32_t number, int32_t value)
{
  return instance.GetControlValueText(number, value, kValueTextLength + 1);
}

// Step k of a stepped control: its steps divide the control range evenly.
int32_t StepValue(std::size_t k, std::size_t steps)
{
  return ToControlValue(static_cast<double>(k), 0.0, static_cast<double>(steps - 1));
}

// The texts of a stepped control's steps in order; none for a continuous
// control or one of too many steps to list.
std::vector<std::string> StepTexts(const CHostedProcess& instance, int32_t number)
{
  const int32_t steps = instance.GetControl(number)->CountSteps();
  std::vector<std::string> texts;
  if (steps >= 2 && steps <= kMostListedSteps)
  {
    for (int32_t k = 0; k < steps; ++k)
      texts.push_back(ValueText(instance, number, StepValue(static_cast<std::size_t>(k), steps)));
  }
  return texts;
}

// What a control takes, for messages: its step texts, or a number of its
// range.
std::string ChoicesText(const CHostedProcess& instance, int32_t number)
{
  const std::vector<std::string> steps = StepTexts(instance, number);
  if (!steps.empty())
    return ListText(steps, " or ");
  return "a number from " + ValueText(instance, number, kControlValueMin) + " to " +
         ValueText(instance, number, kControlValueMax);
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

// A control as a host's control list shows it: its steps (with their texts
// when few) or continuous, the texts of its smallest and largest values, its
// default and its value.
void PrintControl(const CHostedProcess& instance, int32_t number)
{
  const CPluginControl& control = *instance.GetControl(number);
  std::printf("Control %d%s\n", number, number == instance.GetMasterBypassControl() ? " (master bypass)" : "");
  PrintNames("  ", [&](int32_t length) { return instance.GetControlName(number, length); });
  const int32_t steps = control.CountSteps();
  const std::vector<std::string> texts = StepTexts(instance, number);
  if (control.IsContinuousControl() || steps < 2)
    std::printf("  steps: continuous\n");
  else if (texts.empty())
    std::printf("  steps: %d\n", steps);
  else
    std::printf("  steps: %d (%s)\n", steps, ListText(texts, ", ").c_str());
  const std::string unit = instance.GetControlUnitText(number, kLongestName + 1);
  std::printf("  range: %s to %s%s\n", ValueText(instance, number, kControlValueMin).c_str(),
              ValueText(instance, number, kControlValueMax).c_str(), unit.empty() ? "" : (" " + unit).c_str());
  std::printf("  default: %s\n", ValueText(instance, number, control.DefaultControlValue()).c_str());
  std::printf("  value: %s\n", ValueText(instance, number, instance.GetControlValue(number)).c_str());
  std::printf("  automatable: %s\n", YesNo(control.IsAutomatable()));
}

// The control a user names: its number, or its full name (case ignored).
// 0 (reported, with the controls there are) when there is none.
int32_t FindControl(const CHostedProcess& instance, const std::string& name)
{
  int32_t number = 0;
  if (ParseInteger(name, 1, instance.GetControlCount(), number))
    return number;
  std::vector<std::string> names;
  for (number = 1; number <= instance.GetControlCount(); ++number)
  {
    names.push_back(ControlName(instance, number));
    if (EqualsIgnoringCase(names.back(), name))
      return number;
  }
  std::fprintf(stderr, "tessel_host: the plug-in has no control \"%s\": give a number from 1 to %d or a name: %s\n",
               name.c_str(), instance.GetControlCount(), ListText(names, " or ").c_str());
  return 0;
}

// The control value a user's text stands for: the text of one of a stepped
// control's steps (case ignored), else a number in the parameter's units,
// which the plug-in reads. A number beyond the range is clamped as the
// plug-in clamps it, which is noted. False (reported, with what the control
// takes) for anything else.
bool ReadControlValue(const CHostedProcess& instance, int32_t number, const std::string& text, int32_t& value)
{
  const std::vector<std::string> steps = StepTexts(instance, number);
  for (std::size_t k = 0; k < steps.size(); ++k)
  {
    if (EqualsIgnoringCase(steps[k], text))
    {
      value = StepValue(k, steps.size());
      return true;
    }
  }
  double wanted = 0.0;
  if (!ParseNumber(text, wanted) || !instance.TextToControlValue(number, text.c_str(), value))
  {
    std::fprintf(stderr, "tessel_host: control %d (%s) reads no value from \"%s\": give %s\n", number,
                 ControlName(instance, number).c_str(), text.c_str(), ChoicesText(instance, number).c_str());
    return false;
  }
  const std::string lowest = ValueText(instance, number, kControlValueMin);
  const std::string highest = ValueText(instance, number, kControlValueMax);
  double low = 0.0;
  double high = 0.0;
  if (ParseNumber(lowest, low) && ParseNumber(highest, high) &&
      (wanted < std::min(low, high) || wanted > std::max(low, high)))
    std::fprintf(stderr, "tessel_host: note: %s is beyond the range of control %d (%s), %s to %s: it takes %s\n",
                 text.c_str(), number, ControlName(instance, number).c_str(), lowest.c_str(), highest.c_str(),
                 ValueText(instance, number, value).c_str());
  return true;
}

// -- Commands -----------------------------------------------------------------

// A command's arguments: its files and its options with their values, each
// in the order given, wherever the options stand.
struct SArguments
{
  bool help = false;
  std::vector<std::string> files;
  std::vector<std::pair<std::string, std::string>> options;
};

constexpr char kVerbose[] = "--verbose";

bool IsHelp(const std::string& argument)
{
  return argument == "--help" || argument == "-h";
}

// An argument beginning with "--" is an option and takes the next as its
// value, but for --help, which asks for the usage, and --verbose, which
// stands alone. False (reported) when an option has none.
bool SplitArguments(int argc, char** argv, SArguments& arguments)
{
  for (int i = 2; i < argc; ++i)
  {
    const std::string argument = argv[i];
    if (IsHelp(argument))
    {
      arguments.help = true;
      continue;
    }
    if (argument.compare(0, 2, "--") != 0)
    {
      arguments.files.push_back(argument);
      continue;
    }
    if (argument == kVerbose)
    {
      arguments.options.emplace_back(argument, "");
      continue;
    }
    if (i + 1 >= argc)
    {
      std::fprintf(stderr, "tessel_host: option \"%s\" needs a value\n", argument.c_str());
      return false;
    }
    arguments.options.emplace_back(argument, argv[++i]);
  }
  return true;
}

// Whether the command has count files, none of them empty; the usage is
// shown when not.
bool HasFiles(const SArguments& arguments, std::size_t count)
{
  const bool valid = arguments.files.size() == count &&
                     std::none_of(arguments.files.begin(), arguments.files.end(),
                                  [](const std::string& file) { return file.empty(); });
  if (!valid)
    PrintUsage(stderr);
  return valid;
}

bool ReportUnknownOption(const std::string& option)
{
  std::fprintf(stderr, "tessel_host: unknown option \"%s\" (tessel_host --help lists them)\n", option.c_str());
  return false;
}

bool ReportBadValue(const std::string& option, const std::string& value, const std::string& expected)
{
  std::fprintf(stderr, "tessel_host: option %s: cannot read \"%s\": give %s\n", option.c_str(), value.c_str(),
               expected.c_str());
  return false;
}

// The plug-in module at the path, loaded: a bare name is a file in the
// current folder, never a library found on the search path. A module
// without its data folder runs on its built-in fallbacks, which is noted.
// Null (reported) when the file is missing or is not a plug-in module.
std::unique_ptr<CPluginHost> LoadModule(const std::string& path)
{
  namespace fs = std::filesystem;
  struct stat info;
  const char* problem = nullptr;
  if (stat(path.c_str(), &info) != 0)
    problem = std::strerror(errno);
  else if (S_ISDIR(info.st_mode))
    problem = "it is a folder";
  else if (!S_ISREG(info.st_mode))
    problem = "it is not a file";
  std::unique_ptr<CPluginHost> host;
  if (problem == nullptr)
  {
    host = CPluginHost::Load(path.find('/') == std::string::npos ? "./" + path : path);
    if (host == nullptr)
      problem = "it is not a plug-in module";
  }
  if (problem != nullptr)
  {
    std::fprintf(stderr, "tessel_host: cannot load the plug-in \"%s\": %s\n", path.c_str(), problem);
    return nullptr;
  }
  const fs::path module(path);
  const fs::path data = module.parent_path() / (module.stem().string() + " data");
  std::error_code error;
  if (!fs::is_directory(data, error))
    std::fprintf(stderr,
                 "tessel_host: note: the plug-in's data folder \"%s\" is missing: it runs without the files it "
                 "holds (models, factory presets)\n",
                 data.c_str());
  return host;
}

// The module's first effect type as an instance that a host has set up: its
// rate set, then reset. Null (reported) when any step fails.
CHostedProcess* OpenInstance(CPluginHost& host, const std::string& path, int32_t rate)
{
  CHostedProcess* instance = host.CreateInstance(0);
  if (instance == nullptr)
  {
    std::fprintf(stderr, "tessel_host: the plug-in \"%s\" made no instance of effect type 0\n", path.c_str());
    return nullptr;
  }
  if (!instance->SetSampleRate(rate) || !instance->ResetToDefaults())
  {
    std::fprintf(stderr, "tessel_host: the plug-in \"%s\" refused its set-up\n", path.c_str());
    return nullptr;
  }
  return instance;
}

int PrintInfo(const std::string& path)
{
  std::unique_ptr<CPluginHost> host = LoadModule(path);
  if (host == nullptr)
    return kExitFailure;
  std::printf("Module: %s\n", path.c_str());
  PrintGroup(*host);

  CHostedProcess* instance = OpenInstance(*host, path, kSampleRate);
  if (instance == nullptr)
    return kExitFailure;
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

int RunInfo(const SArguments& arguments)
{
  if (!arguments.options.empty())
  {
    ReportUnknownOption(arguments.options.front().first);
    return kExitUsage;
  }
  if (!HasFiles(arguments, 1))
    return kExitUsage;
  return PrintInfo(arguments.files[0]);
}

// A sawtooth at phase t (0 to 1) advancing by step a sample, its step
// smoothed over one sample on each side (polyBLEP), which keeps the aliasing
// low.
double SmoothSaw(double t, double step)
{
  double saw = 2.0 * t - 1.0;
  if (t < step)
  {
    const double x = t / step;
    saw -= x + x - x * x - 1.0;
  }
  else if (t > 1.0 - step)
  {
    const double x = (t - 1.0) / step;
    saw -= x * x + x + x + 1.0;
  }
  return saw;
}

// A chord of band-limited sawtooth voices (A2 E3 A3 C4) with a little white
// noise, faded in and out; the right channel is detuned by 3 cents.
int Generate(const std::string& path, double seconds, int32_t rate)
{
  constexpr double kVoices[] = {110.0, 164.814, 220.0, 261.626};
  constexpr double kVoiceLevel = 0.1;
  constexpr double kNoiseLevel = 0.02;
  constexpr double kFadeSeconds = 0.02;
  constexpr int kChannels = 2;
  const double detune[kChannels] = {1.0, std::pow(2.0, 3.0 / 1200.0)};

  const auto frames = static_cast<sf_count_t>(std::llround(seconds * rate));
  CPendingFile pending(path);
  SoundFile file = OpenOutputFile(pending, path, kChannels, rate);
  if (file == nullptr)
    return kExitFailure;

  double phases[kChannels][std::size(kVoices)] = {};
  uint32_t noise = 0x2545F491u;
  const auto fadeFrames = static_cast<double>(std::max<sf_count_t>(1, std::llround(kFadeSeconds * rate)));
  std::vector<float> block(static_cast<std::size_t>(kDefaultBlock) * kChannels);
  for (sf_count_t start = 0; start < frames; start += kDefaultBlock)
  {
    const sf_count_t count = std::min<sf_count_t>(kDefaultBlock, frames - start);
    for (sf_count_t n = 0; n < count; ++n)
    {
      const sf_count_t frame = start + n;
      const double fade = std::min({1.0, static_cast<double>(frame) / fadeFrames,
                                    static_cast<double>(frames - 1 - frame) / fadeFrames});
      for (int c = 0; c < kChannels; ++c)
      {
        double sample = 0.0;
        for (std::size_t v = 0; v < std::size(kVoices); ++v)
        {
          const double step = kVoices[v] * detune[c] / rate;
          double& t = phases[c][v];
          sample += kVoiceLevel * SmoothSaw(t, step);
          t += step;
          if (t >= 1.0)
            t -= 1.0;
        }
        noise = noise * 1664525u + 1013904223u;
        sample += kNoiseLevel * (static_cast<double>(noise >> 8) / 8388608.0 - 1.0);
        block[static_cast<std::size_t>(n * kChannels + c)] = static_cast<float>(fade * sample);
      }
    }
    if (!WriteFrames(file.get(), path, block.data(), count))
      return kExitFailure;
  }
  if (!CloseSoundFile(file, path) || !pending.Commit())
    return kExitFailure;
  std::printf("Generated \"%s\": %lld frames, %d channels, %d Hz\n", path.c_str(), static_cast<long long>(frames),
              kChannels, rate);
  return 0;
}

int RunGenerate(const SArguments& arguments)
{
  double seconds = kDefaultSeconds;
  int32_t rate = kSampleRate;
  for (const auto& [option, value] : arguments.options)
  {
    if (option == "--seconds")
    {
      if (!ParseNumber(value, seconds) || seconds <= 0.0 || seconds > kLongestSeconds)
      {
        ReportBadValue(option, value, "a number of seconds above 0, up to 600");
        return kExitUsage;
      }
    }
    else if (option == "--rate")
    {
      if (!ParseInteger(value, kLowestRate, kHighestRate, rate))
      {
        ReportBadValue(option, value, "a rate in Hz from 1000 to 768000");
        return kExitUsage;
      }
    }
    else
    {
      ReportUnknownOption(option);
      return kExitUsage;
    }
  }
  if (!HasFiles(arguments, 1))
    return kExitUsage;
  return Generate(arguments.files[0], seconds, rate);
}

struct SControlSetting
{
  std::string control;
  std::string value;
};

struct SAutomation
{
  std::string control;
  std::string from;
  std::string to;
};

struct SControlChange
{
  int64_t frame;
  int32_t channel;
  int32_t number;
  int32_t value;
};

struct SRenderOptions
{
  std::string module;
  std::string input;
  std::string output;
  int32_t block = kDefaultBlock;
  int32_t rate = 0; // 0: the input's
  std::vector<SControlSetting> settings;
  std::vector<SAutomation> automations;
  std::vector<SControlChange> controlChanges;
  std::string loadState;
  std::string saveState;
};

// "CONTROL=VALUE": false when there is no '=' or either side is empty.
bool SplitAssignment(const std::string& text, std::string& control, std::string& value)
{
  const std::size_t at = text.find('=');
  if (at == std::string::npos || at == 0 || at + 1 == text.size())
    return false;
  control = text.substr(0, at);
  value = text.substr(at + 1);
  return true;
}

// Reads the render options; false (reported) for anything it does not
// understand. Control values are read once the plug-in is loaded.
bool ParseRenderOptions(const SArguments& arguments, SRenderOptions& options)
{
  for (const auto& [option, value] : arguments.options)
  {
    if (option == "--block")
    {
      if (!ParseInteger(value, 1, kLargestBlock, options.block))
        return ReportBadValue(option, value, "a number of frames from 1 to 65536");
    }
    else if (option == "--rate")
    {
      if (!ParseInteger(value, kLowestRate, kHighestRate, options.rate))
        return ReportBadValue(option, value, "a rate in Hz from 1000 to 768000");
    }
    else if (option == "--set")
    {
      SControlSetting& setting = options.settings.emplace_back();
      if (!SplitAssignment(value, setting.control, setting.value))
        return ReportBadValue(option, value, "CONTROL=VALUE");
    }
    else if (option == "--automate")
    {
      SAutomation& automation = options.automations.emplace_back();
      std::string range;
      const bool assigned = SplitAssignment(value, automation.control, range);
      const std::vector<std::string> ends = Split(range, ':');
      if (!assigned || ends.size() != 2 || ends[0].empty() || ends[1].empty())
        return ReportBadValue(option, value, "CONTROL=FROM:TO");
      automation.from = ends[0];
      automation.to = ends[1];
    }
    else if (option == "--cc")
    {
      const std::vector<std::string> fields = Split(value, ':');
      SControlChange change{};
      int32_t frame = 0;
      if (fields.size() != 4 || !ParseInteger(fields[0], 0, std::numeric_limits<int32_t>::max(), frame) ||
          !ParseInteger(fields[1], 1, 16, change.channel) || !ParseInteger(fields[2], 0, 127, change.number) ||
          !ParseInteger(fields[3], 0, 127, change.value))
        return ReportBadValue(option, value, "FRAME:CHANNEL:NUMBER:VALUE, a channel from 1 to 16, a number and a "
                                             "value from 0 to 127");
      change.frame = frame;
      options.controlChanges.push_back(change);
    }
    else if (option == "--load-state" || option == "--save-state")
    {
      if (value.empty())
        return ReportBadValue(option, value, "a file");
      (option == "--load-state" ? options.loadState : options.saveState) = value;
    }
    else
    {
      return ReportUnknownOption(option);
    }
  }
  std::stable_sort(options.controlChanges.begin(), options.controlChanges.end(),
                   [](const SControlChange& a, const SControlChange& b) { return a.frame < b.frame; });
  return true;
}

// No file is written over one that is read, nor written twice: false
// (reported) when the output or the state to save is the module, the input
// or the other. (Saving the state over the one loaded is fine: it is read
// first.)
bool CheckFiles(const SRenderOptions& options)
{
  struct SFile
  {
    const char* role;
    const std::string& path;
  };
  const SFile read[] = {{"the plug-in module", options.module}, {"the input", options.input}};
  const SFile written[] = {{"the output", options.output}, {"the state to save", options.saveState}};
  for (const SFile& target : written)
  {
    if (target.path.empty())
      continue;
    for (const SFile& source : read)
    {
      if (SameFile(target.path, source.path))
      {
        std::fprintf(stderr, "tessel_host: %s \"%s\" is %s \"%s\": give another file\n", target.role,
                     target.path.c_str(), source.role, source.path.c_str());
        return false;
      }
    }
  }
  if (!options.saveState.empty() && SameFile(options.output, options.saveState))
  {
    std::fprintf(stderr, "tessel_host: the output and the state to save are one file \"%s\": give another file\n",
                 options.output.c_str());
    return false;
  }
  return true;
}

// Restores a chunk saved by --save-state. A chunk the plug-in did not take
// (its state then equals the one before) is an error; one it took with
// adjustments (an older or edited state) is not.
bool LoadState(CHostedProcess& instance, const std::string& path)
{
  std::vector<uint8_t> chunk;
  if (!ReadStateFile(path, chunk))
    return false;
  std::vector<uint8_t> before;
  const std::vector<uint32_t> types = instance.GetChunkTypes();
  const bool haveBefore = !types.empty() && instance.GetChunk(types.front(), before);
  if (!instance.SetChunk(chunk))
  {
    std::fprintf(stderr, "tessel_host: the plug-in refused the state in \"%s\"\n", path.c_str());
    return false;
  }
  bool equal = false;
  if (instance.CompareChunk(chunk, equal) && equal)
    return true;
  if (haveBefore && instance.CompareChunk(before, equal) && equal)
  {
    std::fprintf(stderr, "tessel_host: the plug-in could not read the state in \"%s\"\n", path.c_str());
    return false;
  }
  return true;
}

// The input sound file, with the frames it really holds.
struct SInput
{
  SoundFile file;
  SF_INFO info{};
  sf_count_t frames = 0;
};

// Opens the input; false (reported) when it cannot be read or its rate (or
// the one given) is out of reach.
bool OpenInput(const SRenderOptions& options, SInput& input, int32_t& rate)
{
  input.file.reset(sf_open(options.input.c_str(), SFM_READ, &input.info));
  if (input.file == nullptr)
  {
    std::fprintf(stderr, "tessel_host: cannot read \"%s\": %s\n", options.input.c_str(), sf_strerror(nullptr));
    return false;
  }
  rate = options.rate != 0 ? options.rate : input.info.samplerate;
  if (rate < kLowestRate || rate > kHighestRate)
  {
    std::fprintf(stderr, "tessel_host: \"%s\" has a sample rate of %d Hz; give one from %d to %d with --rate\n",
                 options.input.c_str(), rate, kLowestRate, kHighestRate);
    return false;
  }
  input.frames = CountFrames(input.file.get(), input.info, options.input);
  return input.frames >= 0;
}

// A control moved over the file by --automate, in control values.
struct SRamp
{
  int32_t number;
  double from;
  double to;
};

// The state to load, then the controls to set, then the automated controls
// at their start; 0, or the exit status of the first that fails (reported):
// a control or value the plug-in does not have is a usage error, as every
// malformed option is, whenever it is read.
int SetUpControls(CHostedProcess& instance, const SRenderOptions& options, std::vector<SRamp>& ramps)
{
  if (!options.loadState.empty() && !LoadState(instance, options.loadState))
    return kExitFailure;
  for (const SControlSetting& setting : options.settings)
  {
    const int32_t number = FindControl(instance, setting.control);
    int32_t value = 0;
    if (number == 0 || !ReadControlValue(instance, number, setting.value, value))
      return kExitUsage;
    if (!instance.SetControlValue(number, value))
      return kExitFailure;
  }
  for (const SAutomation& automation : options.automations)
  {
    const int32_t number = FindControl(instance, automation.control);
    int32_t from = 0;
    int32_t to = 0;
    if (number == 0 || !ReadControlValue(instance, number, automation.from, from) ||
        !ReadControlValue(instance, number, automation.to, to))
      return kExitUsage;
    ramps.push_back({number, static_cast<double>(from), static_cast<double>(to)});
    instance.SetControlValue(number, from);
  }
  return 0;
}

// Control changes at or beyond the input's end are never sent: each is noted.
void NoteLateControlChanges(const SRenderOptions& options, sf_count_t frames)
{
  for (const SControlChange& change : options.controlChanges)
  {
    if (change.frame >= frames)
      std::fprintf(stderr,
                   "tessel_host: note: the control change at frame %lld is beyond the end of \"%s\" (%lld frames): "
                   "it is not sent\n",
                   static_cast<long long>(change.frame), options.input.c_str(), static_cast<long long>(frames));
  }
}

// The input rendered block by block through the instance into the output
// file, as a host plays a track.
class CBlockRenderer
{
public:
  CBlockRenderer(CHostedProcess& instance, const SRenderOptions& options, const std::vector<SRamp>& ramps,
                 int32_t fileChannels)
    : m_instance(instance), m_options(options), m_ramps(ramps), m_fileChannels(fileChannels),
      m_inputs(instance.GetInputChannelCount()), m_outputs(instance.GetOutputChannelCount())
  {
    const auto block = static_cast<std::size_t>(options.block);
    m_fileBlock.resize(block * static_cast<std::size_t>(m_fileChannels));
    m_outputBlock.resize(block * static_cast<std::size_t>(std::max(m_outputs, 1)));
    m_inputBuffers.assign(static_cast<std::size_t>(m_inputs), std::vector<float>(block));
    m_outputBuffers.assign(static_cast<std::size_t>(m_outputs), std::vector<float>(block));
    for (auto& buffer : m_inputBuffers)
      m_inputPointers.push_back(buffer.data());
    for (auto& buffer : m_outputBuffers)
      m_outputPointers.push_back(buffer.data());
  }

  // Renders all frames of the input; false (reported) when a block cannot be
  // rendered or written.
  bool Run(SInput& input, SNDFILE* output)
  {
    // Automation runs over the frames there are, whatever the header says.
    const auto totalFrames = static_cast<double>(std::max<sf_count_t>(1, input.frames));
    while (m_rendered < input.frames)
    {
      const sf_count_t wanted = std::min<sf_count_t>(m_options.block, input.frames - m_rendered);
      const sf_count_t count = sf_readf_float(input.file.get(), m_fileBlock.data(), wanted);
      if (count <= 0)
        break;
      const auto frames = static_cast<int32_t>(count);
      SpreadFileChannels(frames);
      PlayAutomation(std::min(1.0, static_cast<double>(m_rendered + frames) / totalFrames));
      CollectControlChanges(frames);
      if (!m_instance.Render(m_inputPointers.data(), m_outputPointers.data(), frames, m_events.data(),
                             static_cast<int32_t>(m_events.size())))
      {
        std::fprintf(stderr, "tessel_host: the plug-in did not render the block at frame %lld\n",
                     static_cast<long long>(m_rendered));
        return false;
      }
      if (m_outputs > 0 && !WriteFrames(output, m_options.output, InterleaveOutputs(frames), count))
        return false;
      m_rendered += frames;
    }
    return true;
  }

  int64_t GetRenderedFrames() const { return m_rendered; }
  int32_t GetControlChangesSent() const { return m_controlChangesSent; }

private:
  // File channel c feeds input c; a mono file feeds every input.
  void SpreadFileChannels(int32_t frames)
  {
    for (int32_t c = 0; c < m_inputs; ++c)
    {
      float* buffer = m_inputBuffers[static_cast<std::size_t>(c)].data();
      const int32_t source = m_fileChannels == 1 ? 0 : c;
      for (int32_t n = 0; n < frames; ++n)
        buffer[n] = source < m_fileChannels ? m_fileBlock[static_cast<std::size_t>(n * m_fileChannels + source)] : 0.0f;
    }
  }

  // Each automated control reaches the value of the block's end.
  void PlayAutomation(double position)
  {
    for (const SRamp& ramp : m_ramps)
      m_instance.SetControlValue(ramp.number,
                                 static_cast<int32_t>(std::llround(ramp.from + (ramp.to - ramp.from) * position)));
  }

  // The control changes that fall in the block, at their offsets.
  void CollectControlChanges(int32_t frames)
  {
    m_events.clear();
    const std::vector<SControlChange>& changes = m_options.controlChanges;
    for (; m_nextChange < changes.size() && changes[m_nextChange].frame < m_rendered + frames; ++m_nextChange)
    {
      const SControlChange& change = changes[m_nextChange];
      SMIDIEvent event{};
      event.offset = static_cast<int32_t>(std::max<int64_t>(0, change.frame - m_rendered));
      event.length = 3;
      event.data[0] = static_cast<uint8_t>(0xB0 + change.channel - 1);
      event.data[1] = static_cast<uint8_t>(change.number);
      event.data[2] = static_cast<uint8_t>(change.value);
      m_events.push_back(event);
    }
    m_controlChangesSent += static_cast<int32_t>(m_events.size());
  }

  const float* InterleaveOutputs(int32_t frames)
  {
    for (int32_t c = 0; c < m_outputs; ++c)
    {
      const float* buffer = m_outputBuffers[static_cast<std::size_t>(c)].data();
      for (int32_t n = 0; n < frames; ++n)
        m_outputBlock[static_cast<std::size_t>(n * m_outputs + c)] = buffer[n];
    }
    return m_outputBlock.data();
  }

  CHostedProcess& m_instance;
  const SRenderOptions& m_options;
  const std::vector<SRamp>& m_ramps;
  const int32_t m_fileChannels;
  const int32_t m_inputs;
  const int32_t m_outputs;
  std::vector<float> m_fileBlock;
  std::vector<float> m_outputBlock;
  std::vector<std::vector<float>> m_inputBuffers;
  std::vector<std::vector<float>> m_outputBuffers;
  std::vector<float*> m_inputPointers;
  std::vector<float*> m_outputPointers;
  std::vector<SMIDIEvent> m_events;
  std::size_t m_nextChange = 0;
  int64_t m_rendered = 0;
  int32_t m_controlChangesSent = 0;
};

// The instance's state chunk of its first chunk type; none when it has no
// chunk types.
struct SStateChunk
{
  std::vector<uint32_t> types;
  std::vector<uint8_t> bytes;
};

// False (reported) when the plug-in gives no chunk of a type it declares.
bool TakeStateChunk(CHostedProcess& instance, SStateChunk& state)
{
  state.types = instance.GetChunkTypes();
  if (!state.types.empty() && !instance.GetChunk(state.types.front(), state.bytes))
  {
    std::fprintf(stderr, "tessel_host: the plug-in gave no state chunk %s\n", CodeText(state.types.front()).c_str());
    return false;
  }
  return true;
}

// Writes the chunk into the pending file when a file was given; false
// (reported) when that fails.
bool WriteStateChunk(const SStateChunk& state, CPendingFile& pending, const std::string& path)
{
  return path.empty() || state.types.empty() ||
         (pending.Open() >= 0 && pending.Write(state.bytes) && pending.Commit());
}

// The controls' values as they ended, and the state chunk's size.
void PrintControlsAndState(const CHostedProcess& instance, const SStateChunk& state, const std::string& savedTo)
{
  std::printf("Controls\n");
  for (int32_t number = 1; number <= instance.GetControlCount(); ++number)
    std::printf("  %d %s: %s\n", number, ControlName(instance, number).c_str(),
                ValueText(instance, number, instance.GetControlValue(number)).c_str());
  if (!state.types.empty())
  {
    std::printf("State chunk %s: %zu bytes\n", CodeText(state.types.front()).c_str(), state.bytes.size());
    if (!savedTo.empty())
      std::printf("  saved to \"%s\"\n", savedTo.c_str());
  }
}

int Render(const SRenderOptions& options)
{
  SInput input;
  int32_t rate = 0;
  if (!CheckFiles(options) || !OpenInput(options, input, rate))
    return kExitFailure;
  NoteLateControlChanges(options, input.frames);
  std::unique_ptr<CPluginHost> host = LoadModule(options.module);
  if (host == nullptr)
    return kExitFailure;
  CHostedProcess* instance = OpenInstance(*host, options.module, rate);
  if (instance == nullptr)
    return kExitFailure;
  std::vector<SRamp> ramps;
  if (const int status = SetUpControls(*instance, options, ramps); status != 0)
    return status;

  const int32_t inputs = instance->GetInputChannelCount();
  const int32_t outputs = instance->GetOutputChannelCount();
  if (input.info.channels > 1 && input.info.channels != inputs)
    std::fprintf(stderr, "tessel_host: note: \"%s\" has %d channels and the plug-in takes %d\n",
                 options.input.c_str(), input.info.channels, inputs);
  CPendingFile pendingOutput(options.output);
  SoundFile output = OpenOutputFile(pendingOutput, options.output, outputs, rate);
  if (output == nullptr)
    return kExitFailure;
  CBlockRenderer renderer(*instance, options, ramps, input.info.channels);
  if (!renderer.Run(input, output.get()) || !CloseSoundFile(output, options.output))
    return kExitFailure;

  // The state chunk, written with the output once both are complete.
  SStateChunk state;
  CPendingFile pendingState(options.saveState);
  if (!TakeStateChunk(*instance, state) || !WriteStateChunk(state, pendingState, options.saveState))
    return kExitFailure;
  if (!pendingOutput.Commit())
    return kExitFailure;

  std::printf("Rendered \"%s\" to \"%s\"\n", options.input.c_str(), options.output.c_str());
  std::printf("  frames: %lld\n", static_cast<long long>(renderer.GetRenderedFrames()));
  std::printf("  channels: %d in, %d out\n", inputs, outputs);
  std::printf("  sample rate: %d\n", rate);
  std::printf("  block: %d\n", options.block);
  std::printf("  MIDI control changes: %d\n", renderer.GetControlChangesSent());
  PrintControlsAndState(*instance, state, options.saveState);
  return 0;
}

int RunRender(const SArguments& arguments)
{
  SRenderOptions options;
  if (!ParseRenderOptions(arguments, options))
    return kExitUsage;
  if (!HasFiles(arguments, 3))
    return kExitUsage;
  options.module = arguments.files[0];
  options.input = arguments.files[1];
  options.output = arguments.files[2];
  return Render(options);
}

// -- Editor -------------------------------------------------------------------

struct SEditorOptions
{
  SRenderOptions instance;
  std::string snapshot;
  std::string script;
  double stepLimitSeconds = 10.0;
  // GNUstep's own log lines reach standard error.
  bool verbose = false;
};

// The command line, for a run of the editor on a display of its own.
char** g_arguments = nullptr;

// The editor's own options, then those it shares with render (the rate,
// controls and states); false (reported) for anything else.
bool ParseEditorOptions(const SArguments& arguments, SEditorOptions& options)
{
  SArguments shared;
  for (const auto& [option, value] : arguments.options)
  {
    if (option == "--snapshot" || option == "--script")
    {
      if (value.empty())
        return ReportBadValue(option, value, "a file");
      (option == "--snapshot" ? options.snapshot : options.script) = value;
    }
    else if (option == "--step-limit")
    {
      int32_t seconds = 0;
      if (!ParseInteger(value, 1, 3600, seconds))
        return ReportBadValue(option, value, "a number of seconds from 1 to 3600");
      options.stepLimitSeconds = seconds;
    }
    else if (option == kVerbose)
    {
      options.verbose = true;
    }
    else if (option == "--block" || option == "--automate" || option == "--cc")
    {
      std::fprintf(stderr, "tessel_host: option %s is for render, not for the editor\n", option.c_str());
      return false;
    }
    else
    {
      shared.options.emplace_back(option, value);
    }
  }
  return ParseRenderOptions(shared, options.instance);
}

// No file written is one read, nor one written already.
bool CheckEditorFiles(const SEditorOptions& options)
{
  const std::string& module = options.instance.module;
  const std::string& state = options.instance.saveState;
  if (!options.snapshot.empty() && (SameFile(options.snapshot, module) || SameFile(options.snapshot, state) ||
                                    (!options.script.empty() && SameFile(options.snapshot, options.script))))
  {
    std::fprintf(stderr, "tessel_host: the snapshot \"%s\" is a file the host reads or writes: give another file\n",
                 options.snapshot.c_str());
    return false;
  }
  if (!state.empty() && (SameFile(state, module) || (!options.script.empty() && SameFile(state, options.script))))
  {
    std::fprintf(stderr, "tessel_host: the state to save \"%s\" is a file the host reads: give another file\n",
                 state.c_str());
    return false;
  }
  return true;
}

// A file written whole beside its target and renamed onto it.
bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
  CPendingFile pending(path);
  return pending.Open() >= 0 && pending.Write(bytes) && pending.Commit();
}

// Ends a run that cannot be unwound (a menu or panel left open): no state
// is saved; a display of the host's own is stopped by the process that
// started it.
[[noreturn]] void Abandon(const std::string& message)
{
  std::fprintf(stderr, "tessel_host: %s\n", message.c_str());
  std::fflush(stdout);
  std::fflush(stderr);
  _exit(kExitFailure);
}

// The instance's editor shown and driven in a session on the display, then
// its state saved and told.
int ShowEditor(const SEditorOptions& options, Tessel::Platform::Cocoa::CEditorSession::SOptions& session)
{
  namespace Cocoa = Tessel::Platform::Cocoa;
  std::unique_ptr<CPluginHost> host = LoadModule(options.instance.module);
  if (host == nullptr)
    return kExitFailure;
  CHostedProcess* instance =
    OpenInstance(*host, options.instance.module, options.instance.rate != 0 ? options.instance.rate : kSampleRate);
  if (instance == nullptr)
    return kExitFailure;
  std::vector<SRamp> ramps;
  if (const int status = SetUpControls(*instance, options.instance, ramps); status != 0)
    return status;

  session.title = host->GetPluginName(kLongestName + 1);
  const Cocoa::CEditorSession::EResult result = Cocoa::CEditorSession::Run(*instance, session);
  if (result != Cocoa::CEditorSession::EResult::kDone)
    return result == Cocoa::CEditorSession::EResult::kUsageError ? kExitUsage : kExitFailure;

  SStateChunk state;
  CPendingFile pendingState(options.instance.saveState);
  if (!TakeStateChunk(*instance, state) || !WriteStateChunk(state, pendingState, options.instance.saveState))
    return kExitFailure;
  std::printf("Closed the editor of \"%s\"\n", options.instance.module.c_str());
  if (!options.snapshot.empty())
    std::printf("  snapshot: \"%s\"\n", options.snapshot.c_str());
  if (!options.script.empty())
    std::printf("  steps: %zu of \"%s\"\n", session.steps.size(), options.script.c_str());
  PrintControlsAndState(*instance, state, options.instance.saveState);
  return 0;
}

int Editor(const SEditorOptions& options)
{
  namespace Cocoa = Tessel::Platform::Cocoa;
  Cocoa::CEditorSession::SOptions session;
  session.program = "tessel_host";
  session.script = options.script;
  session.snapshot = options.snapshot;
  session.stepLimitSeconds = options.stepLimitSeconds;
  session.untilClosed = options.snapshot.empty() && options.script.empty();
  session.writeFile = WriteWholeFile;
  session.abandon = Abandon;
  if (!options.script.empty())
  {
    std::string error;
    if (!Cocoa::CEditorScript::Read(options.script, session.steps, error))
    {
      std::fprintf(stderr, "tessel_host: %s\n", error.c_str());
      return kExitUsage;
    }
  }
  const char* display = std::getenv("DISPLAY");
  const bool haveDisplay = display != nullptr && display[0] != 0;
  if (!haveDisplay && session.untilClosed)
  {
    std::fprintf(stderr, "tessel_host: without --snapshot or --script the editor runs until its window is closed, "
                         "which needs a display: set DISPLAY\n");
    return kExitUsage;
  }
  if (!CheckEditorFiles(options))
    return kExitFailure;
  if (!haveDisplay)
  {
    CPrivateDisplay privateDisplay;
    return privateDisplay.Run(g_arguments);
  }
  Cocoa::PrepareGNUstepNotes(options.verbose);
  return ShowEditor(options, session);
}

int RunEditor(const SArguments& arguments)
{
  SEditorOptions options;
  if (!ParseEditorOptions(arguments, options))
    return kExitUsage;
  if (!HasFiles(arguments, 1))
    return kExitUsage;
  options.instance.module = arguments.files[0];
  return Editor(options);
}

} // namespace

int main(int argc, char** argv)
{
  const std::string command = argc >= 2 ? argv[1] : "";
  g_arguments = argv;
  CPendingFile::RemoveTemporariesOnSignals();
  if (argc == 2 && IsHelp(command))
  {
    PrintUsage(stdout);
    return 0;
  }
  if (command == "info" || command == "generate" || command == "render" || command == "editor")
  {
    SArguments arguments;
    if (!SplitArguments(argc, argv, arguments))
      return kExitUsage;
    if (arguments.help)
    {
      PrintUsage(stdout);
      return 0;
    }
    if (command == "info")
      return RunInfo(arguments);
    if (command == "generate")
      return RunGenerate(arguments);
    if (command == "editor")
      return RunEditor(arguments);
    return RunRender(arguments);
  }
  if (!command.empty())
    std::fprintf(stderr, "tessel_host: unknown command \"%s\"\n", command.c_str());
  PrintUsage(stderr);
  return kExitUsage;
}
