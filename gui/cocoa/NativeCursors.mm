#include "gui/cocoa/NativeCursors.h"

#include "gui/cocoa/OSXGUIUtils.h"

namespace Tessel::GUI::NativeCursors {

NativeCursorHandle CreateRetainedSystemCursor(int kind)
{
  NSCursor* cursor = OSXGUIUtils::GetSystemCursor(kind);
  return reinterpret_cast<NativeCursorHandle>([cursor retain]);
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
