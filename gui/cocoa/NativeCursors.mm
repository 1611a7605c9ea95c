#include "gui/GUI/NativeCursors.h"

#include <climits>
#include <cstring>

#include "gui/cocoa/OSXGUIUtils.h"

namespace Tessel::GUI::NativeCursors {

NativeCursorHandle CreateRetainedSystemCursor(int kind)
{
  // A pool of its own but not the application: every light widget starts
  // with the arrow, also in programs (and tests) that never make one, and
  // Cocoa's cursors need no application to exist.
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  NSCursor* cursor = [OSXGUIUtils::GetSystemCursor(kind) retain];
  [pool release];
  return reinterpret_cast<NativeCursorHandle>(cursor);
}

NativeCursorHandle CreateRetainedFileCursor(const char* path)
{
  // A path the system refuses (ENAMETOOLONG) names no file. One of
  // megabytes, a skin's attribute, would only have GNUstep copy it into its
  // forms of it, and GNUstep raises its own exception (NSMallocException)
  // where memory runs out, which a skin's parse can only call an internal
  // error.
  if (path == nullptr || *path == 0 || std::strlen(path) >= PATH_MAX)
    return nullptr;
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  NSCursor* cursor = nil;
  NSString* file = [NSString stringWithUTF8String:path];
  // A file GNUstep cannot read gives no image, or one without
  // representations: no cursor then, and the caller keeps its default.
  NSImage* image = file != nil ? [[NSImage alloc] initWithContentsOfFile:file] : nil;
  if (image != nil && [[image representations] count] > 0 && [NSCursor instancesRespondToSelector:@selector(initWithImage:hotSpot:)])
    cursor = [[NSCursor alloc] initWithImage:image hotSpot:NSMakePoint(0, 0)];
  [image release];
  [pool release];
  return reinterpret_cast<NativeCursorHandle>(cursor);
}

void Release(NativeCursorHandle cursor)
{
  [OSXGUIUtils::AsCursor(reinterpret_cast<id>(cursor)) release];
}

NativeCursorHandle GetCurrentCursor()
{
  return reinterpret_cast<NativeCursorHandle>(OSXGUIUtils::GetCurrentCursor());
}

void SetCurrentCursor(NativeCursorHandle cursor)
{
  OSXGUIUtils::SetCurrentCursor(reinterpret_cast<id>(cursor));
}

} // namespace Tessel::GUI::NativeCursors
