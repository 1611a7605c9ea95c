// A command-line host for plug-ins built on the host library: it loads a
// plug-in module, creates its process group and instances, and drives them
// in the order a real host does (see CPluginHost.h).
//
//   tessel_host info <module>                      (CInfoCommand)
//   tessel_host generate <output.wav> [options]    (CGenerateCommand)
//   tessel_host render <module> <input.wav> <output.wav> [options]
//                                                  (CRenderCommand)
//   tessel_host editor <module> [options]          (CEditorCommand)
//
// Options may come before or after the file arguments. Files are written
// unnamed and put in place of their target once the command has ended well
// (CPendingFile, CHeldOutputs): a failed, interrupted or killed run leaves
// every file as it was.

#include <cstdio>

#include "foundation/System/StandardDescriptors.h"
#include "tools/tessel_host/CCommandLine.h"
#include "tools/tessel_host/CEditorCommand.h"
#include "tools/tessel_host/CGenerateCommand.h"
#include "tools/tessel_host/CHeldOutputs.h"
#include "tools/tessel_host/CInfoCommand.h"
#include "tools/tessel_host/CRenderCommand.h"
#include "tools/tessel_host/HostLimits.h"
#include "tools/tessel_host/ModuleWatcher.h"
#include "tools/tessel_host/StandardOutput.h"

namespace {

using FCommand = int (*)(const CCommandLine&);

struct SCommand
{
  const char* name;
  FCommand run;
  // Loads a plug-in (then watched unless told --no-watch).
  bool loadsModules;
};

constexpr SCommand kCommands[] = {
  {"info", CInfoCommand::Run, true},
  {"generate", CGenerateCommand::Run, false},
  {"render", CRenderCommand::Run, true},
  {"editor", CEditorCommand::Run, true},
};

// The command asked for, or the usage; its exit status.
int RunCommand(CCommandLine& commandLine, int argc, char** argv)
{
  const std::string& command = commandLine.GetCommand();
  if (CCommandLine::IsHelp(command))
  {
    // "--help" alone, or with the command whose usage is asked for.
    const std::string asked = argc >= 3 ? argv[2] : "";
    if (argc >= 3 && !CCommandLine::IsCommand(asked))
    {
      std::fprintf(stderr, "tessel_host: unknown command \"%s\" (tessel_host --help lists them)\n", asked.c_str());
      return HostLimits::kExitUsage;
    }
    // The help names one command at most: a word after it is a mistake, not
    // a part of the question.
    if (argc >= 4)
    {
      std::fprintf(stderr,
                   "tessel_host: \"%s\" after %s %s is one word too many (tessel_host --help tells the usage)\n",
                   argv[3], command.c_str(), asked.c_str());
      return HostLimits::kExitUsage;
    }
    CCommandLine::PrintUsage(asked);
    return 0;
  }
  for (const SCommand& entry : kCommands)
  {
    if (command != entry.name)
      continue;
    commandLine.Split();
    if (commandLine.AsksForHelp())
    {
      CCommandLine::PrintUsage(command);
      return 0;
    }
    ModuleWatcher::Prepare(command, entry.loadsModules && !commandLine.TakeOption(CCommandLine::kNoWatch));
    return entry.run(commandLine);
  }
  if (argc < 2)
  {
    std::fprintf(stderr, "tessel_host: no command given (tessel_host --help lists them)\n");
    return HostLimits::kExitUsage;
  }
  std::fprintf(stderr, "tessel_host: unknown command \"%s\" (tessel_host --help lists them)\n", command.c_str());
  return HostLimits::kExitUsage;
}

} // namespace

// The host is one process until its command loads its first module; from
// there on the command runs in a child process and this one watches it
// (ModuleWatcher::Start, in the loads), never to return here: what returns
// here is the process that ran the command, which tells the watcher how the
// command ended before its modules' finalisers run as it exits. A standard
// descriptor the host was started without stays one that fails every write
// (its output closed is a failure), whatever the host opens from here on.
int main(int argc, char** argv)
{
  Tessel::System::StandardDescriptors::HoldClosed();
  StandardOutput::Prepare();
  CCommandLine commandLine(argc, argv);
  CHeldOutputs::RemoveHiddenOnSignals();
  return ModuleWatcher::Finish(RunCommand(commandLine, argc, argv));
}
