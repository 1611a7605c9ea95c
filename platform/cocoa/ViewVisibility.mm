#include "platform/cocoa/ViewVisibility.h"

#import <AppKit/AppKit.h>

#include "platform/cocoa/MethodHooks.h"

namespace Tessel::Platform::Cocoa {

namespace {

IMP g_originalSetHidden = nullptr;

void Tell(NSView* view, SEL message)
{
  if ([view respondsToSelector:message])
    FromImplementation<void (*)(id, SEL)>([view methodForSelector:message])(view, message);
  NSArray* subviews = [view subviews];
  for (NSUInteger i = 0; i < [subviews count]; ++i)
  {
    NSView* subview = [subviews objectAtIndex:i];
    if (![subview isHidden])
      Tell(subview, message);
  }
}

void SetHiddenAndTell(id self, SEL selector, BOOL hidden)
{
  NSView* view = static_cast<NSView*>(self);
  const BOOL was = [view isHidden];
  FromImplementation<void (*)(id, SEL, BOOL)>(g_originalSetHidden)(self, selector, hidden);
  if ([view isHidden] == was)
    return;
  NSView* superview = [view superview];
  if (superview != nil && [superview isHiddenOrHasHiddenAncestor])
    return;
  // Kept alive while it is told: a listener may remove it.
  [view retain];
  Tell(view, [view isHidden] ? @selector(viewDidHide) : @selector(viewDidUnhide));
  [view release];
}

} // namespace

void InstallViewVisibilityMessages()
{
  if (g_originalSetHidden == nullptr)
    g_originalSetHidden = ReplaceMethod([NSView class], @selector(setHidden:), ToImplementation(&SetHiddenAndTell));
}

} // namespace Tessel::Platform::Cocoa
