#pragma once

// Objective-C++ only: mouse tracking areas as Cocoa has them, which
// GNUstep's NSView lacks (it has no addTrackingArea:, and its tracking
// rectangles report view coordinates in their enter and exit events and give
// mouseMoved: only to the view under the pointer).
//
// An area covers a rectangle of a view (or, with kTrackingInVisibleRect, the
// view's visible rectangle as it is at each event). Its owner receives
// mouseEntered: and mouseExited: when the pointer crosses the area's edge,
// and with kTrackingMouseMoved mouseMoved: while it moves inside (the move
// that enters too, after its mouseEntered:; drags move nothing), each with
// an event whose locationInWindow is in its window's base coordinates, as
// Cocoa sends them. Crossings are seen during drags too when the area asks
// for kTrackingEnabledDuringMouseDrag. The areas are driven from the mouse
// moved and dragged events of every window, and the event GNUstep sends a
// window the pointer leaves, through one hook on -[NSWindow sendEvent:]
// installed when the first area is added, which windows of every subclass
// reach, however long their class has been in use. At a window's leave the
// pointer is asked of the server: an area it is still in (a window
// manager's pointer grab at a click gives a leave where the pointer stays)
// hears nothing.
//
// An area only reacts while its view is in the window that receives the
// event: the view's tree is walked from the window's content view, so an
// area whose view left its window, or was freed, is never reached through a
// stale pointer. A removed area gets nothing more, even when it is removed
// by an owner reacting to an event of the same pass.
//
// Threads: GUI thread only.
#import <Foundation/NSGeometry.h>

namespace Tessel::Platform::Cocoa {

// Cocoa's values of the tracking options (GNUstep's enum numbers them
// differently).
enum : unsigned long
{
  kTrackingMouseEnteredAndExited = 0x01,
  kTrackingMouseMoved = 0x02,
  kTrackingCursorUpdate = 0x04,
  kTrackingActiveInActiveApp = 0x40,
  kTrackingInVisibleRect = 0x200,
  kTrackingEnabledDuringMouseDrag = 0x400,
};

using TrackingAreaRef = struct TrackingArea*;

// A new area holding one reference, the caller's. The rectangle is in the
// view's coordinates. The owner is retained while the area is in a view, so
// an area its maker forgot to remove never reaches a freed owner.
TrackingAreaRef TrackingAreaCreate(NSRect rect, unsigned long options, id owner);
// Nothing for null.
void TrackingAreaRetain(TrackingAreaRef area);
// Frees the area with its last reference; nothing for null.
void TrackingAreaRelease(TrackingAreaRef area);
unsigned long TrackingAreaGetOptions(TrackingAreaRef area);
id TrackingAreaGetOwner(TrackingAreaRef area);

// Adds the area to the view (the view's list takes a reference); an area
// already in a view stays where it is. Nothing for a nil view or area.
void ViewAddTrackingArea(id view, TrackingAreaRef area);
// Takes the area out of the view's list (dropping its reference); nothing
// when it is not there.
void ViewRemoveTrackingArea(id view, TrackingAreaRef area);
// The number of areas in the view's list.
int ViewTrackingAreaCount(id view);

// Areas made and not yet freed in the process, for leak checks.
int TrackingAreaLiveCount();

} // namespace Tessel::Platform::Cocoa
