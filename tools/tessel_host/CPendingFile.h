#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A file the command writes, whole or absent: made without a name in its
// target's folder, written, and, once Commit says it is complete, held
// until the command's status is known (Outputs, CHeldOutputs): put in place
// of the target when the command ended well, else removed. A run that fails
// or is ended in any way (Ctrl-C, a kill, a crash, also after its command
// was done) leaves the target as it was and nothing beside it.
//
// A target that is a symbolic link is followed: the file it names is
// replaced and the link stays. Only regular files are replaced: a device, a
// pipe or a socket is refused, as is a file that the user may not write,
// and a name that leads to one of the host's own open descriptors
// (/dev/stdout, /dev/fd/N), which the host would write past what the shell
// opened it for.
//
// Threads: the main thread, which makes, writes and commits every pending
// file.
class CPendingFile
{
public:
  explicit CPendingFile(std::string target);
  // A file not committed is given up.
  ~CPendingFile();
  CPendingFile(const CPendingFile&) = delete;
  CPendingFile& operator=(const CPendingFile&) = delete;

  // Whether the target may be written, checked as Open checks it (its
  // links, what it is, its folder) with nothing made: a command that works
  // long before it writes (the editor's session) refuses an output before
  // that work. False (reported in Open's line) when it may not.
  bool Check() const;

  // Creates the file, with the permissions of the file it is to replace or
  // those of a new file; its descriptor, or -1 (reported) when it cannot.
  int Open();

  bool Write(const std::vector<uint8_t>& bytes);

  // The file complete: closed, and held to be put in place of the target
  // at the command's end; false (reported) when it cannot be.
  bool Commit();

private:
  // The target with its links followed, when it may be replaced; false
  // (reported) when not.
  bool Resolve(std::string& destination) const;
  bool Report(const std::string& problem) const;

  std::string m_target;
  int m_descriptor = -1;
  // Its number among the files held; -1: none.
  int m_held = -1;
};
