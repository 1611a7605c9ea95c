/*
 * Reads and writes sound files through libsndfile, which is loaded at the first use instead of
 * being linked. Both open functions check that the calls were found and return null otherwise; the
 * functions that take an open file skip that check, as such a file can only come from a loaded
 * library. Input is opened, optionally counted, which rewinds it, and then read; output is opened
 * on a pending file's descriptor, written, and closed with CloseSoundFile so that a late failure
 * is seen.
 */
#include "tools/tessel_host/SoundFiles.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "tools/tessel_host/CPendingFile.h"
#include "tools/tessel_host/HostFiles.h"

namespace SoundFiles {

namespace {

// The library of Debian's libsndfile1, whose header the host is built
// with.
constexpr char kLibrary[] = "libsndfile.so.1";

// libsndfile's calls, found once; all null when the library cannot be
// loaded (reported then).
struct SCalls
{
  // decltype takes the exact signatures from the header without evaluating the names, so the
  // program needs no link to the library.
  decltype(&sf_open) open = nullptr;
  decltype(&sf_open_fd) openFd = nullptr;
  decltype(&sf_close) close = nullptr;
  decltype(&sf_readf_float) readFloat = nullptr;
  decltype(&sf_writef_float) writeFloat = nullptr;
  decltype(&sf_seek) seek = nullptr;
  decltype(&sf_command) command = nullptr;
  decltype(&sf_strerror) error = nullptr;

  bool IsLoaded() const
  {
    return open != nullptr && openFd != nullptr && close != nullptr && readFloat != nullptr &&
           writeFloat != nullptr && seek != nullptr && command != nullptr && error != nullptr;
  }
};

template <typename F>
void Find(void* library, const char* name, F& call)
{
  // A name that is not found gives null, which IsLoaded notices.
  call = reinterpret_cast<F>(dlsym(library, name));
}

SCalls LoadCalls()
{
  SCalls calls;
  // RTLD_NOW makes an unresolved symbol fail here and not at some later call; RTLD_LOCAL keeps the
  // library's symbols from modules loaded afterwards.
  void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
  if (library != nullptr)
  {
    Find(library, "sf_open", calls.open);
    Find(library, "sf_open_fd", calls.openFd);
    Find(library, "sf_close", calls.close);
    Find(library, "sf_readf_float", calls.readFloat);
    Find(library, "sf_writef_float", calls.writeFloat);
    Find(library, "sf_seek", calls.seek);
    Find(library, "sf_command", calls.command);
    Find(library, "sf_strerror", calls.error);
  }
  if (!calls.IsLoaded())
  {
    const char* error = dlerror();
    std::fprintf(stderr, "tessel_host: cannot load %s (package libsndfile1): %s\n", kLibrary,
                 error != nullptr ? error : "a call is missing");
    // A table filled in part is emptied, so that it is all or nothing.
    calls = SCalls{};
  }
  // It stays loaded for the rest of the run.
  return calls;
}

const SCalls& Calls()
{
  // The static is initialised once, so a failed load is reported once and not tried again.
  static const SCalls s_calls = LoadCalls();
  return s_calls;
}

// Whether libsndfile found a chunk of the file shorter than its header gives
// it, as its log tells ("data : 176400 (should be 99912)"); it then reads
// what there is.
bool LogShowsCutShort(SNDFILE* file)
{
  char log[4096] = {};
  Calls().command(file, SFC_GET_LOG_INFO, log, sizeof(log));
  constexpr char kShouldBe[] = "(should be ";
  for (const char* at = log; (at = std::strstr(at, kShouldBe)) != nullptr; ++at)
  {
    // Back to the start of the line, whose first colon precedes the size the header gives. In
    // "data : 176400 (should be 99912)" the two numbers read are 176400 and 99912, and the smaller
    // second one means a cut.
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

void SSoundFileCloser::operator()(SNDFILE* file) const
{
  Calls().close(file);
}

SoundFile OpenInputFile(const std::string& path, SF_INFO& info)
{
  const SCalls& calls = Calls();
  if (!calls.IsLoaded())
    return nullptr;
  // What keeps the file from being read is said here: libsndfile would say
  // it in its own words ("System error : ...").
  int64_t size = 0;
  std::string problem;
  // Opened only to learn the reason for a failure; libsndfile opens the path again itself.
  const int descriptor = HostFiles::OpenToRead(path, size, problem);
  if (descriptor < 0)
  {
    std::fprintf(stderr, "tessel_host: cannot read \"%s\": %s\n", path.c_str(), problem.c_str());
    return nullptr;
  }
  close(descriptor);
  SoundFile file(calls.open(path.c_str(), SFM_READ, &info));
  // No handle exists after a failed open, and for null libsndfile tells the error of that open.
  if (file == nullptr)
    std::fprintf(stderr, "tessel_host: cannot read \"%s\": %s\n", path.c_str(), calls.error(nullptr));
  return file;
}

sf_count_t ReadFrames(SNDFILE* file, float* samples, sf_count_t frames)
{
  // samples must hold frames times the channel count, as a frame is one sample of each channel.
  return Calls().readFloat(file, samples, frames);
}

SoundFile OpenOutputFile(CPendingFile& pending, const std::string& path, int32_t channels, int32_t rate)
{
  const SCalls& calls = Calls();
  if (!calls.IsLoaded())
    return nullptr;
  const int descriptor = pending.Open();
  if (descriptor < 0)
    return nullptr;
  SF_INFO info{};
  info.channels = channels;
  info.samplerate = rate;
  info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
  // SF_FALSE leaves the descriptor open when libsndfile closes the file.
  SoundFile file(calls.openFd(descriptor, SFM_WRITE, &info, SF_FALSE));
  if (file == nullptr)
    std::fprintf(stderr, "tessel_host: cannot write \"%s\": %s\n", path.c_str(), calls.error(nullptr));
  return file;
}

bool WriteFrames(SNDFILE* file, const std::string& path, const float* samples, sf_count_t frames)
{
  if (Calls().writeFloat(file, samples, frames) != frames)
  {
    std::fprintf(stderr, "tessel_host: cannot write \"%s\": %s\n", path.c_str(), Calls().error(file));
    return false;
  }
  return true;
}

bool CloseSoundFile(SoundFile& file, const std::string& path)
{
  // release() gives up ownership first, so the file is not closed a second time. Closing can still
  // write to the file, hence the check; the handle is gone by then, so no reason is asked for.
  if (Calls().close(file.release()) != 0)
  {
    std::fprintf(stderr, "tessel_host: cannot write \"%s\"\n", path.c_str());
    return false;
  }
  return true;
}

sf_count_t CountFrames(SNDFILE* file, const SF_INFO& info, const std::string& path)
{
  constexpr sf_count_t kChunk = 4096;
  // Room for 4096 frames: 8192 floats for stereo.
  std::vector<float> scratch(static_cast<std::size_t>(kChunk * info.channels));
  sf_count_t frames = 0;
  for (sf_count_t n; (n = ReadFrames(file, scratch.data(), kChunk)) > 0;)
    frames += n;
  // Back to the first frame, so the caller can read the file from its start. A failure gives -1,
  // which differs from the 0 of an empty file.
  if (Calls().seek(file, 0, SEEK_SET) != 0)
  {
    std::fprintf(stderr, "tessel_host: cannot read \"%s\": %s\n", path.c_str(), Calls().error(file));
    return -1;
  }
  // Either sign is enough: fewer frames read than info tells, or a short chunk in the log. It is
  // only a note, and the frames really there are returned.
  if (frames < info.frames || LogShowsCutShort(file))
    std::fprintf(stderr, "tessel_host: note: \"%s\" is cut short: it holds %lld frames, fewer than its header gives\n",
                 path.c_str(), static_cast<long long>(frames));
  return frames;
}

} // namespace SoundFiles
