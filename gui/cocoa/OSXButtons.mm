#include "gui/cocoa/OSXButtons.h"

#include "gui/cocoa/OSXGUIUtils.h"
#include "gui/cocoa/OSXRuntime.h"
#include "platform/cocoa/KeyRepeats.h"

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

bool IsHeldSpaceRepeat(INativeEvent& event)
{
  NSEvent* key = OSXGUIUtils::AsEvent(reinterpret_cast<id>(event.GetNSEvent()));
  const SEL selector = reinterpret_cast<SEL>(event.GetSelector());
  return key != nil && selector != nullptr && sel_isEqual(selector, @selector(keyDown:)) &&
         [key type] == NSKeyDown && [[key characters] isEqualToString:@" "] && Platform::Cocoa::IsKeyRepeat(key);
}

} // namespace Tessel::GUI::OSXButtons
