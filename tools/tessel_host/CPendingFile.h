#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A file that is whole or absent: written without a name in its target's
// folder and put in place of the target by Commit (System::UnnamedFile), so
// that a run ended in any way before it, a crash or SIGKILL too, leaves
// nothing of it and the target as it was. Only between its link and its
// rename onto a target that already exists has it a hidden name of its
// own, while the signals that stop the host wait. A target that is a symbolic link is
// followed: the file it names is replaced and the link stays. Only regular
// files are replaced: a device, a pipe or a socket is refused, as is a file
// that the user may not write.
//
// A folder whose file system cannot hold a file without a name (NFS, some
// FUSE file systems), or a system without /proc to link one through, gets a
// hidden file of that name beside the target instead (".out.wav.XXXXXX"),
// renamed onto it by Commit and removed on failure and on SIGINT, SIGTERM or
// SIGHUP; a crash or SIGKILL leaves it there.
//
// Threads: the thread that called RemoveTemporariesOnSignals makes, writes
// and commits every pending file; a stopping signal delivered to another
// thread (one of the plug-in's) is handed to it, and it holds the signals
// back while a file has a name that is not yet recorded or not yet its
// target's.
class CPendingFile
{
public:
  explicit CPendingFile(std::string target);
  ~CPendingFile();
  CPendingFile(const CPendingFile&) = delete;
  CPendingFile& operator=(const CPendingFile&) = delete;

  // On SIGINT, SIGTERM or SIGHUP, removes every hidden file not yet renamed
  // and ends the process by the same signal. Called once, early in main,
  // on the thread that opens the files.
  static void RemoveTemporariesOnSignals();

  // Creates the file, with the permissions of the file it is to replace or
  // those of a new file; -1 (reported) when it cannot.
  int Open();

  bool Write(const std::vector<uint8_t>& bytes);

  // Puts the file in place of the target and closes it; false (reported,
  // the target untouched) when that fails.
  bool Commit();

private:
  void OpenNamed();
  bool Report(const char* problem) const;
  void Discard();

  std::string m_target;
  // Where the file is written: the target, or the file its links lead to.
  std::string m_destination;
  // The hidden name of a file made with one; empty for an unnamed file.
  std::string m_temporary;
  int m_descriptor = -1;
  int m_slot = -1;
};
