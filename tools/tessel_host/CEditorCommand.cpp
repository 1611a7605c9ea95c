/*
 * Runs the plug-in's editor, by hand or by a script, and afterwards saves the state it was left
 * in. Run reads the options and the module's name and hands over to Editor, which reads the
 * script, checks files and environment, and then takes one of two ways. With a display it loads
 * the GUI half and ShowEditor holds the session in this process; without one the command line goes
 * to a private display, whose result is returned. Checks come before the display and the plug-in,
 * so that a run bound to fail ends before either is started.
 */
#include "tools/tessel_host/CEditorCommand.h"

#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/Serialization/CUtf8Text.h"
#include "platform/HostLibrary/CEffectProcess.h"
#include "platform/HostLibrary/Host/CHostedProcess.h"
#include "platform/HostLibrary/Host/CPluginHost.h"
#include "tools/tessel_host/CCommandLine.h"
#include "tools/tessel_host/CEditorScript.h"
#include "tools/tessel_host/CLoadedPlugin.h"
#include "tools/tessel_host/CPendingFile.h"
#include "tools/tessel_host/CPrivateDisplay.h"
#include "tools/tessel_host/CStateChunk.h"
#include "tools/tessel_host/HostEditorHalf.h"
#include "tools/tessel_host/HostFiles.h"
#include "tools/tessel_host/HostLimits.h"
#include "tools/tessel_host/HostText.h"
#include "tools/tessel_host/ModuleWatcher.h"
#include "tools/tessel_host/SEditorHalf.h"
#include "tools/tessel_host/SEditorStep.h"

namespace Cocoa = Tessel::Platform::Cocoa;
using Cocoa::SEditorHalf;
using Tessel::Platform::HostLibrary::CHostedProcess;
using Tessel::Platform::HostLibrary::SViewRect;

namespace {

// The most bytes of a variable's value a line quotes: a value may be as long
// as a command line, a hundred kilobytes.
constexpr std::size_t kLongestQuotedValue = 200;

// The instance as the GUI half drives its view.
class CEditorInstance final : public Cocoa::IEditorInstance
{
public:
  // Keeps a reference and owns nothing: the hosted instance has to outlive this object.
  explicit CEditorInstance(CHostedProcess& instance) : m_instance(instance) {}

  SViewRect GetViewRect() override
  {
    // Starts as an empty rectangle, which is what the caller gets if the process fills nothing in.
    SViewRect rect{0, 0, 0, 0};
    m_instance.GetProcess().GetViewRect(&rect);
    return rect;
  }
  bool OpenView(void* port, SViewRect& rect) override { return m_instance.OpenView(port, rect); }
  void CloseView() override { m_instance.CloseView(); }

private:
  CHostedProcess& m_instance;
};

// The instance's editor shown and driven in a session on the display, then
// its state saved and told.
int ShowEditor(const CEditorCommand::SOptions& options, const SEditorHalf& half, SEditorHalf::SOptions& session)
{
  // Declared before everything that refers to its instance, so it is destroyed after them on each
  // return.
  CLoadedPlugin plugin;
  // A rate of 0 stands for none given, and the host's own default then applies. The module is
  // loaded first; if that fails no instance is opened.
  if (!plugin.Load(options.instance.module) ||
      !plugin.OpenInstance(options.instance.rate != 0 ? options.instance.rate : HostLimits::kSampleRate))
    return HostLimits::kExitFailure;
  CHostedProcess* instance = &plugin.GetInstance();
  // SetUpControls asks for this list, but it is not read afterwards: ReadOptions refuses
  // --automate for the editor.
  std::vector<SRamp> ramps;
  // A status other than 0 is already an exit status and is passed on as it is.
  if (const int status = plugin.SetUpControls(options.instance, ramps); status != 0)
    return status;

  session.title = plugin.GetHost().GetPluginName(HostLimits::kLongestName + 1);
  CEditorInstance editorInstance(*instance);
  const SEditorHalf::EResult result = half.runSession(editorInstance, session);
  // Only a session that was done goes on to the state; a usage error in it keeps its own exit
  // status, and any other result is a plain failure.
  if (result != SEditorHalf::EResult::kDone)
    return result == SEditorHalf::EResult::kUsageError ? HostLimits::kExitUsage : HostLimits::kExitFailure;

  // Taken after the session, so that it holds what the user or the script changed. The closing
  // lines are printed only after the write has succeeded, so they never announce a state that
  // could not be saved.
  CStateChunk state;
  CPendingFile pendingState(options.instance.saveState);
  if (!state.Take(*instance) || !state.Write(pendingState, options.instance.saveState))
    return HostLimits::kExitFailure;
  std::printf("Closed the editor of \"%s\"\n", options.instance.module.c_str());
  if (!options.snapshot.empty())
    std::printf("  snapshot: \"%s\"\n", options.snapshot.c_str());
  if (!options.script.empty())
    std::printf("  steps: %zu of \"%s\"\n", session.steps.size(), options.script.c_str());
  state.PrintWithControls(*instance, options.instance.saveState);
  return 0;
}

} // namespace

int CEditorCommand::Run(const CCommandLine& commandLine)
{
  SOptions options;
  // Options are read before the files are counted, so a bad option is the one reported when both
  // are wrong.
  if (!ReadOptions(commandLine, options))
    return HostLimits::kExitUsage;
  // Exactly one file, not empty, is assured from here on, which makes index 0 below valid.
  if (!commandLine.HasFiles({"plug-in module"}))
    return HostLimits::kExitUsage;
  options.instance.module = commandLine.GetFiles()[0];
  return Editor(options, commandLine.GetArguments());
}

bool CEditorCommand::ReadOptions(const CCommandLine& commandLine, SOptions& options)
{
  // Options that are not the editor's own collect here in the order given, and the reader shared
  // with render judges them at the end, unknown ones included.
  SRenderOptions::Options shared;
  for (const auto& [option, value] : commandLine.GetOptions())
  {
    if (option == "--snapshot" || option == "--script")
    {
      // An option given twice keeps the last value, as each assignment replaces the one before.
      if (value.empty())
        return CCommandLine::ReportBadValue(option, value, "a file");
      (option == "--snapshot" ? options.snapshot : options.script) = value;
    }
    else if (option == "--step-limit")
    {
      int32_t seconds = 0;
      // Both bounds are allowed: "1" and "3600" pass, "0" and "3601" are refused.
      if (!HostText::ParseInteger(value, 1, 3600, seconds))
        return CCommandLine::ReportBadValue(option, value, "a number of seconds from 1 to 3600");
      options.stepLimitSeconds = seconds;
    }
    else if (option == CCommandLine::kVerbose)
    {
      options.verbose = true;
    }
    else if (option == "--block" || option == "--automate" || option == "--cc")
    {
      // Caught before they reach the shared reader, so that the user is told which command they
      // belong to.
      std::fprintf(stderr, "tessel_host: option %s is for render, not for the editor\n", option.c_str());
      return false;
    }
    else
    {
      shared.emplace_back(option, value);
    }
  }
  return options.instance.Read(shared);
}

// Refuses an output that is the same file as the module, the script or the other output, which
// writing it would destroy.
bool CEditorCommand::CheckFiles(const SOptions& options)
{
  using HostFiles::SameFile;
  const std::string& module = options.instance.module;
  const std::string& state = options.instance.saveState;
  const bool script = !options.script.empty();
  const std::string& snapshot = options.snapshot;
  if (!snapshot.empty() && (SameFile(snapshot, module) || SameFile(snapshot, state) ||
                            (script && SameFile(snapshot, options.script))))
  {
    std::fprintf(stderr, "tessel_host: the snapshot \"%s\" is a file the host reads or writes: give another file\n",
                 options.snapshot.c_str());
    return false;
  }
  // The pair of state and snapshot was compared above, so only the files read are left to compare.
  if (!state.empty() && (SameFile(state, module) || (script && SameFile(state, options.script))))
  {
    std::fprintf(stderr, "tessel_host: the state to save \"%s\" is a file the host reads: give another file\n",
                 state.c_str());
    return false;
  }
  return true;
}

bool CEditorCommand::CheckOutputs(const SOptions& options, const std::vector<Cocoa::SEditorStep>& steps)
{
  // The script's snapshot steps are outputs too, which is why the script has to be read before
  // this check. An output not asked for is an empty name and is skipped below.
  std::vector<std::string> outputs{options.snapshot, options.instance.saveState};
  for (const Cocoa::SEditorStep& step : steps)
    if (step.kind == Cocoa::SEditorStep::EKind::kSnapshot)
      outputs.push_back(step.text);
  for (const std::string& output : outputs)
    if (!output.empty() && !CPendingFile(output).Check())
      return false;
  return true;
}

bool CEditorCommand::CheckEnvironment()
{
  // The environment is an array of "NAME=value" strings that ends with a null pointer. The first
  // bad entry ends the check, so one variable is reported at a time.
  for (char** entry = environ; *entry != nullptr; ++entry)
  {
    const std::string variable = *entry;
    if (Tessel::Serialization::CUtf8Text::IsWellFormed(variable.data(), variable.size()))
      continue;
    // For "LANG=x" the position is 4: the name is the first 4 characters and the value starts at
    // 5. An entry without "=" is shown whole as the name, with an empty value.
    const std::size_t equals = variable.find('=');
    std::fprintf(stderr,
                 "tessel_host: %s %s is not UTF-8 text, which GNUstep needs of every variable of the environment\n",
                 HostText::Shown(variable.substr(0, equals)).c_str(),
                 HostText::Quoted(equals == std::string::npos ? "" : variable.substr(equals + 1), kLongestQuotedValue)
                   .c_str());
    return false;
  }
  return true;
}

int CEditorCommand::Editor(const SOptions& options, char** arguments)
{
  SEditorHalf::SOptions session;
  session.program = "tessel_host";
  session.script = options.script;
  session.snapshot = options.snapshot;
  session.stepLimitSeconds = options.stepLimitSeconds;
  session.reportWaits = options.verbose;
  // With nothing to capture and nothing to play, only the user can end the session.
  session.untilClosed = options.snapshot.empty() && options.script.empty();
  // The GUI half gets the host's file writing and its way out as functions, and calls back through
  // them.
  session.writeFile = HostFiles::WriteWholeFile;
  session.abandon = Abandon;
  if (!options.script.empty())
  {
    std::string error;
    if (!Cocoa::CEditorScript::Read(options.script, session.steps, error))
    {
      std::fprintf(stderr, "tessel_host: %s\n", error.c_str());
      return HostLimits::kExitUsage;
    }
  }
  const char* display = std::getenv("DISPLAY");
  // A DISPLAY that is set but empty counts as none.
  const bool haveDisplay = display != nullptr && display[0] != 0;
  // A private display has no user to close the window, so such a run could not end.
  if (!haveDisplay && session.untilClosed)
  {
    std::fprintf(stderr, "tessel_host: without --snapshot or --script the editor runs until its window is closed, "
                         "which needs a display: set DISPLAY\n");
    return HostLimits::kExitUsage;
  }
  // The checks run in this order and stop at the first that fails, which has then reported why.
  if (!CheckFiles(options) || !CheckOutputs(options, session.steps) || !CheckEnvironment())
    return HostLimits::kExitFailure;
  if (!haveDisplay)
  {
    // A module that cannot be there, or a GUI half missing, fails before a
    // server is started for it.
    if (!CLoadedPlugin::CheckModuleFile(options.instance.module) || !HostEditorHalf::Check())
      return HostLimits::kExitFailure;
    // Nothing after this block runs in this process: what the private display returns is the
    // status of the command.
    CPrivateDisplay privateDisplay;
    return privateDisplay.Run(arguments,
                              "editor: the run on its display with the plug-in \"" + options.instance.module + "\"");
  }
  const SEditorHalf* half = HostEditorHalf::Load();
  if (half == nullptr)
    return HostLimits::kExitFailure;
  // The notes are prepared before the application is made, and if that fails no application is
  // made; both failures share the message below.
  if (!half->prepareNotes(options.verbose) || !half->makeApplication())
  {
    std::fprintf(stderr, "tessel_host: cannot open the display \"%s\"\n", display);
    return HostLimits::kExitFailure;
  }
  return ShowEditor(options, *half, session);
}

// Ends a run that cannot be unwound (a menu or panel left open): no state
// is saved; a display of the host's own is stopped by the process that
// started it. The command's own end, told to the watcher.
void CEditorCommand::Abandon(const std::string& message)
{
  std::fprintf(stderr, "tessel_host: %s\n", message.c_str());
  // The watcher is told before the process ends, and the status it returns is the one to exit
  // with.
  const int status = ModuleWatcher::Finish(HostLimits::kExitFailure);
  std::fflush(stderr);
  // Ends at once, with no destructors and no exit handlers; it does not flush the standard streams
  // either, hence the flush before it.
  _exit(status);
}
