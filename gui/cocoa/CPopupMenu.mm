#include "gui/cocoa/CPopupMenu.h"

#import <AppKit/AppKit.h>

#include <cstdio>

#include "foundation/Core/C2DRectangle.h"
#include "gui/GUI/IWidget.h"
#include "gui/cocoa/CAutoreleasePool.h"
#include "gui/cocoa/CMenuTracker.h"
#include "gui/cocoa/OSXGUIUtils.h"
#include "platform/cocoa/PopUpWindows.h"

namespace Tessel::GUI {

CPopupMenu::CPopupMenu() : CMenuBase("") {}

void CPopupMenu::OnItemSelected(int index)
{
  ExecuteChosen(GetAction(index));
  m_chosenIndex = index;
}

int CPopupMenu::Popup(IWidget* parent, Core::C2DPoint screenPoint)
{
  m_chosenIndex = -1;
  NSView* view = parent != nullptr ? OSXGUIUtils::AsView(reinterpret_cast<id>(parent->GetNativeView())) : nil;
  if (view == nil || [view window] == nil)
  {
    std::fprintf(stderr, "pop-up menu: the parent has no view in a window to pop up over\n");
    return -1;
  }
  NSMenu* menu = reinterpret_cast<NSMenu*>(GetNativeMenu());
  // The menu opens with its first item under the point: there must be one.
  if ([menu numberOfItems] == 0)
    return -1;
  CAutoreleasePool pool;
  OSXGUIUtils::ScreenToView(view, screenPoint);
  const NSRect frame = OSXGUIUtils::ViewRectToCocoa(view, Core::C2DRectangle(screenPoint, Core::C2DSize(10, 10)));
  NSPopUpButtonCell* cell = [[NSPopUpButtonCell alloc] initTextCell:@"" pullsDown:NO];
  // Check marks are the caller's: the chosen item gets none from Cocoa.
  [cell setAltersStateOfSelectedItem:NO];
  [cell setAutoenablesItems:NO];
  [cell setMenu:menu];
  [cell selectItemAtIndex:0];
  // Under a window manager, a menu window it managed would take the clicks
  // meant for the menu's tracking.
  Platform::Cocoa::MakePopUpMenuWindows(menu);
  // The menu may take the view away (a chosen action closing the editor).
  NSWindow* window = [[view window] retain];
  Core::ICommand* chosen = nullptr;
  {
    CHeldChoice held;
    [cell attachPopUpWithFrame:frame inView:view];
    CMenuTracker tracker(menu);
    if (m_listKeys)
      tracker.TakeListKeys(-1);
    tracker.Run();
    chosen = held.Take();
  }
  // Submenus first: a menu closed with one open would show it again when
  // next shown.
  [[menu menuRepresentation] detachSubmenu];
  [cell dismissPopUp];
  // The menu outlives the cell: it must not point back at it.
  [cell setMenu:nil];
  [cell release];
  // Off the screen before the chosen action shows what it opens.
  [[[menu menuRepresentation] window] orderOut:nil];
  if (chosen != nullptr)
    chosen->Execute();
  // The menu's windows took the pointer from the window as they showed (a
  // leave: its tracking rectangles, the tool tips', were left) and gave it
  // back as they went with no word of it (GNUstep's X back end drops the
  // X EnterNotify), and the window, key all along, had no reset of its
  // cursor rectangles to hear of it from: a hand resting on a control saw
  // no tip until it moved. The reset tells it where the pointer is now
  // (platform/cocoa/CursorRectResets.h), as a dialog closing does; a window
  // that is no longer key is reset as it becomes key again.
  if ([window isKeyWindow] && [window isVisible])
    [window resetCursorRects];
  [window release];
  return m_chosenIndex;
}

} // namespace Tessel::GUI
