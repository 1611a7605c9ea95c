#pragma once

#include <cstdint>
#include <memory>

#include "foundation/Core/C2DSize.h"
#include "foundation/Core/TCommand.h"
#include "gui/GUI/NativeHandles.h"
#include "platform/HostLibrary/FourCharCode.h"
#include "platform/HostLibrary/SHostCommand.h"
#include "platform/HostLibrary/SViewRect.h"

namespace Tessel::Audio::Plugin {
class IPluginGUI;
} // namespace Tessel::Audio::Plugin

namespace Tessel::Platform::HostLibrary {
class CProcess;
} // namespace Tessel::Platform::HostLibrary

namespace TesselExt::RTASPlugin {

class CMyRTASWindow;

// Shows a process's editor in the host's window. The host names its window
// by a port (SetViewPort); the helper wraps the host window in a Cocoa
// window, makes the editor window (CMyRTASWindow) its child, placed over the
// port's visible content and shown above it, and opens the editor in the
// editor window's content. A null port closes the editor and destroys the
// editor window; a port of another window moves the editor window there
// without re-creating it.
//
// Detached (at first) or attached (while the editor is in a host window).
// The rectangle the host asks for is the editor's size: asked before any
// port, the editor is opened in an off-screen view to have one. From then
// on the helper follows the editor: a new size goes to the process's view
// and its window, and to the host as a window-resized command; a new
// opacity to the host window.
//
// Nothing reaches the host as an error: a port without a host window, a
// stale or null port, an editor window that cannot be made change nothing
// and leave the helper as it was. Nothing of Cocoa is touched before the
// host asks for the view (the off-screen view and the editor window are
// made then): a process that never shows its editor (a command-line render)
// opens no connection to the display.
//
// Threads: the thread of the host's view calls, on which the editor fires
// its events (the GUI thread). No locks.
class CRTASPluginViewHelper
{
public:
  using IPluginGUI = Tessel::Audio::Plugin::IPluginGUI;
  using CProcess = Tessel::Platform::HostLibrary::CProcess;

  // The window-resized command's codes, and its value.
  static constexpr uint32_t kResizedCodes[4] = {
    Tessel::Platform::HostLibrary::FourCharCode("SETV"), Tessel::Platform::HostLibrary::FourCharCode("WNRS"),
    Tessel::Platform::HostLibrary::FourCharCode("DGDN"), Tessel::Platform::HostLibrary::FourCharCode("Proc")};
  static constexpr int16_t kResizedValue = 38;

  // Neither is owned; both outlive the helper.
  CRTASPluginViewHelper(IPluginGUI& editor, CProcess& process);
  CRTASPluginViewHelper(const CRTASPluginViewHelper&) = delete;
  CRTASPluginViewHelper& operator=(const CRTASPluginViewHelper&) = delete;
  virtual ~CRTASPluginViewHelper();

  // {0, 0, height, width} of the editor's size, cut to 16 bits.
  void GetViewRect(Tessel::Platform::HostLibrary::SViewRect& rect);
  // port: the host window's port (platform/cocoa/HostWindows.h), or null.
  void SetViewPort(void* port);

  bool IsAttached() const { return m_attached; }
  // The window-resized command for the process with that host identifier.
  static Tessel::Platform::HostLibrary::SHostCommand MakeResizedCommand(int32_t hostIdentifier);

private:
  void Attach(void* port);
  void Detach();
  void OnEditorSizeChanged();
  void OnEditorOpacityChanged();
  // The host window's opacity: 0 first, then the editor's.
  void ApplyOpacity();
  // Lets the wrapper go, with the retain on the host window it holds.
  void ReleaseWrapper();

  Tessel::Core::TCommand<CRTASPluginViewHelper> m_sizeChangedCommand;
  IPluginGUI& m_editor;
  CProcess& m_process;
  // Both made when first needed, so that nothing of GNUstep is touched
  // before the host asks for the view.
  Tessel::GUI::NativeViewHandle m_offscreenView = nullptr;
  std::unique_ptr<CMyRTASWindow> m_window;
  // The host window's Cocoa wrapper (retained) and the host window it
  // retains; none while detached.
  Tessel::GUI::NativeWindowHandle m_wrapper = nullptr;
  void* m_hostWindow = nullptr;
  Tessel::Core::C2DSize m_lastSize;
  Tessel::Core::TCommand<CRTASPluginViewHelper> m_opacityChangedCommand;
  bool m_attached = false;
};

} // namespace TesselExt::RTASPlugin
