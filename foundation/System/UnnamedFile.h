#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

// A file that replaces another whole or not at all, and leaves nothing
// behind should its process end first, whatever ended it: made without a
// name in the folder of the file it is to replace (O_TMPFILE), written, then
// placed. Until it is placed no name leads to it, so a crash or SIGKILL
// leaves the folder as it was. Placing links it to the target's name when
// no file has that name; else it takes a hidden name of its own for the
// moment between its link and its rename onto the target (a caller whose
// signal handlers must not find that moment holds them back around Place).
//
// Threads: any; a file is one thread's at a time.
namespace Tessel::System::UnnamedFile {

// A file without a name in the folder of path (the current folder for a
// bare name): its descriptor, open to read and write, close-on-exec, made
// with mode less the umask; -1 with errno set when none can be made:
// EOPNOTSUPP when the folder's file system cannot hold one, or the system
// offers no way to place it later (no /proc).
int Open(const std::string& path, mode_t mode = 0666);

// Puts the file of descriptor (from Open, written) in place of path, which
// the caller has resolved (a symbolic link there is replaced, not
// followed); the descriptor stays open. False with errno set when it cannot
// (a folder in its place, no room for a name): path is then as it was, and
// no name of the file is left.
bool Place(int descriptor, const std::string& path);

// Gives a file a hidden name beside path that no file has yet,
// ".<name>.XXXXXX", the name cut at its end where the whole would be longer
// than the folder's file system takes (NAME_MAX): a file of any name there
// can be replaced. take(candidate) gives the candidate name to a file, or
// returns false with errno EEXIST when a file has it, or another errno when
// it cannot. The name taken into hidden; false with errno set when none was.
bool NameBeside(const std::string& path, std::string& hidden, const std::function<bool(const std::string&)>& take);

} // namespace Tessel::System::UnnamedFile
