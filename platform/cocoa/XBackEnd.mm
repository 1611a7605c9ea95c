#include "platform/cocoa/XBackEnd.h"

#import <GNUstepGUI/GSDisplayServer.h>
#include <objc/runtime.h>

namespace Tessel::Platform::Cocoa::XBackEnd {

namespace {

// The display server when it is the X back end's.
GSDisplayServer* XServer()
{
  GSDisplayServer* server = GSCurrentServer();
  Class x = objc_getClass("XGServer");
  return server != nil && x != Nil && [server isKindOfClass:x] ? server : nil;
}

} // namespace

Display* TheDisplay()
{
  GSDisplayServer* server = XServer();
  return server != nil ? static_cast<Display*>([server serverDevice]) : nullptr;
}

Window XWindowOf(NSWindow* window)
{
  GSDisplayServer* server = XServer();
  if (window == nil || server == nil)
    return 0;
  const SEL make = sel_registerName("_initBackendWindow");
  if ([window windowNumber] == 0 && [window respondsToSelector:make])
    [window performSelector:make];
  if ([window windowNumber] == 0)
    return 0;
  return reinterpret_cast<Window>([server windowDevice:static_cast<int>([window windowNumber])]);
}

} // namespace Tessel::Platform::Cocoa::XBackEnd
