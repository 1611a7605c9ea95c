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

// What one event tells the areas of its window.
struct SPointerEvent
{
  NSWindow* window;
  NSEvent* event;
  // Where the pointer is, in the window's base coordinates.
  NSPoint point;
  // The window's leave, not a motion.
  bool leaving;
  // A motion with a button held.
  bool dragging;
};

// The views of the window's content tree that hold areas, in tree order.
void CollectViews(NSView* view, const std::unordered_set<const void*>& wanted, std::vector<NSView*>& found)
{
  if (wanted.count(view) != 0)
    found.push_back(view);
  NSArray* subviews = [view subviews];
  for (NSUInteger i = 0; i < [subviews count]; ++i)
    CollectViews([subviews objectAtIndex:i], wanted, found);
}

std::vector<NSView*> ViewsWithAreas(NSWindow* window)
{
  std::unordered_set<const void*> wanted;
  for (TrackingArea* area : Areas())
    wanted.insert(area->view);
  std::vector<NSView*> views;
  if ([window contentView] != nil)
    CollectViews([window contentView], wanted, views);
  return views;
}

// The areas and views of one pass, held for its length: owners may add and
// remove areas (their own or others'), and views, while they are told.
class CPassReferences
{
public:
  CPassReferences(const std::vector<TrackingArea*>& areas, const std::vector<NSView*>& views)
    : m_areas(areas), m_views(views)
  {
    for (TrackingArea* area : m_areas)
      TrackingAreaRetain(area);
    for (NSView* view : m_views)
      [view retain];
  }
  ~CPassReferences()
  {
    for (NSView* view : m_views)
      [view release];
    for (TrackingArea* area : m_areas)
      TrackingAreaRelease(area);
  }
  CPassReferences(const CPassReferences&) = delete;
  CPassReferences& operator=(const CPassReferences&) = delete;

  const std::vector<TrackingArea*>& Areas() const { return m_areas; }

private:
  const std::vector<TrackingArea*> m_areas;
  const std::vector<NSView*> m_views;
};

// The area's view while it is in the window: met in the window's tree (and
// kept alive since), and not moved out by an owner earlier in the pass.
// Nil otherwise, and an area whose view left the window is forgotten
// without a word.
NSView* ViewInWindow(TrackingArea& area, NSWindow* window, const std::unordered_set<const void*>& live)
{
  if (area.view == nullptr)
    return nil;
  NSView* view = static_cast<NSView*>(const_cast<void*>(area.view));
  if (live.count(area.view) != 0 && [view window] == window)
    return view;
  if (area.insideWindow == window)
    area.insideWindow = nullptr;
  return nil;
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

// Records a crossing of the area's edge, when the pointer made one, and
// tells the owner; false when the owner took the area or its view away at
// it.
bool Cross(TrackingArea& area, NSView* view, const SPointerEvent& pointer, bool inside)
{
  if (inside == (area.insideWindow == pointer.window))
    return true;
  area.insideWindow = inside ? pointer.window : nullptr;
  if ((area.options & kTrackingMouseEnteredAndExited) != 0)
    SendCrossing(area, pointer.window, pointer.event, pointer.point, inside);
  return area.view == view && [view window] == pointer.window;
}

void SendMove(TrackingArea& area, NSEvent* event)
{
  if ((area.options & kTrackingMouseMoved) != 0 && area.owner != nil &&
      [area.owner respondsToSelector:@selector(mouseMoved:)])
    [area.owner mouseMoved:event];
}

void TrackArea(TrackingArea& area, const SPointerEvent& pointer, const std::unordered_set<const void*>& live)
{
  NSView* view = ViewInWindow(area, pointer.window, live);
  if (view == nil || (pointer.dragging && (area.options & kTrackingEnabledDuringMouseDrag) == 0))
    return;
  // A leave counts where the pointer really is: GNUstep tells of one for
  // every LeaveNotify, also for a window manager's grab of the pointer at
  // a click (openbox), while the pointer stays on the window.
  const bool inside = IsInside(area, view, pointer.point);
  if (!Cross(area, view, pointer, inside))
    return;
  // The move that crosses in is a move inside too: GNUstep joins the moves
  // it finds queued into one, so a pointer may come straight onto the
  // area's middle in a single move (after a modal loop, under load).
  if (inside && !pointer.leaving && !pointer.dragging)
    SendMove(area, pointer.event);
}

void Track(NSWindow* window, NSEvent* event)
{
  const bool leaving = IsWindowLeave(event);
  if (Areas().empty() || (!leaving && !IsMotion([event type])))
    return;
  const bool dragging = !leaving && [event type] != NSMouseMoved;
  const NSPoint point = leaving ? [window mouseLocationOutsideOfEventStream] : [event locationInWindow];
  const SPointerEvent pointer{window, event, point, leaving, dragging};
  const std::vector<NSView*> views = ViewsWithAreas(window);
  const std::unordered_set<const void*> live(views.begin(), views.end());
  // The areas as they are now: those added during the pass wait for the
  // next event.
  const CPassReferences pass(Areas(), views);
  for (TrackingArea* area : pass.Areas())
    TrackArea(*area, pointer, live);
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
