#include "platform/cocoa/KeyViewLoops.h"

#import <AppKit/AppKit.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <mutex>
#include <unordered_set>
#include <vector>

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

// A view's place in its superview's reading order, measured down from the
// top whether the superview is flipped or not.
struct SReadingPlace
{
  NSView* view;
  CGFloat top;
  CGFloat bottom;
  CGFloat left;
  std::size_t row;
};

// Whether two views lie on one row: each one's middle lies within the
// other's extent. A check box a few pixels above the field beside it is on
// the field's row; a view as tall as several rows (a page's background) is
// on none of theirs.
bool OnOneRow(const SReadingPlace& one, const SReadingPlace& other)
{
  const auto within = [](const SReadingPlace& place, const SReadingPlace& extent) {
    const CGFloat middle = (place.top + place.bottom) / 2;
    return middle >= extent.top && middle <= extent.bottom;
  };
  return within(one, other) && within(other, one);
}

// The view's subviews in reading order: rows from the top, each left to
// right, a row begun by its topmost view and joined by those on one row
// with it. GNUstep orders by the top edges alone, so a check box a pixel
// above a field came before it, even to its right.
std::vector<NSView*> InReadingOrder(NSView* view)
{
  const BOOL flipped = [view isFlipped];
  std::vector<SReadingPlace> places;
  NSArray* subviews = [view subviews];
  for (NSUInteger i = 0; i < [subviews count]; ++i)
  {
    NSView* subview = [subviews objectAtIndex:i];
    const NSRect frame = [subview frame];
    places.push_back(flipped ? SReadingPlace{subview, NSMinY(frame), NSMaxY(frame), NSMinX(frame), 0}
                             : SReadingPlace{subview, -NSMaxY(frame), -NSMinY(frame), NSMinX(frame), 0});
  }
  std::stable_sort(places.begin(), places.end(), [](const SReadingPlace& one, const SReadingPlace& other) {
    return one.top < other.top || (one.top == other.top && one.left < other.left);
  });
  for (std::size_t i = 1, first = 0; i < places.size(); ++i)
  {
    if (!OnOneRow(places[i], places[first]))
      first = i;
    places[i].row = first;
  }
  std::stable_sort(places.begin(), places.end(), [](const SReadingPlace& one, const SReadingPlace& other) {
    return one.row < other.row || (one.row == other.row && one.left < other.left);
  });
  std::vector<NSView*> views;
  for (const SReadingPlace& place : places)
    views.push_back(place.view);
  return views;
}

// GNUstep's link of a view's subviews into the loop, in reading order:
// each subview (and what it holds) leads to the next, the last to the view
// given, and the view itself to the first.
SEL g_setUpView = nullptr;

void SetUpSubviews(id self, SEL, NSView* next)
{
  NSView* view = static_cast<NSView*>(self);
  const std::vector<NSView*> views = InReadingOrder(view);
  for (auto i = views.rbegin(); i != views.rend(); ++i)
  {
    [*i performSelector:g_setUpView withObject:next];
    next = *i;
  }
  [view setNextKeyView:next];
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
    // GNUstep's private links of a view's subviews, when it has them.
    g_setUpView = sel_registerName("_setUpKeyViewLoopWithNextKeyView:");
    if ([NSView instancesRespondToSelector:g_setUpView])
      ReplaceMethod([NSView class], sel_registerName("_recursiveSetUpKeyViewLoopWithNextKeyView:"),
                    ToImplementation(&SetUpSubviews));
    ReplaceMove<kNextKeyView>();
    ReplaceMove<kPreviousKeyView>();
    ReplaceMove<kFollowingView>();
    ReplaceMove<kPrecedingView>();
  });
}

} // namespace Tessel::Platform::Cocoa
