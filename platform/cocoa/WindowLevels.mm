#include "platform/cocoa/WindowLevels.h"

#import <AppKit/AppKit.h>

namespace Tessel::Platform::Cocoa {

int CGWindowLevelForKey(int key)
{
  switch (key)
  {
    case 2: return NSDesktopWindowLevel;
    case 5: return NSFloatingWindowLevel;
    case 6: return NSTornOffMenuWindowLevel;
    case 7: return NSDockWindowLevel;
    case 8: return NSMainMenuWindowLevel;
    case 9: return NSStatusWindowLevel;
    case 10: return NSModalPanelWindowLevel;
    case 11: return NSPopUpMenuWindowLevel;
    case 13: return NSScreenSaverWindowLevel;
    default: return NSNormalWindowLevel;
  }
}

} // namespace Tessel::Platform::Cocoa
