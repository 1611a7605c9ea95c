#pragma once

#include "platform/HostLibrary/SViewRect.h"

namespace Tessel::Platform::Cocoa {

// The instance whose editor the host's GUI half shows, as the host drives
// its view. The half reaches the host's objects through this door only: it
// carries its own copy of the framework, whose code never runs on the
// host's objects.
//
// Threads: the main thread only.
class IEditorInstance
{
public:
  // The editor's rectangle, asked before the host window is made; all 0
  // when the plug-in shows no editor.
  virtual HostLibrary::SViewRect GetViewRect() = 0;
  // Opens the plug-in's view in the host window's port; false when it made
  // none. rect: the view's rectangle as it opened.
  virtual bool OpenView(void* port, HostLibrary::SViewRect& rect) = 0;
  virtual void CloseView() = 0;

protected:
  ~IEditorInstance() = default;
};

} // namespace Tessel::Platform::Cocoa
