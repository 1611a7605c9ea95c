#pragma once

#include <cstddef>

// The host's standard output, written out and checked as the system's own
// tools do: a write that fails (a full disk, an output a module closed) is
// said once, in one line, and fails the command, never lost unsaid. A write
// to a pipe or socket nobody reads any more (a connection its reader reset
// included) ends the process by SIGPIPE, with no line, as a write does where
// SIGPIPE is left to the system, whenever whoever started the host left it
// so: a module may ignore SIGPIPE for its own sockets (GNUstep does as it
// starts), which is not the output's business. Where the starter ignored
// it, that write fails as any other.
//
// Threads: the main thread.
namespace StandardOutput {

// At the start of main, before any module is loaded: notes how the starter
// left SIGPIPE.
void Prepare();

// Writes the text through the output's buffer, a write that fails told at
// once with its reason: one that fails inside a printf leaves none that
// lasts (a usage longer than the buffer said "a write failed" on a full
// disk).
void Write(const char* text, std::size_t size);

// Writes out what is buffered; false when a write failed, now or before.
bool Flush();

// At the command's end: Flush, then a copy of the descriptor closed (a file
// system may report a failed write only then). The command's status, or 1
// when the output failed and the status said nothing else.
int Close(int status);

// Whether the standard output is a pipe or a socket no process reads any
// more (a process ended by SIGPIPE then ends as any command whose reader
// left).
bool ReaderGone();

} // namespace StandardOutput
