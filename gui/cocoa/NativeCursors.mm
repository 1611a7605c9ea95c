#include "gui/GUI/NativeCursors.h"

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

NativeCursorHandle CreateNamedCursor(const char*)
{
  return nullptr;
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
