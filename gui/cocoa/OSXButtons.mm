#include "gui/cocoa/OSXButtons.h"

#include "gui/cocoa/OSXGUIUtils.h"
#include "gui/cocoa/OSXRuntime.h"

namespace Tessel::GUI::OSXButtons {

NSButton* AsButton(NativeViewHandle view)
{
  return OSXRuntime::CheckedCast(reinterpret_cast<id>(view), [NSButton class]);
}

void SetTitle(NativeViewHandle view, const char* text)
{
  NSButton* button = AsButton(view);
  if (button == nil)
    return;
  NSString* title = OSXGUIUtils::ToNSString(text);
  [button setTitle:title];
  [title release];
}

void ReleaseActionTarget(NativeViewHandle view, NativeObjectHandle& target)
{
  NSButton* button = AsButton(view);
  if ([button target] == reinterpret_cast<id>(target))
    [button setTarget:nil];
  [reinterpret_cast<id>(target) release];
  target = nullptr;
}

} // namespace Tessel::GUI::OSXButtons
