#include "platform/cocoa/TrackingAreas.h"

#import <AppKit/AppKit.h>

#include <objc/runtime.h>

#include <algorithm>
#include <unordered_set>
#include <vector>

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

bool IsTrackingEvent(NSEventType type)
{
  return type == NSMouseMoved || type == NSLeftMouseDragged || type == NSRightMouseDragged ||
         type == NSOtherMouseDragged;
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

void SendCrossing(TrackingArea& area, NSWindow* window, NSEvent* event, bool entered)
{
  const SEL selector = entered ? @selector(mouseEntered:) : @selector(mouseExited:);
  if (area.owner == nil || ![area.owner respondsToSelector:selector])
    return;
  NSEvent* crossing = [NSEvent enterExitEventWithType:entered ? NSMouseEntered : NSMouseExited
                                             location:[event locationInWindow]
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
  if (areas.empty() || !IsTrackingEvent([event type]))
    return;
  const bool dragging = [event type] != NSMouseMoved;
  const NSPoint point = [event locationInWindow];

  std::unordered_set<const void*> wanted;
  for (TrackingArea* area : areas)
    wanted.insert(area->view);
  std::vector<NSView*> views;
  if ([window contentView] != nil)
    CollectViews([window contentView], wanted, views);
  const std::unordered_set<const void*> live(views.begin(), views.end());

  // The pass works on its own references: owners may add and remove areas
  // (their own or others') while they are told.
  std::vector<TrackingArea*> pass(areas);
  for (TrackingArea* area : pass)
    TrackingAreaRetain(area);
  for (TrackingArea* area : pass)
  {
    if (area->view == nullptr)
      continue;
    if (live.count(area->view) == 0)
    {
      // Its view left this window: forgotten without a word.
      if (area->insideWindow == window)
        area->insideWindow = nullptr;
      continue;
    }
    if (dragging && (area->options & kTrackingEnabledDuringMouseDrag) == 0)
      continue;
    NSView* view = static_cast<NSView*>(const_cast<void*>(area->view));
    const bool inside = IsInside(*area, view, point);
    const bool wasInside = area->insideWindow == window;
    if (inside != wasInside)
    {
      area->insideWindow = inside ? window : nullptr;
      if ((area->options & kTrackingMouseEnteredAndExited) != 0)
        SendCrossing(*area, window, event, inside);
    }
    else if (inside && !dragging && (area->options & kTrackingMouseMoved) != 0 && area->owner != nil &&
             [area->owner respondsToSelector:@selector(mouseMoved:)])
      [area->owner mouseMoved:event];
  }
  for (TrackingArea* area : pass)
    TrackingAreaRelease(area);
}

void SendEventWithTracking(id self, SEL selector, NSEvent* event)
{
  [self retain];
  reinterpret_cast<void (*)(id, SEL, NSEvent*)>(reinterpret_cast<void (*)()>(g_originalSendEvent))(self, selector,
                                                                                               event);
  if ([self isKindOfClass:[NSWindow class]] && [event isKindOfClass:[NSEvent class]])
    Track(static_cast<NSWindow*>(self), event);
  [self release];
}

void InstallHook()
{
  if (g_originalSendEvent != nullptr)
    return;
  Method method = class_getInstanceMethod([NSWindow class], @selector(sendEvent:));
  if (method != nullptr)
    g_originalSendEvent =
      method_setImplementation(method, reinterpret_cast<IMP>(reinterpret_cast<void (*)()>(&SendEventWithTracking)));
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
  TrackingAreaRelease(area);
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
