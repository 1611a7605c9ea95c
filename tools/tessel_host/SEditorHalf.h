#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/tessel_host/IEditorInstance.h"
#include "tools/tessel_host/SEditorStep.h"

namespace Tessel::Platform::Cocoa {

// The host's GUI half: what only the editor command needs (GNUstep, the
// drawing libraries, the host windows, the script player), in a module of
// its own beside the host's program file, loaded when the editor is asked
// for. The other commands start without those libraries. The module shows
// only its entry, which answers this table; host and half are built
// together from these declarations and ship together.
//
// Threads: the table is constant once loaded; its functions are called on
// the main thread, which GNUstep's application loop needs.
struct SEditorHalf
{
  // The module's file name, found in the folder of the host's own file.
  static constexpr const char* kFileName = "tessel_host_editor.so";
  // Its C entry: const SEditorHalf* TesselHostEditorHalf().
  static constexpr const char* kEntryName = "TesselHostEditorHalf";

  enum class EResult
  {
    kDone,
    kUsageError,
    kFailed,
  };

  struct SOptions
  {
    // The program's name, for messages.
    std::string program;
    std::string title;
    // The script's file (for messages) and its steps.
    std::string script;
    std::vector<SEditorStep> steps;
    // A picture of the editor taken once the steps are done; none when "".
    std::string snapshot;
    // Runs until the user closes the host window.
    bool untilClosed = false;
    // How long a step may wait for what it needs (a menu, a panel, the
    // editor settling, an open menu or panel to go).
    double stepLimitSeconds = 10.0;
    // Says on stderr what a step waits for (a menu, panel or alert to open,
    // one to close) as the wait begins.
    bool reportWaits = false;
    // Writes a file whole (the snapshots); false (reported) when it cannot.
    std::function<bool(const std::string& path, const std::vector<std::uint8_t>& bytes)> writeFile;
    // Ends the process with that message, from inside whatever loop runs:
    // a menu or panel left open cannot be unwound from.
    std::function<void(const std::string& message)> abandon;
  };

  // What GNUstep tells on the run; called once, before the plug-in is
  // loaded (cocoa/GNUstepNotes.h). False when DISPLAY cannot be opened.
  bool (*prepareNotes)(bool verbose);
  // Makes the application (ApplicationLoad), before the plug-in is loaded:
  // a stop that comes while GNUstep makes it then waits for the host's own
  // handlers, on the process's one thread (no thread of the plug-in's may
  // take it). False when it cannot be made.
  bool (*makeApplication)();
  // Shows the instance's editor and drives it (CEditorSession::Run).
  EResult (*runSession)(IEditorInstance& instance, const SOptions& options);
};

using FEditorHalfEntry = const SEditorHalf* (*)();

} // namespace Tessel::Platform::Cocoa
