#include "tools/tessel_host/SoundFiles.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "tools/tessel_host/CPendingFile.h"

namespace SoundFiles {

namespace {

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

} // namespace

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

bool CloseSoundFile(SoundFile& file, const std::string& path)
{
  if (sf_close(file.release()) != 0)
  {
    std::fprintf(stderr, "tessel_host: cannot write \"%s\"\n", path.c_str());
    return false;
  }
  return true;
}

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

} // namespace SoundFiles
