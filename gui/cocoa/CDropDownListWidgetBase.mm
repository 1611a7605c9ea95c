#include "gui/cocoa/CDropDownListWidgetBase.h"

#include <cstdio>

#include "gui/cocoa/CAutoreleasePool.h"
#include "gui/cocoa/CMenuTracker.h"
#include "gui/cocoa/OSXFonts.h"
#include "gui/cocoa/OSXGUIUtils.h"
#include "gui/cocoa/OSXRuntime.h"
#include "platform/cocoa/KeyRepeats.h"
#include "platform/cocoa/PopUpWindows.h"

namespace Tessel::GUI::Widgets {

namespace {

NSPopUpButton* AsPopUp(NativeViewHandle view)
{
  return OSXRuntime::CheckedCast(reinterpret_cast<id>(view), [NSPopUpButton class]);
}

// Shows the button's list as GNUstep's cell does (the selected entry over
// the button) and tracks it until it closes, whichever way it opened: at a
// press, still held, or from the keyboard (press nil). GNUstep's own
// tracking of a list opened at a press took no keys: those typed while the
// list was open waited in the queue, and once a click closed it, an Escape
// meant for the list cancelled the dialog it lies in. A list it opened from
// the keyboard it did not track at all: a click on an entry through the X
// server chose nothing, a click away also reached the window under it, and
// a window manager framed the list. False when no list shows: the button
// disabled, or the list empty.
bool TrackList(NSPopUpButton* popUp, NSEvent* press)
{
  if (![popUp isEnabled] || [popUp numberOfItems] == 0)
    return false;
  CAutoreleasePool pool;
  NSPopUpButtonCell* cell = [popUp cell];
  NSMenu* menu = [popUp menu];
  // Under a window manager, a list window it managed would take the clicks
  // meant for the tracking.
  Platform::Cocoa::MakePopUpMenuWindows(menu);
  // A choice may take the button away (the page that holds it rebuilt).
  [popUp retain];
  [cell attachPopUpWithFrame:[popUp bounds] inView:popUp];
  CMenuTracker tracker(menu, press);
  tracker.TakeListKeys([popUp indexOfSelectedItem]);
  tracker.Run();
  // A chosen entry closed the list (the cell hears of the choice); so far
  // nothing else did.
  if ([[[menu menuRepresentation] window] isVisible])
    [cell dismissPopUp];
  [popUp release];
  return true;
}

// Whether the key opens the list of a focused button: Space, Return, Enter
// or an arrow up or down.
bool OpensTheList(NSEvent* key)
{
  NSString* characters = [key charactersIgnoringModifiers];
  if ([characters length] != 1)
    return false;
  switch ([characters characterAtIndex:0])
  {
    case ' ':
    case NSCarriageReturnCharacter:
    case NSEnterCharacter:
    case NSNewlineCharacter:
    case NSUpArrowFunctionKey:
    case NSDownArrowFunctionKey:
      return true;
    default:
      return false;
  }
}

bool IsEscape(NSEvent* key)
{
  NSString* characters = [key charactersIgnoringModifiers];
  return [characters length] == 1 && [characters characterAtIndex:0] == 0x1B;
}

// Takes a key-down on the focused button that is the list's, or the
// dialog's: false for a key left to GNUstep's button (Tab goes on to the
// window from there), and for a list that does not open (disabled, empty).
// A key that opens the list opens it at its press, not at a held key's
// repeat: Space held on a list opened from the keyboard chose, and each
// repeat then opened the list or chose in it again. Escape goes on to the
// window (the dialog's Cancel): GNUstep's button took it to close its list,
// which, tracked by our loop, is never open while the button has a key.
bool TakeKeyDown(NSPopUpButton* popUp, NSEvent* key, INativeEvent& event)
{
  if (IsEscape(key))
  {
    event.CallSuper(reinterpret_cast<NativeClassHandle>([NSResponder class]));
    return true;
  }
  return OpensTheList(key) && (Platform::Cocoa::IsKeyRepeat(key) || TrackList(popUp, nil));
}

} // namespace

CDropDownListWidgetBase::CDropDownListWidgetBase()
  : m_selectionCommand(this, &CDropDownListWidgetBase::OnItemSelected)
{
  m_itemTarget =
    reinterpret_cast<NativeObjectHandle>(OSXGUIUtils::CreateMenuItemTarget(&m_selectionCommand, nil));
  SetSize(Core::C2DSize(80, 25));
  SetCanBecomeKeyView(true);
}

CDropDownListWidgetBase::~CDropDownListWidgetBase()
{
  delete m_font;
  m_font = nullptr;
  // Items of a view that outlives the list must no longer reach the target.
  NSPopUpButton* popUp = AsPopUp(GetNativeView());
  for (NSInteger i = 0, count = [popUp numberOfItems]; i < count; ++i)
    [[popUp itemAtIndex:i] setTarget:nil];
  [reinterpret_cast<id>(m_itemTarget) release];
  m_itemTarget = nullptr;
}

bool CDropDownListWidgetBase::CreateInWidget(IWidget& parent)
{
  const bool created = CreateNativeView(
    parent.GetNativeView(), reinterpret_cast<NativeClassHandle>([NSPopUpButton class]), "CDropDownListWidgetBase");
  NSPopUpButton* popUp = AsPopUp(GetNativeView());
  [popUp setPullsDown:NO];
  [popUp setAutoenablesItems:NO];
  ApplyFont();
  OSXGUIUtils::SetMenuItemTargetMenu(reinterpret_cast<id>(m_itemTarget), [popUp menu]);
  return created;
}

int CDropDownListWidgetBase::AddItem(const char* text)
{
  CAutoreleasePool pool;
  NSPopUpButton* popUp = AsPopUp(GetNativeView());
  if (popUp == nil)
  {
    std::fprintf(stderr, "drop-down list: no item added before the list is created\n");
    return -1;
  }
  NSString* title = OSXGUIUtils::ToNSString(text);
  const NSInteger before = [popUp numberOfItems];
  [popUp addItemWithTitle:title];
  // Cocoa keeps one item per title: a title already listed loses its old
  // item and the new one goes to the end, so the count before adding is
  // not always the new index.
  const NSInteger index = [popUp indexOfItemWithTitle:title];
  if ([popUp numberOfItems] == before)
    std::fprintf(stderr, "drop-down list: item \"%s\" was already listed, now at the end\n", [title UTF8String]);
  [title release];
  if (index < 0 || index >= [popUp numberOfItems])
    return -1;
  id<NSMenuItem> item = [popUp itemAtIndex:index];
  [item setTarget:reinterpret_cast<id>(m_itemTarget)];
  [item setAction:@selector(menuItemSelected:)];
  return static_cast<int>(index);
}

int CDropDownListWidgetBase::GetItemCount()
{
  return static_cast<int>([AsPopUp(GetNativeView()) numberOfItems]);
}

void CDropDownListWidgetBase::SelectItem(int index)
{
  NSPopUpButton* popUp = AsPopUp(GetNativeView());
  if (popUp == nil)
    return;
  if (index < 0 || index >= [popUp numberOfItems])
  {
    std::fprintf(stderr, "drop-down list: no item %d among %ld, selection unchanged\n", index,
                 static_cast<long>([popUp numberOfItems]));
    return;
  }
  [popUp selectItemAtIndex:index];
}

void CDropDownListWidgetBase::SetFont(const Graphics::IFont& font)
{
  Graphics::IFont* copy = font.Clone();
  delete m_font;
  m_font = copy;
  ApplyFont();
}

int CDropDownListWidgetBase::ReserveItems(int itemCount, int)
{
  return itemCount;
}

void CDropDownListWidgetBase::ApplyFont()
{
  NSPopUpButton* popUp = AsPopUp(GetNativeView());
  if (popUp == nil || m_font == nullptr)
    return;
  CAutoreleasePool pool;
  NSFont* native = OSXFonts::ToNSFont(m_font->GetNativeFont());
  if (native != nil)
    [popUp setFont:native];
}

void CDropDownListWidgetBase::CallNativeDefault(INativeEvent& event)
{
  NSEvent* native = OSXGUIUtils::AsEvent(reinterpret_cast<id>(event.GetNSEvent()));
  const SEL selector = reinterpret_cast<SEL>(event.GetSelector());
  NSPopUpButton* popUp = AsPopUp(GetNativeView());
  if (popUp != nil && native != nil && selector != nullptr)
  {
    if ([native type] == NSLeftMouseDown && sel_isEqual(selector, @selector(mouseDown:)))
    {
      TrackList(popUp, native);
      return;
    }
    if ([native type] == NSKeyDown && sel_isEqual(selector, @selector(keyDown:)) &&
        TakeKeyDown(popUp, native, event))
      return;
  }
  CWidget::CallNativeDefault(event);
}

void CDropDownListWidgetBase::OnItemSelected(int index)
{
  {
    CAutoreleasePool pool;
    NSPopUpButton* popUp = AsPopUp(GetNativeView());
    // An item that left the list while its menu was open.
    if (popUp == nil || index < 0 || index >= [popUp numberOfItems])
      return;
    // Shows the chosen item whatever Cocoa did before.
    [popUp setObjectValue:[NSNumber numberWithInt:index]];
    [popUp synchronizeTitleAndSelectedItem];
  }
  if (IDropDownListEventsHandler* handler = GetEventsHandler())
    handler->OnBeginChange();
  if (IDropDownListEventsHandler* handler = GetEventsHandler())
    handler->OnChange(index);
  if (IDropDownListEventsHandler* handler = GetEventsHandler())
    handler->OnEndChange(index);
}

} // namespace Tessel::GUI::Widgets
