#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "platform/HostLibrary/Host/CLoadedModule.h"
#include "platform/HostLibrary/Host/CModuleStep.h"
#include "platform/HostLibrary/Host/CStepWatch.h"
#include "platform/HostLibrary/Host/ModuleFile.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestPaths.h"

namespace {

using Tessel::Platform::HostLibrary::CLoadedModule;
using Tessel::Platform::HostLibrary::CModuleStep;
namespace ModuleFile = Tessel::Platform::HostLibrary::ModuleFile;
using Tessel::Platform::HostLibrary::CStepWatch;
using EStep = CModuleStep::EKind;

using FTold = std::function<std::string(CStepWatch&, int)>;

// What a watcher tells of a child that ran body: a process forked from the
// test is watched, forks the child, serves it until it ends (CStepWatch)
// and writes what told gives (by default Outcome's line) into a pipe; the
// test process itself stays unwatched. The standard error of both goes to
// errorPath.
std::string WatchedOutcome(const std::function<void()>& body, const std::string& errorPath,
                           const FTold& told = [](CStepWatch& watch, int status) { return watch.Outcome(status); })
{
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0)
    return "no pipe";
  const pid_t watcher = fork();
  if (watcher == 0)
  {
    close(pipeEnds[0]);
    const int error = open(errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    dup2(error, STDERR_FILENO);
    if (!CModuleStep::Watch())
      _exit(2);
    const pid_t child = fork();
    if (child == 0)
    {
      body();
      _exit(0);
    }
    CStepWatch watch;
    const std::string outcome = told(watch, watch.WaitFor(child));
    const ssize_t written = write(pipeEnds[1], outcome.data(), outcome.size());
    _exit(written == static_cast<ssize_t>(outcome.size()) ? 0 : 3);
  }
  close(pipeEnds[1]);
  std::string outcome;
  char buffer[512];
  for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof(buffer))) > 0;)
    outcome.append(buffer, static_cast<std::size_t>(n));
  close(pipeEnds[0]);
  int status = 0;
  waitpid(watcher, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  return outcome;
}

// A fault as a bad address gives it (UndefinedBehaviorSanitizer would stop
// a write through a null pointer before it faults).
void Fault()
{
  std::raise(SIGSEGV);
}

std::string FileText(const std::string& path)
{
  std::string text;
  if (std::FILE* file = std::fopen(path.c_str(), "r"))
  {
    char buffer[512];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof(buffer), file)) > 0;)
      text.append(buffer, n);
    std::fclose(file);
  }
  return text;
}

} // namespace

// A child that ends in a step is told in one line: the module (by the name
// given, else its path), the step, and the signal (though a sanitizer's
// handler would have made it an exit) or the exit status with the loader's
// last words, its name of the module replaced by the path. A child that
// ends outside a step is none of the steps': nothing is told, and what a
// step wrote to the standard error was given back.
TEST(CModuleStep, AChildEndedInAStepIsToldInOneLine)
{
  const Tessel::Testing::CTemporaryFolder folder("module_step");
  ASSERT_FALSE(folder.Path().empty());
  const std::string error = folder.Path("stderr.txt");
  struct SCase
  {
    const char* name;
    std::function<void()> body;
    std::string outcome;
    std::string error;
  };
  const SCase cases[] = {
    {"a fault as it loads",
     [] {
       const CModuleStep step(EStep::kLoading, "/plug-ins/m.so", "/proc/1/fd/3");
       Fault();
     },
     "cannot load \"/plug-ins/m.so\": it is damaged: loading it ended by signal 11 (segmentation fault)", ""},
    {"the loader's assertion",
     [] {
       const CModuleStep step(EStep::kLoading, "/plug-ins/m.so", "/proc/1/fd/3");
       std::fprintf(stderr, "Inconsistency detected by ld.so: dl-x.c: 1: f: Assertion `/proc/1/fd/3' failed!\n");
       _exit(127);
     },
     "cannot load \"/plug-ins/m.so\": it is damaged: loading it ended the process with exit status 127: "
     "Inconsistency detected by ld.so: dl-x.c: 1: f: Assertion `/plug-ins/m.so' failed!",
     ""},
    {"an abort as it closes, named",
     [] {
       CModuleStep::NameModule("the plug-in \"m.so\"");
       const CModuleStep step(EStep::kClosing, "./m.so");
       std::abort();
     },
     "the plug-in \"m.so\" is damaged: closing it ended by signal 6 (aborted)", ""},
    {"a lookup that ends the process",
     [] {
       const CModuleStep step(EStep::kLookingUp, "/plug-ins/m.so");
       _exit(0);
     },
     "cannot load \"/plug-ins/m.so\": it is damaged: looking its entry up in it ended the process with exit "
     "status 0",
     ""},
    {"a fault in its entry",
     [] {
       const CModuleStep step(EStep::kCallingEntry, "/plug-ins/m.so");
       Fault();
     },
     "cannot load \"/plug-ins/m.so\": it is damaged: calling its entry ended by signal 11 (segmentation fault)", ""},
    {"a fault after the steps",
     [] {
       {
         const CModuleStep step(EStep::kLoading, "/plug-ins/m.so");
         std::fprintf(stderr, "said as it loaded\n");
       }
       std::fprintf(stderr, "said after\n");
       std::signal(SIGSEGV, SIG_DFL);
       Fault();
     },
     "", "said as it loaded\nsaid after\n"},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WatchedOutcome(c.body, error), c.outcome);
    EXPECT_EQ(FileText(error), c.error);
  }
}

// A process not watched (the tests, a host that could not fork) records
// nothing: its steps leave the signals' handlers and the standard error as
// they were.
TEST(CModuleStep, AStepOfAProcessNotWatchedChangesNothing)
{
  struct sigaction before{};
  ASSERT_EQ(sigaction(SIGSEGV, nullptr, &before), 0);
  struct stat errorBefore{};
  ASSERT_EQ(fstat(STDERR_FILENO, &errorBefore), 0);
  for (int i = 0; i < 2; ++i)
  {
    const CModuleStep step(EStep::kLoading, "/plug-ins/m.so");
    struct sigaction during{};
    ASSERT_EQ(sigaction(SIGSEGV, nullptr, &during), 0);
    EXPECT_EQ(during.sa_handler, before.sa_handler);
    struct stat error{};
    ASSERT_EQ(fstat(STDERR_FILENO, &error), 0);
    EXPECT_EQ(error.st_ino, errorBefore.st_ino);
  }
  struct sigaction after{};
  ASSERT_EQ(sigaction(SIGSEGV, nullptr, &after), 0);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
}

// A fault outside any step (a finaliser as the process exits, a call
// through a pointer gone bad) is told as the module's whose code it was in,
// or, for a call to nowhere, whose code made the call (a call to address 0
// named every module); where that is not known (a signal a process sent,
// abort's), every module still loaded is named, in the order they were
// loaded; a module closed is none of them.
TEST(CModuleStep, AFaultOutsideTheStepsNamesTheModuleWhoseCodeItWasIn)
{
  const Tessel::Testing::CTemporaryFolder folder("module_step_fault");
  ASSERT_FALSE(folder.Path().empty());
  using FCall = void (*)(std::uintptr_t);
  // Loads the faulting module and another, each named; the first is closed
  // when asked. The faulting module's function that calls an address.
  const auto loadBoth = [](bool closeFirst) {
    std::string problem;
    CModuleStep::NameModule("the module \"faulting\"");
    CLoadedModule faulting = ModuleFile::Open(TESSEL_FAULTING_MODULE_PATH, problem);
    CModuleStep::NameModule("the module \"origin\"");
    CLoadedModule origin = ModuleFile::Open(TESSEL_ORIGIN_MODULE_PATH, problem);
    const auto call = reinterpret_cast<FCall>(faulting.Find("TesselTestCall"));
    if (!faulting.IsLoaded() || !origin.IsLoaded() || call == nullptr)
      _exit(3);
    if (closeFirst)
      faulting.Close();
    faulting.KeepForever();
    origin.KeepForever();
    return call;
  };
  struct SCase
  {
    const char* name;
    std::function<void()> body;
    std::string named;
  };
  const SCase cases[] = {
    {"a fault in a finaliser as the process exits",
     [&] {
       setenv("TESSEL_TEST_FAULT", "finaliser", 1);
       loadBoth(false);
       std::exit(0);
     },
     "the module \"faulting\""},
    {"a call through a null pointer", [&] { loadBoth(false)(0); }, "the module \"faulting\""},
    {"a call to an address no image holds", [&] { loadBoth(false)(16); }, "the module \"faulting\""},
    {"a signal sent", [&] {
       loadBoth(false);
       std::raise(SIGSEGV);
     },
     "the module \"faulting\" and the module \"origin\""},
    {"a signal sent, the first module closed", [&] {
       loadBoth(true);
       std::raise(SIGSEGV);
     },
     "the module \"origin\""},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WatchedOutcome(c.body, folder.Path("stderr.txt"),
                             [](CStepWatch& watch, int) { return watch.GetModulesAtFault(); }),
              c.named);
  }
}
