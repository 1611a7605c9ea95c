/*
 * Resets the signal's action before unblocking it, so that one already pending skips the old
 * handler.
 */
#include "tools/tessel_host/StandardAction.h"

#include <signal.h>
#include <unistd.h>

void EndByStandardAction(int signal)
{
  struct sigaction standard{};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  sigaction(signal, &standard, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  // Still blocked, the raised signal would only stay pending.
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal);
  _exit(128 + signal);
}
