#include "tools/tessel_host/cocoa/SessionWindows.h"

namespace Tessel::Platform::Cocoa::SessionWindows {

NSString* ToNSString(const std::string& text)
{
  NSString* string = [NSString stringWithUTF8String:text.c_str()];
  return string != nil ? string : @"";
}

std::string ToString(NSString* text)
{
  return text == nil ? std::string() : std::string([text UTF8String]);
}

// The menu a view shows; nil for another view.
NSMenu* MenuOf(NSView* view)
{
  if (![view isKindOfClass:[NSMenuView class]])
    return nil;
  id menuView = view;
  return [menuView menu];
}

// The pop-up menu shown last: a visible window holding a menu view.
NSMenu* ShownMenu()
{
  NSArray* windows = [NSApp windows];
  NSMenu* shown = nil;
  for (NSUInteger w = 0; w < [windows count]; ++w)
  {
    NSWindow* window = [windows objectAtIndex:w];
    if (![window isVisible])
      continue;
    NSView* content = [window contentView];
    NSMenu* menu = MenuOf(content);
    NSArray* views = [content subviews];
    for (NSUInteger v = 0; menu == nil && v < [views count]; ++v)
      menu = MenuOf([views objectAtIndex:v]);
    if (menu != nil && menu != [NSApp mainMenu] && [menu supermenu] == nil)
      shown = menu;
  }
  return shown;
}

bool IsMenuShown(NSMenu* menu)
{
  NSMenuView* view = [menu menuRepresentation];
  return view != nil && [[view window] isVisible];
}

// The open file panel; nil for none.
NSSavePanel* OpenFilePanel()
{
  NSArray* windows = [NSApp windows];
  for (NSUInteger w = 0; w < [windows count]; ++w)
  {
    NSWindow* window = [windows objectAtIndex:w];
    if ([window isVisible] && [window isKindOfClass:[NSSavePanel class]])
      return (NSSavePanel*)window;
  }
  return nil;
}

// What is open that takes the user's input from the editor: "" for nothing.
std::string OpenThing()
{
  if (ShownMenu() != nil)
    return "a pop-up menu";
  if (OpenFilePanel() != nil)
    return "a file panel";
  if ([NSApp modalWindow] != nil)
    return "an alert or dialog";

  return "";
}

// The editor's window: the host window's child (GNUstep lists a window's
// children only when they were added as such, not when they named it their
// parent).
NSWindow* ChildWindowOf(NSWindow* parent)
{
  NSArray* windows = [NSApp windows];
  for (NSUInteger w = 0; w < [windows count]; ++w)
  {
    NSWindow* window = [windows objectAtIndex:w];
    if ([window parentWindow] == parent)
      return window;
  }
  return nil;
}

// Puts the editor's window above the host's, which the application's start
// brings to the front as its key window.
void RaiseEditor(NSWindow* editor)
{
  [editor orderWindow:NSWindowAbove relativeTo:[[editor parentWindow] windowNumber]];
}

// The shown window of the running modal session: an alert, a dialog or a
// file panel; nil for none.
NSWindow* ModalBox()
{
  NSWindow* box = [NSApp modalWindow];
  return [box isVisible] ? box : nil;
}

bool IsFilePanel(NSWindow* box)
{
  return [box isKindOfClass:[NSSavePanel class]];
}

// The texts a box shows, in the order of its views: an alert's title, then
// its message.
void CollectTexts(NSView* view, std::vector<std::string>& texts)
{
  if ([view isKindOfClass:[NSTextField class]])
  {
    const std::string text = ToString([(NSTextField*)view stringValue]);
    if (!text.empty())
      texts.push_back(text);
  }
  NSArray* views = [view subviews];
  for (NSUInteger v = 0; v < [views count]; ++v)
    CollectTexts([views objectAtIndex:v], texts);
}

// A box as the run reports it: a file panel by its title, another box by
// its texts.
std::string Describe(NSWindow* box)
{
  if (IsFilePanel(box))
    return "a file panel \"" + ToString([box title]) + "\"";
  std::vector<std::string> texts;
  CollectTexts([box contentView], texts);
  std::string description = "an alert or dialog";
  for (std::size_t t = 0; t < texts.size(); ++t)
    description += (t == 0 ? " \"" : t == 1 ? ": \"" : " \"") + texts[t] + "\"";
  return description;
}

std::string Name(NSWindow* box)
{
  if (IsFilePanel(box))
    return Describe(box);
  std::vector<std::string> texts;
  CollectTexts([box contentView], texts);
  return texts.empty() ? "an alert or dialog" : "an alert or dialog \"" + texts.front() + "\"";
}

// The button that Return presses in a box (an alert's default button); nil
// for none.
NSButton* DefaultButton(NSView* view)
{
  if ([view isKindOfClass:[NSButton class]] && [[(NSButton*)view keyEquivalent] isEqualToString:@"\r"])
    return (NSButton*)view;
  NSArray* views = [view subviews];
  for (NSUInteger v = 0; v < [views count]; ++v)
    if (NSButton* button = DefaultButton([views objectAtIndex:v]))
      return button;
  return nil;
}

} // namespace Tessel::Platform::Cocoa::SessionWindows
