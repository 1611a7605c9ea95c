#include "platform/cocoa/TrackingAreas.h"

#import <AppKit/AppKit.h>

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "platform/cocoa/MethodHooks.h"

struct Tessel::Platform::Cocoa::TrackingArea
{
  NSRect rect;
  unsigned long options;
  id owner;
  int references = 1;
  // The view the area is in, compared only: it is sent messages only once
  // it has been met in a live window's view tree.
  const void* view = nullptr;
  // The window in which the pointer is inside the area, null while outside.
  const void* insideWindow = nullptr;
};

namespace Tessel::Platform::Cocoa {

namespace {

int g_liveAreas = 0;
IMP g_originalSendEvent = nullptr;

// Every area that is in a view, in the order they were added. Never
// destroyed: views may give their areas back during exit-time clean-up,
// whatever the order of the process's static destructors.
std::vector<TrackingArea*>& Areas()
{
  static std::vector<TrackingArea*>* const areas = new std::vector<TrackingArea*>;
  return *areas;
}

bool IsMotion(NSEventType type)
{
  return type == NSMouseMoved || type == NSLeftMouseDragged || type == NSRightMouseDragged ||
         type == NSOtherMouseDragged;
}

// GNUstep tells a window that the pointer left it with an event of its own
// (the X server sends the window no motion outside it).
bool IsWindowLeave(NSEvent* event)
{
  return [event type] == NSAppKitDefined && [event subtype] == GSAppKitWindowLeave;
}

// The views of the window's content tree that hold areas, in tree order.
void CollectViews(NSView* view, const std::unordered_set<const void*>& wanted, std::vector<NSView*>& found)
{
  if (wanted.count(view) != 0)
    found.push_back(view);
  NSArray* subviews = [view subviews];
  for (NSUInteger i = 0; i < [subviews count]; ++i)
    CollectViews([subviews objectAtIndex:i], wanted, found);
}

bool IsInside(TrackingArea& area, NSView* view, NSPoint point)
{
  if ([view isHiddenOrHasHiddenAncestor])
    return false;
  const NSRect rect = (area.options & kTrackingInVisibleRect) != 0 ? [view visibleRect] : area.rect;
  if (rect.size.width <= 0 || rect.size.height <= 0)
    return false;
  return NSMouseInRect(point, [view convertRect:rect toView:nil], NO);
}

void SendCrossing(TrackingArea& area, NSWindow* window, NSEvent* event, NSPoint location, bool entered)
{
  const SEL selector = entered ? @selector(mouseEntered:) : @selector(mouseExited:);
  if (area.owner == nil || ![area.owner respondsToSelector:selector])
    return;
  NSEvent* crossing = [NSEvent enterExitEventWithType:entered ? NSMouseEntered : NSMouseExited
                                             location:location
                                        modifierFlags:[event modifierFlags]
                                            timestamp:[event timestamp]
                                         windowNumber:[window windowNumber]
                                              context:nil
                                          eventNumber:0
                                       trackingNumber:reinterpret_cast<NSInteger>(&area)
                                             userData:nullptr];
  if (entered)
    [area.owner mouseEntered:crossing];
  else
    [area.owner mouseExited:crossing];
}

void Track(NSWindow* window, NSEvent* event)
{
  std::vector<TrackingArea*>& areas = Areas();
  const bool leaving = IsWindowLeave(event);
  if (areas.empty() || (!leaving && !IsMotion([event type])))
    return;
  const bool dragging = !leaving && [event type] != NSMouseMoved;
  const NSPoint point = leaving ? [window mouseLocationOutsideOfEventStream] : [event locationInWindow];

  std::unordered_set<const void*> wanted;
  for (TrackingArea* area : areas)
    wanted.insert(area->view);
  std::vector<NSView*> views;
  if ([window contentView] != nil)
    CollectViews([window contentView], wanted, views);
  const std::unordered_set<const void*> live(views.begin(), views.end());

  // The pass works on its own references: owners may add and remove areas
  // (their own or others'), and views, while they are told.
  std::vector<TrackingArea*> pass(areas);
  for (TrackingArea* area : pass)
    TrackingAreaRetain(area);
  for (NSView* view : views)
    [view retain];
  for (TrackingArea* area : pass)
  {
    if (area->view == nullptr)
      continue;
    NSView* view = static_cast<NSView*>(const_cast<void*>(area->view));
    // Met in the tree (and kept alive since), but perhaps moved out by an
    // owner earlier in this pass.
    if (live.count(area->view) == 0 || [view window] != window)
    {
      // Its view left this window: forgotten without a word.
      if (area->insideWindow == window)
        area->insideWindow = nullptr;
      continue;
    }
    if (dragging && (area->options & kTrackingEnabledDuringMouseDrag) == 0)
      continue;
    // A leave counts where the pointer really is: GNUstep tells of one for
    // every LeaveNotify, also for a window manager's grab of the pointer at
    // a click (openbox), while the pointer stays on the window.
    const bool inside = IsInside(*area, view, point);
    const bool wasInside = area->insideWindow == window;
    if (inside != wasInside)
    {
      area->insideWindow = inside ? window : nullptr;
      if ((area->options & kTrackingMouseEnteredAndExited) != 0)
        SendCrossing(*area, window, event, point, inside);
      // The owner may have taken the area or its view away at the entry.
      if (area->view != view || [view window] != window)
        continue;
    }
    // The move that crosses in is a move inside too: GNUstep joins the moves
    // it finds queued into one, so a pointer may come straight onto the
    // area's middle in a single move (after a modal loop, under load).
    if (inside && !leaving && !dragging && (area->options & kTrackingMouseMoved) != 0 && area->owner != nil &&
        [area->owner respondsToSelector:@selector(mouseMoved:)])
      [area->owner mouseMoved:event];
  }
  for (NSView* view : views)
    [view release];
  for (TrackingArea* area : pass)
    TrackingAreaRelease(area);
}

void SendEventWithTracking(id self, SEL selector, NSEvent* event)
{
  [self retain];
  FromImplementation<void (*)(id, SEL, NSEvent*)>(g_originalSendEvent)(self, selector, event);
  if ([self isKindOfClass:[NSWindow class]] && [event isKindOfClass:[NSEvent class]])
    Track(static_cast<NSWindow*>(self), event);
  [self release];
}

void InstallHook()
{
  if (g_originalSendEvent == nullptr)
    g_originalSendEvent =
      ReplaceMethod([NSWindow class], @selector(sendEvent:), ToImplementation(&SendEventWithTracking));
}

} // namespace

TrackingAreaRef TrackingAreaCreate(NSRect rect, unsigned long options, id owner)
{
  TrackingArea* area = new TrackingArea{rect, options, owner};
  ++g_liveAreas;
  return area;
}

void TrackingAreaRetain(TrackingAreaRef area)
{
  if (area != nullptr)
    ++area->references;
}

void TrackingAreaRelease(TrackingAreaRef area)
{
  if (area == nullptr || --area->references > 0)
    return;
  delete area;
  --g_liveAreas;
}

unsigned long TrackingAreaGetOptions(TrackingAreaRef area)
{
  return area != nullptr ? area->options : 0;
}

id TrackingAreaGetOwner(TrackingAreaRef area)
{
  return area != nullptr ? area->owner : nil;
}

void ViewAddTrackingArea(id view, TrackingAreaRef area)
{
  if (view == nil || area == nullptr || area->view != nullptr)
    return;
  InstallHook();
  area->view = view;
  area->insideWindow = nullptr;
  TrackingAreaRetain(area);
  [area->owner retain];
  Areas().push_back(area);
}

void ViewRemoveTrackingArea(id view, TrackingAreaRef area)
{
  if (view == nil || area == nullptr || area->view != view)
    return;
  std::vector<TrackingArea*>& areas = Areas();
  areas.erase(std::remove(areas.begin(), areas.end(), area), areas.end());
  area->view = nullptr;
  area->insideWindow = nullptr;
  id owner = area->owner;
  TrackingAreaRelease(area);
  [owner release];
}

int ViewTrackingAreaCount(id view)
{
  if (view == nil)
    return 0;
  const std::vector<TrackingArea*>& areas = Areas();
  return static_cast<int>(
    std::count_if(areas.begin(), areas.end(), [view](const TrackingArea* area) { return area->view == view; }));
}

int TrackingAreaLiveCount()
{
  return g_liveAreas;
}

} // namespace Tessel::Platform::Cocoa
