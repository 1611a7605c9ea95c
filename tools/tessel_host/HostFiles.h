#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The host's checks and reads of the files it is given.
//
// Threads: SameFile, OpenToRead and ReadStateFile any; WriteWholeFile the
// thread that makes pending files (CPendingFile).
namespace HostFiles {

// Whether two paths name one file: an existing one under any spelling or
// link, or the same place for a file yet to be written.
bool SameFile(const std::string& a, const std::string& b);

// The regular file at path opened to read: its descriptor, which the caller
// closes, and its size; -1 with why not in problem, in the host's words (the
// system's reason, "it is a folder", "it is not a file"), when it cannot be.
int OpenToRead(const std::string& path, int64_t& size, std::string& problem);

// A saved state: the whole of a regular file no larger than the largest
// chunk a host takes; false (reported) for a folder, a device, a larger file
// or one that cannot be read.
bool ReadStateFile(const std::string& path, std::vector<uint8_t>& bytes);

// A file written whole beside its target and renamed onto it.
bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes);

} // namespace HostFiles
