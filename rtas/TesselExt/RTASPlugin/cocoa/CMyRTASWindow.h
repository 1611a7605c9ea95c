#pragma once

#include <limits>

#include "gui/cocoa/CWindow.h"

namespace TesselExt::RTASPlugin {

// The toolkit window that holds the plug-in editor inside the host's window:
// a borderless child window of the host window's Cocoa wrapper, without
// shadow and left out of the windows menu. Key presses in it go to the
// host, not to the editor: a key-down activates the host's front document
// window (passing over every editor window of this plug-in, which share one
// title) and is posted again to the application, at the front of its queue,
// addressed to that window; when it comes back to this window it is
// dropped.
//
// Threads: the GUI thread.
class CMyRTASWindow : public Tessel::GUI::CWindow
{
public:
  static constexpr char kTitle[] = "__QRVCMyRTASWindow";
  static constexpr char kClassBaseName[] = "CGUIWindow";

  bool CreateInParentWindow(Tessel::GUI::NativeWindowHandle parent) override;

protected:
  void OnNativeEvent(Tessel::GUI::INativeEvent& event) override;

private:
  // Reposts the key-down to the host's front document window; false when
  // the host shows none.
  bool ForwardToHost(Tessel::GUI::NativeEventObjectHandle keyDown);

  // The timestamp and key of the last key-down forwarded (keys typed at
  // once share a timestamp); no event has NaN's.
  double m_lastKeyDownTimestamp = std::numeric_limits<double>::quiet_NaN();
  unsigned short m_lastKeyDownCode = 0;
};

} // namespace TesselExt::RTASPlugin
