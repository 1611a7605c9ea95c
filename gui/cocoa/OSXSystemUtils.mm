#include "gui/cocoa/OSXSystemUtils.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "foundation/CoreUtilities/UserPreferencesFolder.h"

extern char** environ;

namespace Tessel::GUI {

void GetUserPreferencesFolder(char** out)
{
  if (out != nullptr)
    *out = CoreUtilities::GetUserPreferencesFolder();
}

bool OpenDocument(const char* pathOrUrl)
{
  if (pathOrUrl == nullptr || pathOrUrl[0] == 0)
    return false;
  // Callers may quote the argument for a shell, as the original command
  // line wanted it; the quotes are not part of the path.
  std::string argument(pathOrUrl);
  if (argument.size() >= 2 && argument.front() == '"' && argument.back() == '"')
    argument = argument.substr(1, argument.size() - 2);
  char program[] = "xdg-open";
  char* arguments[] = {program, argument.data(), nullptr};
  pid_t child = 0;
  if (posix_spawnp(&child, program, nullptr, nullptr, arguments, environ) != 0)
    return false;
  int status = 0;
  while (waitpid(child, &status, 0) < 0)
    if (errno != EINTR)
      return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace Tessel::GUI
