#include "gui/cocoa/CMenuTracker.h"

#include "platform/cocoa/CKeyboardGrab.h"
#include "platform/cocoa/KeyRepeats.h"

namespace Tessel::GUI {

namespace {

constexpr unichar kEscape = 0x1B;

NSWindow* WindowOf(NSMenu* menu)
{
  return [[menu menuRepresentation] window];
}

// The submenu the menu shows beside it; nil for none. A closed menu still
// names the submenu it showed last, to show it again if it is reopened.
NSMenu* ShownSubmenu(NSMenu* menu)
{
  NSMenu* submenu = [menu attachedMenu];
  return [WindowOf(submenu) isVisible] ? submenu : nil;
}

bool IsPress(NSEventType type)
{
  return type == NSLeftMouseDown || type == NSRightMouseDown || type == NSOtherMouseDown;
}

bool IsRelease(NSEventType type)
{
  return type == NSLeftMouseUp || type == NSRightMouseUp || type == NSOtherMouseUp;
}

bool IsMove(NSEventType type)
{
  return type == NSMouseMoved || type == NSLeftMouseDragged || type == NSRightMouseDragged ||
         type == NSOtherMouseDragged;
}

// Where a mouse event happened on the screen. An event of no window (one
// posted by a program) holds a place on the screen, as in Cocoa.
NSPoint ScreenPlaceOf(NSEvent* event)
{
  NSWindow* window = [event window];
  return window != nil ? [window convertBaseToScreen:[event locationInWindow]] : [event locationInWindow];
}

// The key's character; 0 for none or more than one.
unichar KeyOf(NSEvent* event)
{
  NSString* characters = [event charactersIgnoringModifiers];
  return [characters length] == 1 ? [characters characterAtIndex:0] : 0;
}

} // namespace

CMenuTracker::CMenuTracker(NSMenu* menu, NSEvent* opening) : m_menu(menu), m_opening(opening) {}

void CMenuTracker::TakeListKeys(NSInteger highlighted)
{
  m_listKeys = true;
  m_highlighted = highlighted;
}

bool CMenuTracker::Run()
{
  NSWindow* window = WindowOf(m_menu);
  if (![window isVisible])
    return false;
  // A menu keeps the highlight it had when it closed. It opens over the
  // pointer, with nothing highlighted until the pointer moves or presses,
  // as desktop menus do: a submenu under the pointer opens on a click, not
  // by itself.
  [[m_menu menuRepresentation] setHighlightedItemIndex:-1];
  // A list opened from the keyboard starts where the keys are to move from.
  if (m_listKeys && EnabledItem(SPlace{m_menu, m_highlighted}) != nil)
    [[m_menu menuRepresentation] setHighlightedItemIndex:m_highlighted];
  // The pointer grabbed, presses and releases away from the menus come
  // here, not to the windows under them (GNUstep's X back end reports them
  // at places in the grabbing window).
  const bool grabs = [window respondsToSelector:@selector(_captureMouse:)] &&
                     [window respondsToSelector:@selector(_releaseMouse:)];
  if (grabs)
    [window _captureMouse:nil];
  // Escape comes here even while another program's window, or none, has
  // the keyboard focus; let go when tracking ends, however it ends.
  const Platform::Cocoa::CKeyboardGrab keys(window);
  // The opening press acts as a press over the menu does, but its release
  // is not its end.
  if (m_opening != nil)
  {
    m_openingPlace = PlaceAt(ScreenPlaceOf(m_opening));
    PointAt(*m_openingPlace);
  }
  // Window frames changed by others (a window manager moving a menu) are
  // taken as they come, for places to be found in the right menu; key-ups
  // too, in their turn among the key-downs, to tell a held key's repeats.
  const NSUInteger mask = NSLeftMouseDownMask | NSLeftMouseUpMask | NSRightMouseDownMask | NSRightMouseUpMask |
                          NSOtherMouseDownMask | NSOtherMouseUpMask | NSMouseMovedMask | NSLeftMouseDraggedMask |
                          NSRightMouseDraggedMask | NSOtherMouseDraggedMask | NSKeyDownMask | NSKeyUpMask |
                          NSAppKitDefinedMask;
  EOutcome outcome = EOutcome::kGoOn;
  while (outcome == EOutcome::kGoOn && [window isVisible])
  {
    NSEvent* event = [NSApp nextEventMatchingMask:mask
                                        untilDate:[NSDate distantFuture]
                                           inMode:NSEventTrackingRunLoopMode
                                          dequeue:YES];
    outcome = Handle(event);
  }
  if (grabs)
    [window _releaseMouse:nil];
  return outcome == EOutcome::kChosen;
}

CMenuTracker::EOutcome CMenuTracker::Handle(NSEvent* event)
{
  const NSEventType type = [event type];
  if (type == NSAppKitDefined)
  {
    [[event window] sendEvent:event];
    return EOutcome::kGoOn;
  }
  if (type == NSKeyDown)
    return Key(event);
  if (type == NSKeyUp)
  {
    Platform::Cocoa::NoteKey(event);
    return EOutcome::kGoOn;
  }
  const SPlace place = PlaceAt(ScreenPlaceOf(event));
  if (m_openingPlace && (place.menu != m_openingPlace->menu || place.index != m_openingPlace->index))
    m_openingPlace.reset();
  if (IsRelease(type) && m_openingPlace)
  {
    m_openingPlace.reset();
    return EOutcome::kGoOn;
  }
  if (IsRelease(type))
    return m_pressedAway ? EOutcome::kDismissed : Release(place);
  if (IsPress(type) && place.menu == nil)
    m_pressedAway = true;
  if (IsPress(type) || IsMove(type))
    PointAt(place);
  return EOutcome::kGoOn;
}

CMenuTracker::EOutcome CMenuTracker::Key(NSEvent* event)
{
  const unichar key = KeyOf(event);
  const bool repeat = Platform::Cocoa::IsKeyRepeat(event);
  if (key == kEscape)
    return EOutcome::kDismissed;
  if (!m_listKeys)
    return EOutcome::kGoOn;
  const NSInteger highlighted = [[m_menu menuRepresentation] highlightedItemIndex];
  const NSInteger last = [m_menu numberOfItems] - 1;
  switch (key)
  {
    case NSUpArrowFunctionKey:
      HighlightFrom(highlighted < 0 ? last : highlighted - 1, -1);
      break;
    case NSDownArrowFunctionKey:
      HighlightFrom(highlighted + 1, 1);
      break;
    case NSHomeFunctionKey:
      HighlightFrom(0, 1);
      break;
    case NSEndFunctionKey:
      HighlightFrom(last, -1);
      break;
    case ' ':
    case NSCarriageReturnCharacter:
    case NSEnterCharacter:
    case NSNewlineCharacter:
      // A held key acted at its press (chose, or opened the list): its
      // repeats choose nothing.
      if (repeat)
        break;
      // As a release over it: nothing without a highlighted item.
      return Release(SPlace{m_menu, highlighted});
    default:
      break;
  }
  return EOutcome::kGoOn;
}

void CMenuTracker::HighlightFrom(NSInteger index, NSInteger direction)
{
  for (; index >= 0 && index < [m_menu numberOfItems]; index += direction)
    if (EnabledItem(SPlace{m_menu, index}) != nil)
    {
      [[m_menu menuRepresentation] setHighlightedItemIndex:index];
      return;
    }
}

void CMenuTracker::PointAt(const SPlace& place)
{
  if (place.menu == nil)
  {
    // Away from the menus: a path to an open submenu stays, for the
    // pointer to come back to it.
    NSMenu* deepest = m_menu;
    while (NSMenu* submenu = ShownSubmenu(deepest))
      deepest = submenu;
    [[deepest menuRepresentation] setHighlightedItemIndex:-1];
    return;
  }
  // Over a menu's title or border nothing changes.
  if (place.index < 0)
    return;
  NSMenuView* view = [place.menu menuRepresentation];
  NSMenuItem* item = EnabledItem(place);
  NSMenu* submenu = [item submenu];
  NSMenu* shown = ShownSubmenu(place.menu);
  if (shown != nil && shown != submenu)
    [view detachSubmenu];
  const NSInteger highlight = item != nil ? place.index : -1;
  if ([view highlightedItemIndex] != highlight)
    [view setHighlightedItemIndex:highlight];
  if (submenu != nil && shown != submenu)
  {
    // A submenu keeps the highlight it had when it closed.
    [[submenu menuRepresentation] setHighlightedItemIndex:-1];
    [view attachSubmenuForItemAtIndex:place.index];
  }
}

CMenuTracker::EOutcome CMenuTracker::Release(const SPlace& place)
{
  if (place.menu == nil)
    return EOutcome::kDismissed;
  NSMenuItem* item = EnabledItem(place);
  if (item == nil)
    return EOutcome::kGoOn;
  if ([item hasSubmenu])
  {
    PointAt(place);
    return EOutcome::kGoOn;
  }
  // The submenus close first: a chosen action may open windows of its own.
  [[m_menu menuRepresentation] detachSubmenu];
  [place.menu performActionForItemAtIndex:place.index];
  return EOutcome::kChosen;
}

CMenuTracker::SPlace CMenuTracker::PlaceAt(NSPoint onScreen) const
{
  SPlace found;
  for (NSMenu* menu = m_menu; menu != nil; menu = ShownSubmenu(menu))
  {
    NSMenuView* view = [menu menuRepresentation];
    NSWindow* window = [view window];
    if (![window isVisible] || !NSMouseInRect(onScreen, [window frame], NO))
      continue;
    found.menu = menu;
    found.index = [view indexOfItemAtPoint:[view convertPoint:[window convertScreenToBase:onScreen] fromView:nil]];
  }
  return found;
}

NSMenuItem* CMenuTracker::EnabledItem(const SPlace& place)
{
  if (place.menu == nil || place.index < 0 || place.index >= [place.menu numberOfItems])
    return nil;
  NSMenuItem* item = [place.menu itemAtIndex:place.index];
  return [item isEnabled] && ![item isSeparatorItem] ? item : nil;
}

} // namespace Tessel::GUI
