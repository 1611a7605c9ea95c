/*
 * Writes a repeatable stereo test signal to a sound file. The options are checked in full before
 * any output is made; then the samples are computed block by block, with the oscillator phases and
 * the noise state carried from one block to the next. The result goes to a pending file that is
 * committed only after every write and the close have succeeded.
 */
#include "tools/tessel_host/CGenerateCommand.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <vector>

#include "tools/tessel_host/CCommandLine.h"
#include "tools/tessel_host/CPendingFile.h"
#include "tools/tessel_host/HostLimits.h"
#include "tools/tessel_host/HostText.h"
#include "tools/tessel_host/SoundFiles.h"

namespace {

// A sawtooth at phase t (0 to 1) advancing by step a sample, its step
// smoothed over one sample on each side (polyBLEP), which keeps the aliasing
// low.
double SmoothSaw(double t, double step)
{
  // The plain ramp from -1 to 1; the branches below bend it near the wrap so both sides meet at 0.
  // With step 0.01 and t 0.005, x is 0.5 and the ramp's -0.99 becomes -0.74.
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

} // namespace

int CGenerateCommand::Run(const CCommandLine& commandLine)
{
  double seconds = HostLimits::kDefaultSeconds;
  int32_t rate = HostLimits::kSampleRate;
  // An option given twice takes its last value, and any bad one ends the run before a file is
  // made.
  for (const auto& [option, value] : commandLine.GetOptions())
  {
    if (option == "--seconds")
    {
      if (!HostText::ParseNumber(value, seconds) || seconds <= 0.0 || seconds > HostLimits::kLongestSeconds)
      {
        CCommandLine::ReportBadValue(option, value, "a number of seconds above 0, up to 600");
        return HostLimits::kExitUsage;
      }
    }
    else if (option == "--rate")
    {
      if (!HostText::ParseInteger(value, HostLimits::kLowestRate, HostLimits::kHighestRate, rate))
      {
        CCommandLine::ReportBadValue(option, value, "a rate in Hz from 1000 to 768000");
        return HostLimits::kExitUsage;
      }
    }
    else
    {
      CCommandLine::ReportUnknownOption(option);
      return HostLimits::kExitUsage;
    }
  }
  if (!commandLine.HasFiles({"output file"}))
    return HostLimits::kExitUsage;
  return Generate(commandLine.GetFiles()[0], seconds, rate);
}

// A chord of band-limited sawtooth voices (A2 E3 A3 C4) with a little white
// noise, faded in and out; the right channel is detuned by 3 cents.
int CGenerateCommand::Generate(const std::string& path, double seconds, int32_t rate)
{
  constexpr double kVoices[] = {110.0, 164.814, 220.0, 261.626};
  constexpr double kVoiceLevel = 0.1;
  constexpr double kNoiseLevel = 0.02;
  constexpr double kFadeSeconds = 0.02;
  constexpr int kChannels = 2;
  // A cent is 1/1200 of an octave, so the ratio is about 1.00173: 110 Hz on the left is about
  // 110.19 Hz on the right.
  const double detune[kChannels] = {1.0, std::pow(2.0, 3.0 / 1200.0)};

  const auto frames = static_cast<sf_count_t>(std::llround(seconds * rate));
  // Declared before the sound file, so it is destroyed after it on every return.
  CPendingFile pending(path);
  SoundFiles::SoundFile file = SoundFiles::OpenOutputFile(pending, path, kChannels, rate);
  if (file == nullptr)
    return HostLimits::kExitFailure;

  // Kept outside the block loop, so each voice runs on without a jump where blocks meet.
  double phases[kChannels][std::size(kVoices)] = {};
  // A fixed seed, so runs with the same length and rate get the same noise.
  uint32_t noise = 0x2545F491u;
  const auto fadeFrames = static_cast<double>(std::max<sf_count_t>(1, std::llround(kFadeSeconds * rate)));
  std::vector<float> block(static_cast<std::size_t>(HostLimits::kDefaultBlock) * kChannels);
  for (sf_count_t start = 0; start < frames; start += HostLimits::kDefaultBlock)
  {
    const sf_count_t count = std::min<sf_count_t>(HostLimits::kDefaultBlock, frames - start);
    for (sf_count_t n = 0; n < count; ++n)
    {
      const sf_count_t frame = start + n;
      // The smaller of the two ramps, at most 1, and 0 on the first and last frames. At 48000 Hz a
      // fade is 960 frames, so frame 480 has a gain of 0.5. A file shorter than two fades never
      // reaches full level.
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
          // One subtraction is enough, as step stays well below 1: about 0.26 for the highest
          // voice at 1000 Hz.
          if (t >= 1.0)
            t -= 1.0;
        }
        // Advanced for each channel in turn, so left and right get different noise.
        noise = noise * 1664525u + 1013904223u;
        // The top 24 bits divided by 2^23, less 1, span -1 to just under 1. Four voices at 0.1 and
        // this noise peak at 0.42 at most, clear of clipping.
        sample += kNoiseLevel * (static_cast<double>(noise >> 8) / 8388608.0 - 1.0);
        block[static_cast<std::size_t>(n * kChannels + c)] = static_cast<float>(fade * sample);
      }
    }
    if (!SoundFiles::WriteFrames(file.get(), path, block.data(), count))
      return HostLimits::kExitFailure;
  }
  // The close comes first, since libsndfile completes the header then; if it fails, Commit is not
  // called.
  if (!SoundFiles::CloseSoundFile(file, path) || !pending.Commit())
    return HostLimits::kExitFailure;
  std::printf("Generated \"%s\": %lld frames, %d channels, %d Hz\n", path.c_str(), static_cast<long long>(frames),
              kChannels, rate);
  return 0;
}
