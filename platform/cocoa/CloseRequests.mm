#include "platform/cocoa/CloseRequests.h"

#import <AppKit/AppKit.h>
#import <GNUstepGUI/GSDisplayServer.h>

#include <mutex>

#include "platform/cocoa/MethodHooks.h"
#include "platform/cocoa/XBackEnd.h"

namespace Tessel::Platform::Cocoa {

namespace {

IMP g_makeWindow = nullptr;
IMP g_performClose = nullptr;

// The back end's window for a titled window has the closable style too:
// the back end lists WM_DELETE_WINDOW for it, and lets a window manager
// that reads the Motif hints offer the close. Without a window manager the
// back end draws no decorations and keeps none of the style.
int MakeWindow(id self, SEL selector, NSRect frame, NSBackingStoreType type, unsigned style, int screen)
{
  if ((style & NSTitledWindowMask) != 0)
    style |= NSClosableWindowMask;
  return FromImplementation<int (*)(id, SEL, NSRect, NSBackingStoreType, unsigned, int)>(g_makeWindow)(
    self, selector, frame, type, style, screen);
}

// The enabled, shown button in the view's tree that the key (with no
// modifier) presses; nil for none.
NSButton* ButtonFor(NSView* view, NSString* key)
{
  if (view == nil || [view isHidden])
    return nil;
  if ([view isKindOfClass:[NSButton class]])
  {
    NSButton* button = static_cast<NSButton*>(view);
    if ([button isEnabled] && [button keyEquivalentModifierMask] == 0 && [[button keyEquivalent] isEqualToString:key])
      return button;
  }
  NSArray* subviews = [view subviews];
  for (NSUInteger i = 0; i < [subviews count]; ++i)
    if (NSButton* button = ButtonFor([subviews objectAtIndex:i], key))
      return button;
  return nil;
}

// The button that Return presses in the window: its default button, else
// one whose key equivalent is Return; nil for none.
NSButton* DefaultButton(NSWindow* window)
{
  id cell = [window defaultButtonCell];
  id control = cell != nil && [cell respondsToSelector:@selector(controlView)] ? [cell controlView] : nil;
  if ([control isKindOfClass:[NSButton class]] && [control isEnabled])
    return control;
  return ButtonFor([window contentView], @"\r");
}

// A close request to a window without a close button of GNUstep's: its
// Cancel (see the header for the order).
void Cancel(NSWindow* window)
{
  const SEL own = sel_registerName(kCloseRequestMethod);
  if ([window respondsToSelector:own])
  {
    [window performSelector:own];
    return;
  }
  NSButton* button = ButtonFor([window contentView], @"\e");
  if (button == nil)
    button = DefaultButton(window);
  if (button != nil)
    [button performClick:nil];
}

void PerformClose(id self, SEL selector, id sender)
{
  NSWindow* window = self;
  const NSUInteger style = [window styleMask];
  if ((style & NSClosableWindowMask) != 0 || (style & NSTitledWindowMask) == 0)
  {
    FromImplementation<void (*)(id, SEL, id)>(g_performClose)(self, selector, sender);
    return;
  }
  // As GNUstep's own: a window under the modal one waits for it.
  NSWindow* modal = [NSApp modalWindow];
  if (modal != nil && modal != window && ![window worksWhenModal])
    return;
  Cancel(window);
}

// A method of NSWindow's that nothing calls: the hooks' mark, which every
// copy of this code in the process sees.
void Installed(id, SEL) {}

} // namespace

void AnswerCloseRequests()
{
  static std::once_flag once;
  std::call_once(once, [] {
    GSDisplayServer* server = GSCurrentServer();
    if (server == nil || XBackEnd::TheDisplay() == nullptr ||
        !class_addMethod([NSWindow class], sel_registerName("tesselAnswersCloseRequests"),
                         ToImplementation(&Installed), "v@:"))
      return;
    g_makeWindow = ReplaceMethod([server class], sel_registerName("window::::"), ToImplementation(&MakeWindow));
    g_performClose = ReplaceMethod([NSWindow class], @selector(performClose:), ToImplementation(&PerformClose));
  });
}

} // namespace Tessel::Platform::Cocoa
