#pragma once

// Objective-C++ only.
#import <AppKit/AppKit.h>

#include <optional>

namespace Tessel::GUI {

// Tracks a shown pop-up menu and its submenus as desktop menus behave, with
// the pointer and the keyboard grabbed, until an item is chosen or the
// menu is dismissed.
// Every mouse event acts at its own place on the screen, in the order the
// events came: GNUstep's own tracking acted at wherever the pointer was when
// it looked, so under load a click landed where the pointer had moved on to
// (a click on an item with a submenu, followed by a move into that submenu,
// closed the whole menu or chose from the submenu).
//
// - The menu opens with nothing highlighted. A move (a drag too) or a
//   press over an enabled item highlights it and opens its submenu,
//   closing the submenus of other items; away from every menu, a
//   highlighted item without an open submenu lets go.
// - A release over an enabled item chooses it: its menu performs it. One
//   over an item with a submenu opens (or keeps open) that submenu and the
//   menu stays; one over a separator, a disabled item or a menu's title
//   changes nothing. One away from every menu dismisses the menu.
// - A press away from every menu dismisses the menu at its release (the
//   release is the menu's, not a window's under it). Escape dismisses it.
//   Other keys pressed meanwhile go nowhere, and so do the releases of
//   keys: none acts later on a window.
// - A menu shown at a press (a drop-down list's, over its button) passes
//   over that press's release while every event since came at the press's
//   place: a click opens the menu until a later click, and a press dragged
//   to an item and released there chooses it.
// - A list (TakeListKeys: a menu of one level, a drop-down list's) also
//   takes a list's keys, however it opened: Up, Down, Home and End move the
//   highlight over the enabled items, Return, Enter and Space choose the
//   highlighted item (nothing without one), at a press but not at a held
//   key's repeat (platform/cocoa/KeyRepeats.h). Other menus take Escape
//   alone: a menu with submenus would want Left and Right too.
//
// Threads: GUI thread only.
class CMenuTracker
{
public:
  // menu: shown (its window visible) when Run is called. opening: the press
  // at which it was shown, still held; nil for a menu shown once the button
  // was up.
  explicit CMenuTracker(NSMenu* menu, NSEvent* opening = nil);
  CMenuTracker(const CMenuTracker&) = delete;
  CMenuTracker& operator=(const CMenuTracker&) = delete;

  // The menu is a list, which also takes the list's keys; highlighted: its
  // item lit as it opens (-1 for none), before an opening press lights the
  // one under it. Call before Run.
  void TakeListKeys(NSInteger highlighted);

  // Tracks until the end; whether an item was chosen. The menus stay on
  // the screen (the root one, its submenus closed, once an item was
  // chosen in a submenu): the caller closes them.
  bool Run();

private:
  // A place on the screen: the deepest shown menu whose window holds it
  // (nil for none) and the item there (-1 for none: its title, a border).
  struct SPlace
  {
    NSMenu* menu = nil;
    NSInteger index = -1;
  };

  // What an event did to the tracking.
  enum class EOutcome
  {
    kGoOn,
    kChosen,
    kDismissed,
  };

  EOutcome Handle(NSEvent* event);
  EOutcome Key(NSEvent* event);
  // Lights the first enabled item from the index on, in the direction (+1
  // down, -1 up); the highlight stays where there is none.
  void HighlightFrom(NSInteger index, NSInteger direction);
  // The pointer is over the place: highlights and opens as it says.
  void PointAt(const SPlace& place);
  EOutcome Release(const SPlace& place);
  SPlace PlaceAt(NSPoint onScreen) const;
  // The item at the place, nil for none; only an enabled item that is no
  // separator answers.
  static NSMenuItem* EnabledItem(const SPlace& place);

  NSMenu* m_menu;
  NSEvent* m_opening;
  // A press away from every menu came: its release dismisses.
  bool m_pressedAway = false;
  // The opening press's place, while every event since came there: its
  // release is passed over.
  std::optional<SPlace> m_openingPlace;
  bool m_listKeys = false;
  NSInteger m_highlighted = -1;
};

} // namespace Tessel::GUI
