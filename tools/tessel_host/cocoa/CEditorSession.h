#pragma once

#include "tools/tessel_host/SEditorHalf.h"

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
  using EResult = SEditorHalf::EResult;
  using SOptions = SEditorHalf::SOptions;

  // Reported on stderr, but for abandon's messages.
  static EResult Run(IEditorInstance& instance, const SOptions& options);
};

} // namespace Tessel::Platform::Cocoa
