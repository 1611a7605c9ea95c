#pragma once

#include <string>

class COutputChannel;

// Where the files a command writes are held until its status is known
// (CHeldOutputs): by the watcher of a watched run, asked through the
// channel, or by the process itself.
//
// Threads: the main thread.
namespace Outputs {

// In a watched run's child, from the fork on: the watcher holds them.
void HeldBy(COutputChannel& channel);

// As CHeldOutputs's.
int Make(const std::string& destination, const std::string& target, int& descriptor);
void Complete(int number);
void Discard(int number);

// At the command's end, in a process that holds its own: the files put in
// place when status is 0 (a file that cannot be is told, and fails the
// command), else removed. The status to end with.
int Settle(int status);

} // namespace Outputs
