#include "platform/cocoa/CursorRectResets.h"

#import <AppKit/AppKit.h>

#include <cstddef>
#include <cstring>
#include <mutex>

#include "platform/cocoa/MethodHooks.h"

namespace Tessel::Platform::Cocoa {

namespace {

IMP g_resetCursorRects = nullptr;
IMP g_checkTrackingRects = nullptr;
SEL g_checkTrackingRectsSelector = nullptr;
// Where GNUstep keeps, in a window, the place of its last pointer event
// (base coordinates) and the view at the top of its tree (the frame view,
// above the content view).
std::ptrdiff_t g_lastPointOffset = 0;
std::ptrdiff_t g_frameViewOffset = 0;

NSPoint LastPoint(NSWindow* window)
{
  NSPoint point;
  std::memcpy(&point, reinterpret_cast<char*>(window) + g_lastPointOffset, sizeof point);
  return point;
}

void SetLastPoint(NSWindow* window, NSPoint point)
{
  std::memcpy(reinterpret_cast<char*>(window) + g_lastPointOffset, &point, sizeof point);
}

NSView* FrameView(NSWindow* window)
{
  NSView* view = nil;
  std::memcpy(&view, reinterpret_cast<char*>(window) + g_frameViewOffset, sizeof view);
  return view;
}

// The reset moved the window's last place from before to where the server
// said the pointer is: the tracking rectangles are checked for that move,
// from before, as GNUstep checks them for a move it handles.
void ResetCursorRects(id self, SEL selector)
{
  NSWindow* window = self;
  const NSPoint before = LastPoint(window);
  FromImplementation<void (*)(id, SEL)>(g_resetCursorRects)(self, selector);
  const NSPoint now = LastPoint(window);
  NSView* frameView = FrameView(window);
  if (NSEqualPoints(before, now) || frameView == nil)
    return;
  NSEvent* move = [NSEvent mouseEventWithType:NSMouseMoved
                                     location:now
                                modifierFlags:0
                                    timestamp:0
                                 windowNumber:[window windowNumber]
                                      context:nil
                                  eventNumber:0
                                   clickCount:0
                                     pressure:0];
  // An owner told of a crossing may close the window.
  [window retain];
  SetLastPoint(window, before);
  FromImplementation<void (*)(id, SEL, NSView*, NSEvent*)>(g_checkTrackingRects)(self, g_checkTrackingRectsSelector,
                                                                                 frameView, move);
  SetLastPoint(window, now);
  [window release];
}

// The instance variable's offset, when the class has it with a type that
// begins so (GNUstep's encodings name a structure's fields, an object's
// class) and is that large.
bool FindVariable(Class nativeClass, const char* name, const char* typeStart, std::size_t size,
                  std::ptrdiff_t& offset)
{
  Ivar variable = class_getInstanceVariable(nativeClass, name);
  const char* encoding = variable != nullptr ? ivar_getTypeEncoding(variable) : nullptr;
  if (encoding == nullptr || std::strncmp(encoding, typeStart, std::strlen(typeStart)) != 0)
    return false;
  NSUInteger encodedSize = 0;
  NSGetSizeAndAlignment(encoding, &encodedSize, nullptr);
  if (encodedSize != size)
    return false;
  offset = ivar_getOffset(variable);
  return true;
}

// A method of NSWindow's that nothing calls: the hook's mark, which every
// copy of this code in the process sees.
void Installed(id, SEL) {}

} // namespace

void TellTrackingRectsOfCursorResets()
{
  static std::once_flag once;
  std::call_once(once, [] {
    Class window = [NSWindow class];
    g_checkTrackingRectsSelector = sel_registerName("_checkTrackingRectangles:forEvent:");
    if (!FindVariable(window, "_lastPoint", "{_NSPoint=", sizeof(NSPoint), g_lastPointOffset) ||
        !FindVariable(window, "_wv", "@", sizeof(id), g_frameViewOffset) ||
        ![window instancesRespondToSelector:g_checkTrackingRectsSelector] ||
        !class_addMethod(window, sel_registerName("tesselTellsTrackingRectsOfCursorResets"),
                         ToImplementation(&Installed), "v@:"))
      return;
    g_checkTrackingRects = class_getMethodImplementation(window, g_checkTrackingRectsSelector);
    g_resetCursorRects = ReplaceMethod(window, @selector(resetCursorRects), ToImplementation(&ResetCursorRects));
  });
}

} // namespace Tessel::Platform::Cocoa
