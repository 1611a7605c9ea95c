// Linked into every test program (the support library adds its object to
// theirs): a test program that a signal ends without a word of its own (a
// write to a pipe with no reader, a hang-up, a termination, a fault where
// no sanitizer reports it) says which signal and in which test, then ends
// by it as it would have. Without it the output stops at the test's name,
// and a launcher between CTest and the program turns the signal into a
// plain failing status.
//
// Only signals whose action is the default as the program starts: one a
// sanitizer's run time has taken reports itself, one ignored stays so. A
// process the program forked (a death test, a child that stands in for
// another program) ends silently, as before: its parent tells its end.

#include <errno.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <string.h>
#include <unistd.h>

#include <cstddef>

namespace {

constexpr int kEndingSignals[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGILL,    SIGTRAP, SIGABRT, SIGBUS,  SIGFPE,
                                  SIGUSR1, SIGSEGV, SIGUSR2, SIGPIPE,   SIGALRM, SIGTERM, SIGXCPU, SIGXFSZ,
                                  SIGVTALRM, SIGPROF, SIGSYS};

pid_t g_program = -1;
// The test running (or the last one run), kept where a signal handler may
// read it: copied at each start, with its end noted.
char g_test[512] = "";
volatile sig_atomic_t g_testRunning = 0;

void Append(char* line, std::size_t size, std::size_t& length, const char* text)
{
  for (; text != nullptr && *text != '\0' && length + 1 < size; ++text)
    line[length++] = *text;
}

void Note(int signal)
{
  const int savedError = errno;
  if (getpid() == g_program)
  {
    char line[1024];
    std::size_t length = 0;
    Append(line, sizeof(line), length, "\n");
    Append(line, sizeof(line), length, program_invocation_short_name);
    Append(line, sizeof(line), length, ": ended by SIG");
    Append(line, sizeof(line), length, sigabbrev_np(signal));
    Append(line, sizeof(line), length, " (");
    Append(line, sizeof(line), length, sigdescr_np(signal));
    Append(line, sizeof(line), length, g_test[0] == '\0' ? ") before any test" : g_testRunning ? ") in " : ") after ");
    Append(line, sizeof(line), length, g_test);
    Append(line, sizeof(line), length, "\n");
    ssize_t written = 0;
    while (written < static_cast<ssize_t>(length))
    {
      const ssize_t n = write(STDERR_FILENO, line + written, length - static_cast<std::size_t>(written));
      if (n <= 0 && errno != EINTR)
        break;
      written += n > 0 ? n : 0;
    }
  }
  errno = savedError;
  // The standard action again (a handler that chains to this one called it
  // directly, without the reset), under which the signal ends the process
  // as it would have.
  struct sigaction standard{};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  sigaction(signal, &standard, nullptr);
  raise(signal);
}

class CTestNames : public ::testing::EmptyTestEventListener
{
  void OnTestStart(const ::testing::TestInfo& test) override
  {
    g_testRunning = 0;
    std::size_t length = 0;
    Append(g_test, sizeof(g_test), length, test.test_suite_name());
    Append(g_test, sizeof(g_test), length, ".");
    Append(g_test, sizeof(g_test), length, test.name());
    g_test[length] = '\0';
    g_testRunning = 1;
  }
  void OnTestEnd(const ::testing::TestInfo&) override { g_testRunning = 0; }
};

// Before any other initialiser of the program: what a test reads of the
// handlers as the program starts is already this.
__attribute__((constructor(101))) void NoteEndingSignals()
{
  g_program = getpid();
  struct sigaction note{};
  note.sa_handler = Note;
  note.sa_flags = SA_RESETHAND | SA_NODEFER | SA_ONSTACK;
  sigemptyset(&note.sa_mask);
  for (int signal : kEndingSignals)
  {
    struct sigaction current{};
    if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_DFL &&
        (current.sa_flags & SA_SIGINFO) == 0)
      sigaction(signal, &note, nullptr);
  }
}

// As the tests register themselves.
const bool g_namesFollowed = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new CTestNames);
  return true;
}();

} // namespace
