#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A file written under a temporary name beside its target and renamed onto
// it by Commit, so that a failed or interrupted run never leaves a truncated
// or half-written file, nor harms the one it was to replace. Removed unless
// committed. A target that is a symbolic link is followed: the file it names
// is replaced and the link stays. Only regular files are replaced: a device,
// a pipe or a socket is refused, as is a file that the user may not write.
//
// Threads: the thread that called RemoveTemporariesOnSignals makes, writes
// and commits every pending file; a removing signal delivered to another
// thread (one of the plug-in's) is handed to it, and it holds the signals
// back while it names a new file.
class CPendingFile
{
public:
  explicit CPendingFile(std::string target);
  ~CPendingFile();
  CPendingFile(const CPendingFile&) = delete;
  CPendingFile& operator=(const CPendingFile&) = delete;

  // On SIGINT, SIGTERM or SIGHUP, removes every pending temporary file and
  // ends the process by the same signal. Called once, early in main, on
  // the thread that opens the files.
  static void RemoveTemporariesOnSignals();

  // Creates the temporary file, with the permissions of the file it is to
  // replace or those of a new file; -1 (reported) when it cannot.
  int Open();

  bool Write(const std::vector<uint8_t>& bytes);

  // Closes the file and renames it onto the target; false (reported, the
  // target untouched) when either fails.
  bool Commit();

private:
  bool Report(const char* problem) const;
  void Discard();

  std::string m_target;
  // Where the file is written: the target, or the file its links lead to.
  std::string m_destination;
  std::string m_temporary;
  int m_descriptor = -1;
  int m_slot = -1;
};
