// A command-line host for plug-ins built on the host library: it loads a
// plug-in module, creates its process group and instances, and drives them
// in the order a real host does (see CPluginHost.h).
//
//   tessel_host info <module>
//   tessel_host generate <output.wav> [--seconds S] [--rate HZ]
//   tessel_host render <module> <input.wav> <output.wav> [options]
//
// info: the maker, the plug-in's names, its effect types, and every host
// control of an instance of the first type, after the host set the sample
// rate and reset the instance.
// generate: a test signal to render: a chord of four sawtooth voices with a
// little noise, the right channel slightly detuned, as 32-bit float WAV.
// render: the input file through an instance of the first effect type, block
// by block, into a 32-bit float WAV with the plug-in's output channels; then
// the controls and the size of the state chunk.

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Core/CCharString.h"
#include "platform/HostLibrary/CEffectType.h"
#include "platform/HostLibrary/CPluginControl.h"
#include "platform/HostLibrary/CProcessGroup.h"
#include "platform/HostLibrary/Host/CHostedProcess.h"
#include "platform/HostLibrary/Host/CPluginHost.h"
#include "platform/HostLibrary/SMIDIEvent.h"

namespace {

using namespace Tessel::Platform::HostLibrary;
using Tessel::Core::CCharString;

// A command returns 1 when its own work fails, and 2 stands for a command line that could not be
// parsed. A control name the plug-in lacks gives 1, because it can be looked up only after the
// plug-in has loaded.
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
// The rate info sets on its instance and the default for generate. Render takes its rate from the
// input file or from --rate instead.
constexpr int32_t kSampleRate = 44100;
// The name lengths hosts ask for, in characters (each buffer holds one more
// byte for the terminating zero).
constexpr int32_t kNameLengths[] = {31, 16, 8, 4};
// Callers pass this plus one, since the name getters take a buffer size that counts the
// terminating zero.
constexpr int32_t kLongestName = 31;
constexpr int32_t kValueTextLength = 31;

constexpr int32_t kDefaultBlock = 512;
// Bounds the memory for one block and keeps the int32_t index arithmetic in Render in range: 65536
// frames of 1024 channels are 67108864 samples, far below the int32_t limit.
constexpr int32_t kLargestBlock = 65536;
// Both rate limits are inclusive. They apply to --rate and, in Render, to the rate read from the
// input file.
constexpr int32_t kLowestRate = 1000;
constexpr int32_t kHighestRate = 768000;
constexpr double kDefaultSeconds = 4.0;
// Together with kHighestRate this keeps the longest signal within the 32-bit sizes of a WAV file:
// 600 s at 768000 Hz are 460800000 frames of 8 bytes, or 3686400000 bytes.
constexpr double kLongestSeconds = 600.0;

// The caller picks the stream: stdout when the user asked for help, stderr when the command line
// was wrong, so that error text does not mix with regular output.
void PrintUsage(std::FILE* stream)
{
  std::fprintf(stream,
               "usage: tessel_host info <plug-in module>\n"
               "       tessel_host generate <output.wav> [--seconds S] [--rate HZ]\n"
               "       tessel_host render <plug-in module> <input.wav> <output.wav> [options]\n"
               "render options:\n"
               "  --block FRAMES                   frames per block (default %d)\n"
               "  --rate HZ                        the plug-in's and the output's sample rate (default: the input's)\n"
               "  --set CONTROL=VALUE              sets a control, by name or number, to a value (repeatable)\n"
               "  --automate CONTROL=FROM:TO       moves a control from one value to another over the file\n"
               "  --cc FRAME:CHANNEL:NUMBER:VALUE  sends a MIDI control change at a frame of the file\n"
               "  --load-state FILE                restores a saved state chunk before rendering\n"
               "  --save-state FILE                saves the state chunk after rendering\n",
               kDefaultBlock);
}

// A four-character code as its characters when they are printable, else in
// hexadecimal.
std::string CodeText(uint32_t code)
{
  // Two quotes, four characters and the terminating zero make 7 bytes. The initializer sets the
  // first quote and zeroes the rest, so text[6] already ends the string.
  char text[7] = {'\''};
  for (int i = 0; i < 4; ++i)
  {
    // Takes the bytes from the most significant down: 0x41424344 gives 'ABCD'.
    const auto c = static_cast<unsigned char>(code >> (24 - 8 * i));
    if (c < 0x20 || c > 0x7E)
    {
      // Holds "0x", eight digits and the terminating zero. A single unprintable byte turns the
      // whole code into hexadecimal, and the characters collected so far are dropped.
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
  // Parsing into a local leaves the caller's value untouched on failure. The parser's result must
  // equal the text's length, so a number with something after it, such as "4s", is rejected, and
  // isfinite turns away infinities and NaN.
  double parsed = 0.0;
  if (text.empty() || CCharString::ParseDouble(text.c_str(), parsed) != static_cast<int>(text.size()) ||
      !std::isfinite(parsed))
    return false;
  value = parsed;
  return true;
}

// Like ParseNumber, but for decimal integers, with both limits included. On failure value keeps
// what it held, so an option's default survives until the caller reports the error.
bool ParseInteger(const std::string& text, int32_t low, int32_t high, int32_t& value)
{
  int parsed = 0;
  if (text.empty() || CCharString::ParseInt(text.c_str(), parsed, 10) != static_cast<int>(text.size()) ||
      parsed < low || parsed > high)
    return false;
  value = parsed;
  return true;
}

// Keeps empty parts and returns at least one part: "1::3" gives "1", "" and "3", and an empty text
// gives one empty string. Callers therefore check the number of parts and let the number parsers
// reject the empty ones.
std::vector<std::string> Split(const std::string& text, char separator)
{
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find(separator, start)) != std::string::npos; start = end + 1)
    parts.push_back(text.substr(start, end - start));
  parts.push_back(text.substr(start));
  return parts;
}

// Folds only the ASCII letters, so the result does not depend on the locale. The sizes are
// compared first because std::equal is given no end for b and would otherwise read past a shorter
// one.
bool EqualsIgnoringCase(const std::string& a, const std::string& b)
{
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return (x >= 'A' && x <= 'Z' ? x - 'A' + 'a' : x) == (y >= 'A' && y <= 'Z' ? y - 'A' + 'a' : y);
         });
}

// Asks for the same name once per entry of kNameLengths, which shows how the plug-in shortens it.
// The callback receives the buffer size, one more than the length printed in the label.
template <typename TGetName>
void PrintNames(const char* indent, TGetName getName)
{
  for (int32_t length : kNameLengths)
    std::printf("%sname (%d): %s\n", indent, length, getName(length + 1).c_str());
}

// Needs only the loaded module: PrintInfo calls it before it opens an instance, so this part is
// printed even when making the instance fails.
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

// Controls are numbered from 1, and the number must be one the instance has, because the control
// is dereferenced without a check.
void PrintControl(const CHostedProcess& instance, int32_t number)
{
  const CPluginControl& control = *instance.GetControl(number);
  std::printf("Control %d%s\n", number, number == instance.GetMasterBypassControl() ? " (master bypass)" : "");
  PrintNames("  ", [&](int32_t length) { return instance.GetControlName(number, length); });
  std::printf("  steps: %d\n", control.CountSteps());
  std::printf("  continuous: %s\n", YesNo(control.IsContinuousControl()));
  std::printf("  automatable: %s\n", YesNo(control.IsAutomatable()));
  // The text of the default is requested by value, so the control does not have to be set to its
  // default to show it.
  const int32_t defaultValue = control.DefaultControlValue();
  std::printf("  default: %d (%s)\n", defaultValue,
              instance.GetControlValueText(number, defaultValue, kValueTextLength + 1).c_str());
  const int32_t value = instance.GetControlValue(number);
  std::printf("  value: %d (%s)\n", value, instance.GetControlValueText(number, value, kValueTextLength + 1).c_str());
}

// The module's first effect type as an instance that a host has set up: its
// rate set, then reset. Null (reported) when any step fails.
CHostedProcess* OpenInstance(CPluginHost& host, const std::string& path, int32_t rate)
{
  // The callers borrow this pointer: they never delete it, and they keep the host alive for as
  // long as they use it.
  CHostedProcess* instance = host.CreateInstance(0);
  if (instance == nullptr)
  {
    std::fprintf(stderr, "tessel_host: the plug-in \"%s\" made no instance of effect type 0\n", path.c_str());
    return nullptr;
  }
  // The order matters: the reset runs only once the rate has been accepted, so the instance takes
  // its defaults with its final rate already in place.
  if (!instance->SetSampleRate(rate) || !instance->ResetToDefaults())
  {
    std::fprintf(stderr, "tessel_host: the plug-in \"%s\" refused its set-up\n", path.c_str());
    return nullptr;
  }
  return instance;
}

int PrintInfo(const std::string& path)
{
  // The host is a local of this function, so it outlives each use of the instance pointer below.
  std::unique_ptr<CPluginHost> host = CPluginHost::Load(path);
  if (host == nullptr)
  {
    std::fprintf(stderr, "tessel_host: cannot load the plug-in \"%s\"\n", path.c_str());
    return kExitFailure;
  }
  std::printf("Module: %s\n", path.c_str());
  PrintGroup(*host);

  CHostedProcess* instance = OpenInstance(*host, path, kSampleRate);
  if (instance == nullptr)
    return kExitFailure;
  // Tallies the automation events taken from the instance right after its set-up, before anything
  // else here could add to them. Each comparison adds 0 or 1 to its counter.
  int32_t posts = 0;
  int32_t touches = 0;
  int32_t releases = 0;
  for (const CHostedProcess::SAutomationEvent& event : instance->TakeAutomationEvents())
  {
    posts += event.kind == CHostedProcess::EAutomationKind::kPost;
    touches += event.kind == CHostedProcess::EAutomationKind::kTouch;
    releases += event.kind == CHostedProcess::EAutomationKind::kRelease;
  }
  // Starts at 0 because the call's result is not checked: if the call writes nothing, a latency of
  // 0 is printed.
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
  // Runs from 1 to the count inclusive, which leaves 0 free to mean "no control" in FindControl.
  for (int32_t number = 1; number <= instance->GetControlCount(); ++number)
    PrintControl(*instance, number);
  return 0;
}

// Sound files, closed when the holder goes.
struct SSoundFileCloser
{
  // unique_ptr does not call its deleter for a null pointer, so a failed sf_open needs no special
  // case. For a file being written, sf_close also completes the header.
  void operator()(SNDFILE* file) const { sf_close(file); }
};
using SoundFile = std::unique_ptr<SNDFILE, SSoundFileCloser>;

// Creates the file or replaces an existing one, so callers should finish the checks that can fail
// before they call it. Returns null, already reported, when the file cannot be opened.
SoundFile OpenOutputFile(const std::string& path, int32_t channels, int32_t rate)
{
  // When writing, libsndfile takes the channels, rate and format from this structure, so all three
  // must be set before sf_open.
  SF_INFO info{};
  info.channels = channels;
  info.samplerate = rate;
  info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
  SoundFile file(sf_open(path.c_str(), SFM_WRITE, &info));
  // There is no handle to ask after a failed open. sf_strerror with a null pointer gives the error
  // of that last attempt.
  if (file == nullptr)
    std::fprintf(stderr, "tessel_host: cannot write \"%s\": %s\n", path.c_str(), sf_strerror(nullptr));
  return file;
}

// Counts in frames, not samples: samples must hold frames times the file's channel count,
// interleaved. A short write, such as on a full disk, counts as a failure.
bool WriteFrames(SNDFILE* file, const std::string& path, const float* samples, sf_count_t frames)
{
  if (sf_writef_float(file, samples, frames) != frames)
  {
    std::fprintf(stderr, "tessel_host: cannot write \"%s\": %s\n", path.c_str(), sf_strerror(file));
    return false;
  }
  return true;
}

// A chord of band-limited sawtooth voices (A2 E3 A3 C4) with a little white
// noise, faded in and out; the right channel is detuned by 3 cents.
int Generate(const std::string& path, double seconds, int32_t rate)
{
  // Frequencies in Hz. Four voices at a level of 0.1 plus noise at 0.02 peak at no more than 0.42,
  // so the sum stays well below full scale.
  constexpr double kVoices[] = {110.0, 164.814, 220.0, 261.626};
  constexpr double kVoiceLevel = 0.1;
  constexpr double kNoiseLevel = 0.02;
  constexpr double kFadeSeconds = 0.02;
  constexpr int kChannels = 2;
  // There are 1200 cents to an octave, so 3 cents are a factor of about 1.00173: the 220 Hz voice
  // runs at about 220.38 Hz on the right, and the two channels slowly drift apart in phase.
  const double detune[kChannels] = {1.0, std::pow(2.0, 3.0 / 1200.0)};

  // Rounded to whole frames: 4 s at 44100 Hz are 176400. A duration under half a frame gives 0
  // frames, and then the loop below does not run and the file holds no samples.
  const auto frames = static_cast<sf_count_t>(std::llround(seconds * rate));
  SoundFile file = OpenOutputFile(path, kChannels, rate);
  if (file == nullptr)
    return kExitFailure;

  // One phase per channel and voice, from 0 up to but not including 1. They live outside the block
  // loop so that the waves continue without a jump from one block to the next.
  double phases[kChannels][std::size(kVoices)] = {};
  // The fixed seed makes each run with the same arguments produce the same noise.
  uint32_t noise = 0x2545F491u;
  // 0.02 s at 44100 Hz are 882 frames. The lower limit of 1 keeps the divisions below from
  // dividing by zero.
  const auto fadeFrames = static_cast<double>(std::max<sf_count_t>(1, std::llround(kFadeSeconds * rate)));
  std::vector<float> block(static_cast<std::size_t>(kDefaultBlock) * kChannels);
  for (sf_count_t start = 0; start < frames; start += kDefaultBlock)
  {
    // The last block may be shorter: 176400 frames are 344 full blocks of 512 and one of 272.
    const sf_count_t count = std::min<sf_count_t>(kDefaultBlock, frames - start);
    for (sf_count_t n = 0; n < count; ++n)
    {
      const sf_count_t frame = start + n;
      // The smallest of full level, the rise from the start and the fall to the end. The first and
      // last frames are 0, and with 882 fade frames, frame 441 is at one half. In a signal shorter
      // than both fades the two slopes meet below 1.
      const double fade = std::min({1.0, static_cast<double>(frame) / fadeFrames,
                                    static_cast<double>(frames - 1 - frame) / fadeFrames});
      for (int c = 0; c < kChannels; ++c)
      {
        double sample = 0.0;
        for (std::size_t v = 0; v < std::size(kVoices); ++v)
        {
          // A sawtooth with its step smoothed over one sample on each side
          // (polyBLEP), which keeps the aliasing low.
          const double step = kVoices[v] * detune[c] / rate;
          // A reference, so that the advance at the end of this loop body is kept for the next
          // frame.
          double& t = phases[c][v];
          double saw = 2.0 * t - 1.0;
          // Just after the step, x runs from 0 to 1 and the correction from -1 to 0. At t = 0 the
          // plain saw is -1 and the corrected one 0, halfway up the step.
          if (t < step)
          {
            const double x = t / step;
            saw -= x + x - x * x - 1.0;
          }
          else if (t > 1.0 - step)
          {
            // Just before the step, x runs from -1 to 0 and the correction from 0 to 1, so the saw
            // falls from near 1 towards 0 and meets the other branch there.
            const double x = (t - 1.0) / step;
            saw -= x * x + x + x + 1.0;
          }
          sample += kVoiceLevel * saw;
          t += step;
          // One subtraction is enough because a step is well below 1: even at 1000 Hz the highest
          // voice advances by only about 0.262.
          if (t >= 1.0)
            t -= 1.0;
        }
        // A linear congruential generator that relies on unsigned arithmetic wrapping at 32 bits.
        // It advances for each channel in turn, so left and right get different noise. The shift
        // drops the low 8 bits, the least random ones, and the remaining 24 bits are scaled to the
        // range from -1 up to but not including 1.
        noise = noise * 1664525u + 1013904223u;
        sample += kNoiseLevel * (static_cast<double>(noise >> 8) / 8388608.0 - 1.0);
        // Frames are interleaved: frame 3 of the right channel goes to index 7. The fade applies
        // to voices and noise alike.
        block[static_cast<std::size_t>(n * kChannels + c)] = static_cast<float>(fade * sample);
      }
    }
    if (!WriteFrames(file.get(), path, block.data(), count))
      return kExitFailure;
  }
  std::printf("Generated \"%s\": %lld frames, %d channels, %d Hz\n", path.c_str(), static_cast<long long>(frames),
              kChannels, rate);
  return 0;
}

// Both stay as text because a control's name and value texts can be resolved only with an
// instance, which does not exist yet while the options are parsed.
struct SControlSetting
{
  std::string control;
  std::string value;
};

// ParseRenderOptions accepts only numbers for the two ends, unlike --set, which also takes a text
// the control shows. They are kept as text so that the control itself converts them later.
struct SAutomation
{
  std::string control;
  std::string from;
  std::string to;
};

// The frame counts from the start of the input file, and the channel is the user's 1 to 16, not
// the 0 to 15 of the MIDI byte.
struct SControlChange
{
  int64_t frame;
  int32_t channel;
  int32_t number;
  int32_t value;
};

// The lists for --set and --automate keep command-line order, so when a control is named twice the
// later entry is applied last. An empty state path means the option was not given.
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
  // Splits at the first '=', so a value may contain more of them: "a=b=c" gives the control "a"
  // and the value "b=c".
  const std::size_t at = text.find('=');
  if (at == std::string::npos || at == 0 || at + 1 == text.size())
    return false;
  control = text.substr(0, at);
  value = text.substr(at + 1);
  return true;
}

// Reads the options after the three file arguments; false (reported) for
// anything it does not understand.
bool ParseRenderOptions(int argc, char** argv, SRenderOptions& options)
{
  // Reads argv[2] to argv[4] without a check. The caller must make sure that argc is at least 5,
  // as main does.
  options.module = argv[2];
  options.input = argv[3];
  options.output = argv[4];
  if (options.module.empty() || options.input.empty() || options.output.empty())
  {
    std::fprintf(stderr, "tessel_host: render needs a module, an input and an output file\n");
    return false;
  }
  for (int i = 5; i < argc; ++i)
  {
    const std::string option = argv[i];
    // This check can come before the option is recognized because each option takes exactly one
    // value.
    if (i + 1 >= argc)
    {
      std::fprintf(stderr, "tessel_host: option \"%s\" needs a value\n", option.c_str());
      return false;
    }
    const std::string value = argv[++i];
    bool valid = true;
    if (option == "--block")
    {
      valid = ParseInteger(value, 1, kLargestBlock, options.block);
    }
    else if (option == "--rate")
    {
      valid = ParseInteger(value, kLowestRate, kHighestRate, options.rate);
    }
    else if (option == "--set")
    {
      SControlSetting setting;
      // The entry is stored even when it is malformed. That has no effect, since the check after
      // the chain then returns false and the caller does not render.
      valid = SplitAssignment(value, setting.control, setting.value);
      options.settings.push_back(setting);
    }
    else if (option == "--automate")
    {
      SAutomation automation;
      std::string range;
      double unused = 0.0;
      // If the split fails, range stays empty and Split returns a single part. The size test comes
      // before the two elements are read, so ends[1] is not touched when it does not exist.
      valid = SplitAssignment(value, automation.control, range);
      const std::vector<std::string> ends = Split(range, ':');
      valid = valid && ends.size() == 2 && ParseNumber(ends[0], unused) && ParseNumber(ends[1], unused);
      if (valid)
      {
        automation.from = ends[0];
        automation.to = ends[1];
      }
      options.automations.push_back(automation);
    }
    else if (option == "--cc")
    {
      // "100:1:7:64" sends controller 7 with the value 64 on channel 1 at frame 100. The size test
      // comes first, so the four fields are read only when they exist.
      const std::vector<std::string> fields = Split(value, ':');
      SControlChange change{};
      int32_t frame = 0;
      valid = fields.size() == 4 && ParseInteger(fields[0], 0, std::numeric_limits<int32_t>::max(), frame) &&
              ParseInteger(fields[1], 1, 16, change.channel) && ParseInteger(fields[2], 0, 127, change.number) &&
              ParseInteger(fields[3], 0, 127, change.value);
      change.frame = frame;
      options.controlChanges.push_back(change);
    }
    else if (option == "--load-state")
    {
      options.loadState = value;
    }
    else if (option == "--save-state")
    {
      options.saveState = value;
    }
    else
    {
      std::fprintf(stderr, "tessel_host: unknown option \"%s\"\n", option.c_str());
      return false;
    }
    // The empty test matters for the two state options, whose branches accept any text. An empty
    // path would otherwise look like an option that was not given.
    if (!valid || value.empty())
    {
      std::fprintf(stderr, "tessel_host: option %s: cannot read \"%s\"\n", option.c_str(), value.c_str());
      return false;
    }
  }
  // Render walks this list once, forwards, so it must be in frame order. The stable sort keeps
  // changes at the same frame in the order the user gave them.
  std::stable_sort(options.controlChanges.begin(), options.controlChanges.end(),
                   [](const SControlChange& a, const SControlChange& b) { return a.frame < b.frame; });
  return true;
}

// The control a user names: its number, or its full name (case ignored).
// 0 (reported) when there is none.
int32_t FindControl(const CHostedProcess& instance, const std::string& name)
{
  // The number is tried first, so a control whose name is itself a number in range cannot be
  // reached by that name. A number out of range falls through to the name search.
  int32_t number = 0;
  if (ParseInteger(name, 1, instance.GetControlCount(), number))
    return number;
  // When several controls share a name, the lowest number wins.
  for (number = 1; number <= instance.GetControlCount(); ++number)
  {
    if (EqualsIgnoringCase(instance.GetControlName(number, kLongestName + 1), name))
      return number;
  }
  std::fprintf(stderr, "tessel_host: the plug-in has no control \"%s\"\n", name.c_str());
  return 0;
}

// The control value for a text: a number in the parameter's units, or one of
// the texts the control shows (such as "on"). False (reported) for a text
// the control would read as nothing, which it would take as its default.
bool ReadControlValue(const CHostedProcess& instance, int32_t number, const std::string& text, int32_t& value)
{
  double unused = 0.0;
  if (!instance.TextToControlValue(number, text.c_str(), value))
    return false;
  // Tells a text that was understood from one that fell back to the default. A number passes
  // directly. Any other text must come back when the value is turned into text again: "on" passes
  // if the resulting value shows as "On", but not if it shows as "Off".
  if (ParseNumber(text, unused) ||
      EqualsIgnoringCase(instance.GetControlValueText(number, value, kValueTextLength + 1), text))
    return true;
  std::fprintf(stderr, "tessel_host: control %d (%s) reads no value from \"%s\"\n", number,
               instance.GetControlName(number, kLongestName + 1).c_str(), text.c_str());
  return false;
}

// An empty file is not an error here: it gives true and no bytes, and what that means is left to
// the caller.
bool ReadFile(const std::string& path, std::vector<uint8_t>& bytes)
{
  std::ifstream file(path, std::ios::binary);
  if (!file)
  {
    std::fprintf(stderr, "tessel_host: cannot read \"%s\"\n", path.c_str());
    return false;
  }
  // Stream buffer iterators copy the raw bytes, whitespace included, and assign replaces whatever
  // bytes held before.
  bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  if (file.bad())
  {
    std::fprintf(stderr, "tessel_host: cannot read \"%s\"\n", path.c_str());
    return false;
  }
  return true;
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing before the test flushes the buffered bytes, so a write error that shows up only then
  // is still caught. A failed open also leaves the stream in a failed state, so the one test
  // covers all three steps.
  file.close();
  if (!file)
  {
    std::fprintf(stderr, "tessel_host: cannot write \"%s\"\n", path.c_str());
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
  if (!ReadFile(path, chunk))
    return false;
  // The present state must be taken before SetChunk, since afterwards it could not be told whether
  // the plug-in changed anything. The first chunk type is used, the same one Render saves.
  std::vector<uint8_t> before;
  const std::vector<uint32_t> types = instance.GetChunkTypes();
  const bool haveBefore = !types.empty() && instance.GetChunk(types.front(), before);
  if (!instance.SetChunk(chunk))
  {
    std::fprintf(stderr, "tessel_host: the plug-in refused the state in \"%s\"\n", path.c_str());
    return false;
  }
  bool equal = false;
  // This comparison comes first because a file that holds exactly the present state also leaves
  // the state unchanged, and that must not be reported as an error.
  if (instance.CompareChunk(chunk, equal) && equal)
    return true;
  // The state differs from the file, so if it also equals the earlier one, nothing was taken.
  // Without an earlier chunk this cannot be decided, and the load counts as a success.
  if (haveBefore && instance.CompareChunk(before, equal) && equal)
  {
    std::fprintf(stderr, "tessel_host: the plug-in could not read the state in \"%s\"\n", path.c_str());
    return false;
  }
  return true;
}

int Render(const SRenderOptions& options)
{
  // Must be zeroed: when opening for reading, libsndfile expects the format field to be 0 and
  // fills in the rest itself.
  SF_INFO inputInfo{};
  SoundFile input(sf_open(options.input.c_str(), SFM_READ, &inputInfo));
  if (input == nullptr)
  {
    std::fprintf(stderr, "tessel_host: cannot read \"%s\": %s\n", options.input.c_str(), sf_strerror(nullptr));
    return kExitFailure;
  }
  // Nothing is resampled. With --rate the same samples are processed and written under another
  // rate, so a 48000 Hz file rendered with --rate 24000 lasts twice as long.
  const int32_t rate = options.rate != 0 ? options.rate : inputInfo.samplerate;
  // A rate from --rate was already checked during parsing, but one from the file was not.
  if (rate < kLowestRate || rate > kHighestRate)
  {
    std::fprintf(stderr, "tessel_host: \"%s\" has a sample rate of %d Hz; give one with --rate\n",
                 options.input.c_str(), rate);
    return kExitFailure;
  }

  std::unique_ptr<CPluginHost> host = CPluginHost::Load(options.module);
  if (host == nullptr)
  {
    std::fprintf(stderr, "tessel_host: cannot load the plug-in \"%s\"\n", options.module.c_str());
    return kExitFailure;
  }
  CHostedProcess* instance = OpenInstance(*host, options.module, rate);
  if (instance == nullptr)
    return kExitFailure;
  // The saved state goes in first, then the --set values, then the start of each ramp, so that
  // each later step can override the one before.
  if (!options.loadState.empty() && !LoadState(*instance, options.loadState))
    return kExitFailure;
  for (const SControlSetting& setting : options.settings)
  {
    const int32_t number = FindControl(*instance, setting.control);
    int32_t value = 0;
    if (number == 0 || !ReadControlValue(*instance, number, setting.value, value) ||
        !instance->SetControlValue(number, value))
      return kExitFailure;
  }
  // The ends are control values, no longer texts. They are doubles so that the values between them
  // are rounded once, at the end, and their difference cannot overflow an int32_t.
  struct SRamp
  {
    int32_t number;
    double from;
    double to;
  };
  std::vector<SRamp> ramps;
  for (const SAutomation& automation : options.automations)
  {
    const int32_t number = FindControl(*instance, automation.control);
    int32_t from = 0;
    int32_t to = 0;
    if (number == 0 || !ReadControlValue(*instance, number, automation.from, from) ||
        !ReadControlValue(*instance, number, automation.to, to))
      return kExitFailure;
    ramps.push_back({number, static_cast<double>(from), static_cast<double>(to)});
    // Puts the control at the start of its ramp before the first block moves it on. With an input
    // of no frames this is the last value the ramp sets.
    instance->SetControlValue(number, from);
  }

  const int32_t fileChannels = inputInfo.channels;
  const int32_t inputs = instance->GetInputChannelCount();
  const int32_t outputs = instance->GetOutputChannelCount();
  // A note only: the rendering goes on, with extra file channels left out and missing ones silent.
  // A mono file gets no note, because it feeds every input.
  if (fileChannels > 1 && fileChannels != inputs)
    std::fprintf(stderr, "tessel_host: note: \"%s\" has %d channels and the plug-in takes %d\n",
                 options.input.c_str(), fileChannels, inputs);
  // Opened after the controls and values have been resolved, so a mistyped option does not
  // overwrite an existing output file.
  SoundFile output = OpenOutputFile(options.output, outputs, rate);
  if (output == nullptr)
    return kExitFailure;

  const auto block = static_cast<std::size_t>(options.block);
  // The files hold interleaved samples while the plug-in works on one buffer per channel, so both
  // forms are allocated here once, at full block size, and reused for every block.
  std::vector<float> fileBlock(block * static_cast<std::size_t>(fileChannels));
  std::vector<float> outputBlock(block * static_cast<std::size_t>(std::max(outputs, 1)));
  std::vector<std::vector<float>> inputBuffers(static_cast<std::size_t>(inputs), std::vector<float>(block));
  std::vector<std::vector<float>> outputBuffers(static_cast<std::size_t>(outputs), std::vector<float>(block));
  std::vector<float*> inputPointers;
  std::vector<float*> outputPointers;
  // The pointers stay valid for the whole rendering because the buffers are not resized after
  // this.
  for (auto& buffer : inputBuffers)
    inputPointers.push_back(buffer.data());
  for (auto& buffer : outputBuffers)
    outputPointers.push_back(buffer.data());
  std::vector<SMIDIEvent> events;
  // Lives outside the loop: it marks the first control change not yet sent, so each one goes out
  // once.
  std::size_t nextChange = 0;
  // At least 1, because it divides the position of the ramps.
  const auto totalFrames = static_cast<double>(std::max<sf_count_t>(1, inputInfo.frames));

  int64_t rendered = 0;
  int32_t ccSent = 0;
  for (;;)
  {
    // Returns fewer frames for the last block and 0 at the end of the file, which ends the loop.
    const sf_count_t count = sf_readf_float(input.get(), fileBlock.data(), static_cast<sf_count_t>(block));
    if (count <= 0)
      break;
    const auto frames = static_cast<int32_t>(count);
    // File channel c feeds input c; a mono file feeds every input.
    for (int32_t c = 0; c < inputs; ++c)
    {
      float* buffer = inputBuffers[static_cast<std::size_t>(c)].data();
      const int32_t source = fileChannels == 1 ? 0 : c;
      for (int32_t n = 0; n < frames; ++n)
        buffer[n] = source < fileChannels ? fileBlock[static_cast<std::size_t>(n * fileChannels + source)] : 0.0f;
    }
    // Automation playback: each control reaches the value of the block's end.
    const double position = std::min(1.0, static_cast<double>(rendered + frames) / totalFrames);
    // With 1000 frames in blocks of 512, a ramp from 0 to 100 is set to 51 for the first block
    // (512 / 1000) and to 100 for the second. A control thus moves once per block, and a smaller
    // --block gives finer steps.
    for (const SRamp& ramp : ramps)
      instance->SetControlValue(ramp.number,
                                static_cast<int32_t>(std::llround(ramp.from + (ramp.to - ramp.from) * position)));
    events.clear();
    // Takes the changes that fall before the end of this block. Those at or after the end of the
    // file are not sent, so the count printed at the end can be lower than the number of --cc
    // options.
    for (; nextChange < options.controlChanges.size() &&
           options.controlChanges[nextChange].frame < rendered + frames;
         ++nextChange)
    {
      const SControlChange& change = options.controlChanges[nextChange];
      SMIDIEvent event{};
      // The offset counts from the start of the block: a change at frame 700 in the block that
      // starts at 512 gets 188.
      event.offset = static_cast<int32_t>(std::max<int64_t>(0, change.frame - rendered));
      event.length = 3;
      // The status byte holds the message type in its upper half and the channel, counted from 0,
      // in its lower half: channel 10 gives 0xB9.
      event.data[0] = static_cast<uint8_t>(0xB0 + change.channel - 1);
      event.data[1] = static_cast<uint8_t>(change.number);
      event.data[2] = static_cast<uint8_t>(change.value);
      events.push_back(event);
    }
    ccSent += static_cast<int32_t>(events.size());
    // Passes the number of frames actually read, so the last block may be shorter than the
    // buffers.
    if (!instance->Render(inputPointers.data(), outputPointers.data(), frames, events.data(),
                          static_cast<int32_t>(events.size())))
    {
      std::fprintf(stderr, "tessel_host: the plug-in did not render the block at frame %lld\n",
                   static_cast<long long>(rendered));
      return kExitFailure;
    }
    for (int32_t c = 0; c < outputs; ++c)
    {
      const float* buffer = outputBuffers[static_cast<std::size_t>(c)].data();
      for (int32_t n = 0; n < frames; ++n)
        outputBlock[static_cast<std::size_t>(n * outputs + c)] = buffer[n];
    }
    if (outputs > 0 && !WriteFrames(output.get(), options.output, outputBlock.data(), count))
      return kExitFailure;
    // Must come last: the ramps, the event offsets and the error message above all take rendered
    // as the start of the current block.
    rendered += frames;
  }
  // Closes the file here, which completes its header, so the audio is finished before the report
  // and is kept even if saving the state fails below.
  output.reset();

  std::printf("Rendered \"%s\" to \"%s\"\n", options.input.c_str(), options.output.c_str());
  std::printf("  frames: %lld\n", static_cast<long long>(rendered));
  std::printf("  channels: %d in, %d out\n", inputs, outputs);
  std::printf("  sample rate: %d\n", rate);
  std::printf("  block: %d\n", options.block);
  std::printf("  MIDI control changes: %d\n", ccSent);
  std::printf("Controls\n");
  // Read after the last block, so the values include what the ramps left behind.
  for (int32_t number = 1; number <= instance->GetControlCount(); ++number)
    std::printf("  %d %s: %s\n", number, instance->GetControlName(number, kLongestName + 1).c_str(),
                instance->GetControlValueText(number, instance->GetControlValue(number), kValueTextLength + 1).c_str());

  for (uint32_t type : instance->GetChunkTypes())
  {
    std::vector<uint8_t> chunk;
    // The chunk is fetched even without --save-state, because its size is part of the report.
    if (!instance->GetChunk(type, chunk))
    {
      std::fprintf(stderr, "tessel_host: the plug-in gave no state chunk %s\n", CodeText(type).c_str());
      return kExitFailure;
    }
    std::printf("State chunk %s: %zu bytes\n", CodeText(type).c_str(), chunk.size());
    if (!options.saveState.empty())
    {
      if (!WriteFile(options.saveState, chunk))
        return kExitFailure;
      std::printf("  saved to \"%s\"\n", options.saveState.c_str());
    }
    // Stops after the first chunk type: there is a single --save-state file, which a second chunk
    // would overwrite, and LoadState compares with the first type too.
    break;
  }
  return 0;
}

int RunGenerate(int argc, char** argv)
{
  if (argc < 3 || argv[2][0] == '\0')
  {
    PrintUsage(stderr);
    return kExitUsage;
  }
  double seconds = kDefaultSeconds;
  int32_t rate = kSampleRate;
  // Options come in pairs of a name and a value. A name without a value gets an empty text, which
  // both parsers reject, so it is reported as unreadable.
  for (int i = 3; i < argc; i += 2)
  {
    const std::string option = argv[i];
    const std::string value = i + 1 < argc ? argv[i + 1] : "";
    bool valid = false;
    if (option == "--seconds")
      valid = ParseNumber(value, seconds) && seconds > 0.0 && seconds <= kLongestSeconds;
    else if (option == "--rate")
      valid = ParseInteger(value, kLowestRate, kHighestRate, rate);
    else
    {
      std::fprintf(stderr, "tessel_host: unknown option \"%s\"\n", option.c_str());
      return kExitUsage;
    }
    if (!valid)
    {
      std::fprintf(stderr, "tessel_host: option %s: cannot read \"%s\"\n", option.c_str(), value.c_str());
      return kExitUsage;
    }
  }
  return Generate(argv[2], seconds, rate);
}

} // namespace

int main(int argc, char** argv)
{
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0))
  {
    PrintUsage(stdout);
    return 0;
  }
  // Without arguments the command is empty, matches nothing below and leads to the usage text.
  const std::string command = argc >= 2 ? argv[1] : "";
  if (command == "info" && argc == 3 && argv[2][0] != '\0')
    return PrintInfo(argv[2]);
  if (command == "generate")
    return RunGenerate(argc, argv);
  if (command == "render" && argc >= 5)
  {
    SRenderOptions options;
    if (!ParseRenderOptions(argc, argv, options))
    {
      PrintUsage(stderr);
      return kExitUsage;
    }
    return Render(options);
  }
  // A known command with the wrong number of arguments is not called unknown: it gets just the
  // usage text, as does an empty command.
  if (!command.empty() && command != "info" && command != "render")
    std::fprintf(stderr, "tessel_host: unknown command \"%s\"\n", command.c_str());
  PrintUsage(stderr);
  return kExitUsage;
}
