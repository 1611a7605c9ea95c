#pragma once

#include <string>
#include <vector>

// The files a command writes, held until its status is known: each is made
// in its target's folder without a name (System::UnnamedFile), written by
// the command through a descriptor of its own, and put in place of its
// target only once the command has ended well (PlaceAll), in the order the
// command completed them; else removed (DiscardAll). So a run that fails in
// any way, by its command's own status (its standard output that could not
// be written) or after it (a finaliser crashing as the process exits),
// leaves every file as it was.
//
// In a folder whose file system cannot hold a file without a name (NFS,
// some FUSE file systems), or with TESSEL_HOST_HIDDEN_TEMPORARIES set to 1
// in the environment, a file is made under a hidden name beside its target
// (".out.wav.XXXXXX", recorded for a signal handler, RemoveHidden), renamed
// onto it when placed and removed when discarded.
//
// A file made to replace an existing one takes its mode, and its owner and
// group where the process may give them. Replacing splits the old file's
// hard links and drops its extended attributes.
//
// A watched run's files are held by its watcher, which outlives whatever
// ends the command (the child asks it through COutputChannel); a run not
// watched holds its own.
//
// Threads: one thread makes, places and discards, with the stopping signals
// held back while a file may have a name not recorded for the handler.
class CHeldOutputs
{
public:
  // Files held at once, completed or not: a script's snapshots to one file
  // each hold a descriptor until the end.
  static constexpr int kMostFiles = 256;

  CHeldOutputs() = default;
  // Removes what was not placed.
  ~CHeldOutputs();
  CHeldOutputs(const CHeldOutputs&) = delete;
  CHeldOutputs& operator=(const CHeldOutputs&) = delete;

  // A new file to take the place of destination (the target with its
  // symbolic links followed; absolute, or relative to the current folder),
  // named target in messages. Its number, and a descriptor of it for the
  // caller to write and close; -1 with errno set when it cannot be made.
  int Make(const std::string& destination, const std::string& target, int& descriptor);
  // Complete: placed at the end, after those completed before it. A file
  // completed again for a destination held already takes that one's turn
  // and leaves it out.
  void Complete(int number);
  // Given up: removed now.
  void Discard(int number);

  // Puts the completed files in place; the first that cannot be is told in
  // a line naming the files written before it, and the rest are removed.
  // False when one could not be.
  bool PlaceAll();
  // Removes every file held; the targets of those that were complete, as
  // named in messages.
  std::vector<std::string> DiscardAll();

  // On SIGINT, SIGTERM or SIGHUP, removes every hidden file held, by any
  // holder in the process, and ends the process by the same signal. Called
  // once, early in main, on the thread that holds the files.
  static void RemoveHiddenOnSignals();

  // "\"a.wav\"", "\"a.wav\" and \"b.state\"".
  static std::string ListTargets(const std::vector<std::string>& targets);

private:
  struct SFile
  {
    int number;
    int descriptor;
    std::string destination;
    std::string target;
    // The hidden name of a file made with one; empty for an unnamed file.
    std::string hidden;
    int slot;
    // Its turn among the completed ones; 0: not complete.
    int turn;
  };

  SFile* Find(int number);
  int MakeHidden(const std::string& destination, std::string& hidden, int& slot);
  static void TakeOwnerAndMode(int descriptor, const std::string& destination);
  bool Place(SFile& file);
  void Remove(SFile& file);

  std::vector<SFile> m_files;
  int m_made = 0;
  int m_completed = 0;
};
