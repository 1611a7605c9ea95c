#pragma once

#include <string>
#include <vector>

#include "tools/tessel_host/SRenderOptions.h"

class CCommandLine;

namespace Tessel::Platform::Cocoa {
struct SEditorStep;
}

// tessel_host editor <module> [options]: an instance's editor in a host
// window, on the user's display or on an X server of its own; a snapshot of
// it, a script of input steps played as a user's hand would; then the
// controls and the state chunk, as render.
//
// Threads: the main thread, which GNUstep's application loop needs
// (CEditorSession); the plug-in's editor and its instance are driven from
// there.
class CEditorCommand
{
public:
  struct SOptions
  {
    SRenderOptions instance;
    std::string snapshot;
    std::string script;
    double stepLimitSeconds = 10.0;
    // GNUstep's own log lines reach standard error.
    bool verbose = false;
  };

  // The exit status.
  static int Run(const CCommandLine& commandLine);

private:
  // The editor's own options, then those it shares with render (the rate,
  // controls and states); false (reported) for anything else.
  static bool ReadOptions(const CCommandLine& commandLine, SOptions& options);
  // No file written is one read, nor one written already.
  static bool CheckFiles(const SOptions& options);
  // Each file the run writes (the snapshot, the script's snapshots, the
  // state) may be written, checked as render's output is, before the editor
  // opens: what was done in it is not lost to an output refused at the end.
  // False (reported in render's line) when one may not.
  static bool CheckOutputs(const SOptions& options, const std::vector<Tessel::Platform::Cocoa::SEditorStep>& steps);
  // GNUstep aborts as it starts, seconds later and blaming the modules,
  // when a variable of the environment is not UTF-8 text: such a variable
  // is named first. False (reported) when there is one.
  static bool CheckEnvironment();
  // arguments: the whole command line, for a run on a display of its own.
  static int Editor(const SOptions& options, char** arguments);
  [[noreturn]] static void Abandon(const std::string& message);
};
