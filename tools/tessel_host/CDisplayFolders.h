#pragma once

#include <string>
#include <vector>

// The folders of a run on the host's own display (CPrivateDisplay), and
// where GNUstep's files go. The run's folder lies in TMPDIR (else /tmp; a
// relative one taken from the current folder) and holds the server's log;
// GNUstep's files (its sockets' folder, given as TEMP, its configuration,
// the logs of its programs) lie in it too where GNUstep can take its path:
// where the Unix sockets GNUstep makes there fit the system's limit on
// their paths, and the path has no new line, no backslash and no name
// GNUstep reads as a drive; else they lie in a folder of the run's own in
// /tmp. Each folder only the user may enter, as GNUstep requires. A TMPDIR
// that names ".." is taken with its links followed, as GNUstep reads such a
// path lexically. One too long for the server's log, or not UTF-8 text once
// made absolute (a relative one from a current folder that is not) is
// refused before anything is made (one that is not UTF-8 itself, as no
// variable may be, the editor command refuses before).
//
// Threads: the main thread of the host's process that starts the display,
// before it starts anything (Make) and once everything it started has ended
// (Remove); the reaper it forks removes the folders (All) should that
// process end first.
class CDisplayFolders
{
public:
  CDisplayFolders() = default;
  // Remove.
  ~CDisplayFolders();
  CDisplayFolders(const CDisplayFolders&) = delete;
  CDisplayFolders& operator=(const CDisplayFolders&) = delete;

  // Makes the folders; false (reported in one line; what was made is
  // removed by Remove) when TMPDIR cannot hold them.
  bool Make();
  // Removes the folders and what they hold. Safe to call again.
  void Remove();

  // The folders made, for the reaper.
  std::vector<std::string> All() const;
  // The server's log, in the run's folder.
  std::string ServerLog() const;
  // Where GNUstep's files lie, and its sockets' folder within it (TEMP).
  const std::string& GNUstep() const { return m_gnustep; }
  const std::string& Sockets() const { return m_sockets; }

private:
  std::string m_folder;
  // m_folder, or a folder apart (m_gnustepApart) where TMPDIR's path cannot
  // hold GNUstep's files.
  std::string m_gnustep;
  std::string m_gnustepApart;
  std::string m_sockets;
};
