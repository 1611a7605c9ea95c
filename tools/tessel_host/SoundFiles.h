#pragma once

#include <sndfile.h>

#include <cstdint>
#include <memory>
#include <string>

class CPendingFile;

// The sound files the host reads and writes, through libsndfile; each
// failure is reported. The library (with the codec libraries it brings) is
// loaded at the first file opened, so that the commands that read and write
// none start without it; when it cannot be loaded, opening fails
// (reported). Its header gives the types.
//
// Threads: each file is used by one thread at a time, the one that renders
// (the main thread); an output file is written into a pending file, made
// on that thread.
namespace SoundFiles {

// Sound files, closed when the holder goes.
struct SSoundFileCloser
{
  void operator()(SNDFILE* file) const;
};
using SoundFile = std::unique_ptr<SNDFILE, SSoundFileCloser>;

// A sound file to read, any format libsndfile reads; null (reported) when
// it cannot be opened: missing, unreadable, a folder or no regular file
// (HostFiles::OpenToRead), or not read by libsndfile. info: its format, as
// its header gives it.
SoundFile OpenInputFile(const std::string& path, SF_INFO& info);

// Up to frames frames into samples (interleaved); the count read, 0 at the
// end.
sf_count_t ReadFrames(SNDFILE* file, float* samples, sf_count_t frames);

// A 32-bit float WAV file written into the pending file; null (reported)
// when it cannot be made.
SoundFile OpenOutputFile(CPendingFile& pending, const std::string& path, int32_t channels, int32_t rate);

bool WriteFrames(SNDFILE* file, const std::string& path, const float* samples, sf_count_t frames);

// Completes the file's header; false (reported) when that fails.
bool CloseSoundFile(SoundFile& file, const std::string& path);

// The frames the file really holds, read through once; the file is back at
// its start afterwards. A file that holds fewer than its header gives (cut
// short) is noted. -1 (reported) when it cannot be read back.
sf_count_t CountFrames(SNDFILE* file, const SF_INFO& info, const std::string& path);

} // namespace SoundFiles
