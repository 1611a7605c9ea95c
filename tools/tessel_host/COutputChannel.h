#pragma once

#include <string>

class CHeldOutputs;

// How a watched run's child has its output files made and held by its
// watcher (CHeldOutputs), which outlives whatever ends the child: a crash,
// a kill, a finaliser as the process exits. The child asks for a file and is
// given a descriptor to write; it says when the file is complete or given
// up; the watcher places the complete ones once the child has ended with
// its command's status 0, and removes every other.
//
// A socket pair made before the process forks, one end each: requests and
// replies are whole messages, a descriptor passed with a reply. The child
// waits for the reply to a request for a file; the rest it only sends, in
// order, so that what it said before it ended is read after.
//
// Threads: the child's main thread asks; the watcher's thread serves.
class COutputChannel
{
public:
  COutputChannel() = default;
  ~COutputChannel();
  COutputChannel(const COutputChannel&) = delete;
  COutputChannel& operator=(const COutputChannel&) = delete;

  // Before the fork; false (errno set) when the pair cannot be made.
  bool Open();
  // After it, in each process: the other end closed.
  void KeepChildEnd();
  void KeepWatcherEnd();

  // The child's side, as CHeldOutputs's: a file to take the place of
  // destination, named target in messages; its number and a descriptor of
  // it, or -1 with errno set.
  int Make(const std::string& destination, const std::string& target, int& descriptor);
  void Complete(int number);
  void Discard(int number);

  // The watcher's side: readable when the child asked; Serve does what
  // every request waiting asks of outputs. Once the child's end is closed
  // the descriptor is -1.
  int GetDescriptor() const { return m_watcherEnd; }
  void Serve(CHeldOutputs& outputs);

private:
  void Send(int kind, int number);
  void Answer(int number, int error, int descriptor);

  int m_childEnd = -1;
  int m_watcherEnd = -1;
};
