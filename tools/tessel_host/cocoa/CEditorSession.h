#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/tessel_host/SEditorStep.h"

namespace Tessel::Platform::HostLibrary {
class CHostedProcess;
}

namespace Tessel::Platform::Cocoa {

// Shows an instance's editor as a host does and drives it: a host window of
// the view's size, titled with the plug-in's name, the view opened on it,
// the application's loop run on the main thread until the steps are done
// (input through XTEST, as a user's hand gives it) or, without steps or a
// snapshot, until the user closes the window; then the view is closed.
//
// Threads: the main thread only, with DISPLAY naming the X server to use.
class CEditorSession
{
public:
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

  // Reported on stderr, but for abandon's messages.
  static EResult Run(HostLibrary::CHostedProcess& instance, const SOptions& options);
};

} // namespace Tessel::Platform::Cocoa
