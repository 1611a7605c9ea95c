#pragma once

// The standard descriptors (0, 1, 2) of a program started with any of them
// closed (`<&-`, `>&-`): the first descriptor it opened would take that
// number, and what it prints would go into a pipe or file of its own (the
// host's listing went into its watch's pipe, and so to the standard error,
// with exit status 0).
//
// Threads: the main thread, before any other runs.
namespace Tessel::System::StandardDescriptors {

// Takes each standard descriptor that is closed with one that stands for a
// closed one, so that no descriptor opened later, by the program or a
// library, takes its number: every read and write on it, and a poll, fails
// as on a closed one (EBADF, POLLNVAL: an O_PATH descriptor of /dev/null);
// it is closed on exec, so a program started gets it closed, as it was
// given; and, closed on exec, it is none a shell gave (a file named by it,
// /dev/stdout, is one the process did not open). Called first in main; a
// system without /dev/null leaves them closed.
void HoldClosed();

} // namespace Tessel::System::StandardDescriptors
