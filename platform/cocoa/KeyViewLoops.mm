#include "platform/cocoa/KeyViewLoops.h"

#import <AppKit/AppKit.h>

#include <array>
#include <cstddef>
#include <mutex>
#include <unordered_set>

#include "platform/cocoa/MethodHooks.h"

namespace Tessel::Platform::Cocoa {

namespace {

// Whether the loop stops at the view: it takes the focus now.
bool TakesTheFocus(NSView* view, NSWindow* window)
{
  return [view window] == window && ![view isKindOfClass:[NSClipView class]] && [view canBecomeKeyView] &&
         [view acceptsFirstResponder] && ![view isHiddenOrHasHiddenAncestor];
}

// The first view from the view along one kind of link (next or previous)
// that takes the focus; the view itself when the links come back to it, nil
// when they end or close a loop without it.
NSView* FirstAlong(NSView* view, SEL link)
{
  NSWindow* window = [view window];
  std::unordered_set<NSView*> passed;
  for (NSView* candidate = [view performSelector:link]; candidate != nil; candidate = [candidate performSelector:link])
  {
    if (candidate == view || TakesTheFocus(candidate, window))
      return candidate;
    if (!passed.insert(candidate).second)
      return nil;
  }
  return nil;
}

NSView* NextValidKeyView(id self, SEL)
{
  return FirstAlong(static_cast<NSView*>(self), @selector(nextKeyView));
}

// The last view before the view that takes the focus, found along the
// links round the loop back to it: GNUstep keeps one link back per view,
// the one set last, where several views may lead to it (a tab view leads
// every page's last view to the view after the tabs). Along the links back
// where the loop does not come back to the view.
NSView* PreviousValidKeyView(id self, SEL)
{
  NSView* view = static_cast<NSView*>(self);
  NSWindow* window = [view window];
  std::unordered_set<NSView*> passed;
  NSView* last = view;
  for (NSView* candidate = [view nextKeyView]; candidate != nil && passed.insert(candidate).second;
       candidate = [candidate nextKeyView])
  {
    if (candidate == view)
      return last;
    if (TakesTheFocus(candidate, window))
      last = candidate;
  }
  return FirstAlong(view, @selector(previousKeyView));
}

// The window's moves along its loop, each made again from the window's
// views first where the window recalculates its loop.
enum EMove : std::size_t
{
  kNextKeyView,
  kPreviousKeyView,
  kFollowingView,
  kPrecedingView,
  kMoves
};
constexpr const char* kMoveSelectors[kMoves] = {"selectNextKeyView:", "selectPreviousKeyView:",
                                                "selectKeyViewFollowingView:", "selectKeyViewPrecedingView:"};
std::array<IMP, kMoves> g_moves = {};

template <EMove kMove>
void Move(id self, SEL selector, id argument)
{
  NSWindow* window = static_cast<NSWindow*>(self);
  if ([window autorecalculatesKeyViewLoop])
    [window recalculateKeyViewLoop];
  FromImplementation<void (*)(id, SEL, id)>(g_moves[kMove])(self, selector, argument);
}

template <EMove kMove>
void ReplaceMove()
{
  g_moves[kMove] =
    ReplaceMethod([NSWindow class], sel_registerName(kMoveSelectors[kMove]), ToImplementation(&Move<kMove>));
}

} // namespace

void KeepKeyViewLoops()
{
  static std::once_flag once;
  std::call_once(once, [] {
    if (NSApp == nil)
      return;
    ReplaceMethod([NSView class], @selector(nextValidKeyView), ToImplementation(&NextValidKeyView));
    ReplaceMethod([NSView class], @selector(previousValidKeyView), ToImplementation(&PreviousValidKeyView));
    ReplaceMove<kNextKeyView>();
    ReplaceMove<kPreviousKeyView>();
    ReplaceMove<kFollowingView>();
    ReplaceMove<kPrecedingView>();
  });
}

} // namespace Tessel::Platform::Cocoa
