#include "foundation/System/StandardDescriptors.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace Tessel::System::StandardDescriptors {

void HoldClosed()
{
  for (int standard = STDIN_FILENO; standard <= STDERR_FILENO; ++standard)
  {
    if (fcntl(standard, F_GETFD) >= 0 || errno != EBADF)
      continue;
    // The lowest number closed, this one, unless one below could not be held.
    const int stand = open("/dev/null", O_PATH | O_CLOEXEC);
    if (stand >= 0 && stand != standard)
    {
      dup3(stand, standard, O_CLOEXEC);
      close(stand);
    }
  }
}

} // namespace Tessel::System::StandardDescriptors
