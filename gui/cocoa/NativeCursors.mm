#include "gui/cocoa/NativeCursors.h"

#include "gui/cocoa/OSXGUIUtils.h"

namespace Tessel::GUI::NativeCursors {

NativeCursorHandle CreateRetainedSystemCursor(int kind)
{
  NSCursor* cursor = OSXGUIUtils::GetSystemCursor(kind);
  return reinterpret_cast<NativeCursorHandle>([cursor retain]);
}

void Release(NativeCursorHandle cursor)
{
  [OSXGUIUtils::AsCursor(reinterpret_cast<id>(cursor)) release];
}

} // namespace Tessel::GUI::NativeCursors
