#pragma once

// Objective-C++ only: the toolkit's one road to Cocoa's views, windows,
// screens, cursors, colours and alerts, and the one place where Cocoa's
// bottom-up float coordinates meet the toolkit's top-down integer ones.
//
// Every function takes its objects as id and first checks their class: nil
// or an object of another class makes a setter do nothing and a query answer
// its empty value (false, nil, (0, 0)). Cocoa's exceptions are never relied
// on: selectors are checked with respondsToSelector: and indices against
// their ranges first.
//
// Threads: GUI thread only.
#import <AppKit/AppKit.h>

#include "foundation/Core/C2DPoint.h"
#include "foundation/Core/C2DRectangle.h"
#include "foundation/Core/C2DSize.h"
#include "foundation/Core/CRGBColor.h"
#include "foundation/Core/CCharString.h"
#include "foundation/Core/ICommand.h"
#include "foundation/Core/TIArgCommand.h"

namespace Tessel::GUI {

class IWidgetBase;
class IWindow;

namespace OSXGUIUtils {

// Class-tested casts: the object when it is of the class, else nil.
NSView* AsView(id object);
NSWindow* AsWindow(id object);
NSEvent* AsEvent(id object);
NSCursor* AsCursor(id object);
NSFont* AsFont(id object);

// Object links: the toolkit object a view or window points back to through
// its instance variable ("m_GUIWidgetBaseMember", "m_GUIWindowBaseMember"),
// for a view without one its adapter (CWidgetAdapter), null when there is
// none; the setters store it (nothing for nil).
IWidgetBase* WidgetFromView(id view);
void SetViewWidget(id view, IWidgetBase* widget);
IWindow* WindowFromNative(id window);
void SetNativeWindow(id window, IWindow* owner);

// Rounds toward zero into an int, saturating at the int range; NaN gives 0.
int Truncate(double value);
// A size as frames give it: truncate(value + 0.5).
int RoundSize(double value);

// The coordinate rules against a reference of the given height H, flipping
// against max(H - 1, 0) when flip is set (y only; see each function).
Core::C2DPoint ToToolkitPoint(NSPoint point, double height, bool flip);
NSPoint ToCocoaPoint(const Core::C2DPoint& point, double height, bool flip);
Core::C2DRectangle ToToolkitRect(NSRect rect, double height, bool flip);
NSRect ToCocoaRect(const Core::C2DRectangle& rect, double height, bool flip);

// The same against a view's frame (no flip for a flipped view or no view),
// a window's frame and the first screen's frame (no flip without one).
Core::C2DPoint ViewToToolkit(id view, NSPoint point);
NSPoint ViewToCocoa(id view, const Core::C2DPoint& point);
Core::C2DRectangle ViewRectToToolkit(id view, NSRect rect);
NSRect ViewRectToCocoa(id view, const Core::C2DRectangle& rect);
Core::C2DPoint WindowToToolkit(id window, NSPoint point);
NSPoint WindowToCocoa(id window, const Core::C2DPoint& point);
Core::C2DPoint ScreenToToolkit(NSPoint point);
NSPoint ScreenToCocoa(const Core::C2DPoint& point);
NSRect ScreenRectToCocoa(const Core::C2DRectangle& rect);

// Views.
NSWindow* GetViewWindow(id view);
// Nil for a window's content view.
NSView* GetParentView(id view);
bool IsViewOpaque(id view);
bool IsViewShown(id view);
bool HasViewFocus(id view);
void SetViewFocus(id view);
void PlaceViewAbove(id view, id other);
void BringViewToFront(id view);
void RemoveView(id view);
void SetViewEnabled(id view, bool enabled);
void SetViewVisible(id view, bool visible);
void InvalidateView(id view);
void InvalidateViewRect(id view, const Core::C2DRectangle& rect);
bool ViewHitTest(id view, const Core::C2DPoint& point);
Core::C2DPoint GetViewPosition(id view);
void SetViewPosition(id view, const Core::C2DPoint& position);
void MoveViewBy(id view, const Core::C2DPoint& delta);
Core::C2DSize GetViewSize(id view);
Core::C2DRectangle GetViewClientRectangle(id view);
// A toolkit view keeps its top-left corner; a window's content view resizes
// its window; a plain non-flipped Cocoa view keeps its subviews' distance
// from its top edge.
void ResizeView(id view, const Core::C2DSize& size);
void SetViewParent(id view, id parent);
void ViewToScreen(id view, Core::C2DPoint& point);
void ScreenToView(id view, Core::C2DPoint& point);
Core::C2DPoint GetViewScreenPosition(id view);

// Windows.
bool IsKeyWindow(id window);
NSWindow* GetParentWindow(id window);
bool IsWindowVisible(id window);
void MakeKeyWindow(id window);
void MakeKeyAndOrderFront(id window);
void ShowWindow(id window, bool show);
void CloseWindow(id window);
void SetWindowTitle(id window, const char* title);
void GetWindowTitle(id window, Core::CCharString& title);
void SetWindowAlpha(id window, float alpha);
bool IsWindowOpaque(id window);
Core::C2DSize GetWindowSize(id window);
// Keeps the top edge.
void SetWindowSize(id window, const Core::C2DSize& size);
void MoveWindowBy(id window, const Core::C2DPoint& delta);
void SetWindowPosition(id window, const Core::C2DPoint& position);
Core::C2DPoint GetWindowPosition(id window);
void WindowToScreen(id window, Core::C2DPoint& point);
void ScreenToWindow(id window, Core::C2DPoint& point);
// Bottom-left screen coordinates, as Cocoa gives them; size rounded.
Core::C2DRectangle GetWindowContentRect(id window);
Core::C2DSize GetWindowClientSize(id window);
void SetWindowTopmost(id window);

// Screens, mouse, cursors, colours, text, keys and alerts.
// The first screen (nil without one) and its frame.
NSScreen* GetMainScreen(NSRect* frame);
Core::C2DPoint GetMouseScreenPosition();
NSCursor* GetSystemCursor(int kind);
NSCursor* GetCurrentCursor();
void SetCurrentCursor(id cursor);
Core::CRGBColor GetSystemColor(int kind);
Core::CRGBColor ToCColor(NSColor* color);
// Retained: the caller releases it.
NSColor* ToNSColor(const Core::CRGBColor& color);
// A new string the caller releases; never nil: null or invalid UTF-8 gives
// the empty string (the latter logged).
NSString* ToNSString(const char* text);
// The flags that hold the option modifier: GNUstep's default key map makes
// the left Alt key Command and the right one Alternate, and either is
// option to the user.
constexpr NSUInteger kOptionModifierFlags = NSAlternateKeyMask | NSCommandKeyMask;
// The toolkit's key code of a key or flags-changed event (15 for no key).
int GetKeyCode(NSEvent* event);
// Whether the event's flags hold the modifier (EModifier: 0 option, 1 shift,
// 2 control); false for other numbers and no event.
bool IsModifierDown(NSEvent* event, int modifier);
// The event's one typed character as a byte (U+0000 to U+00FF, so U+00E9
// answers -23); -1 unless it typed exactly one UTF-16 unit within that range.
char GetCharacter(NSEvent* event);
// Posts an application-defined event: a loop that Cocoa runs (a modal or
// tracking loop) looks whether it was told to stop only once an event comes.
void WakeEventLoop();
// A modal alert: style 2 critical, 0 warning, 1 informational.
void ShowAlert(id parent, const char* text, const char* title, int style);

// Run-time helper classes.
// A target whose action "onAction:" executes the command (not owned).
id CreateActionTarget(Core::ICommand* command);
// A target whose action "menuItemSelected:" executes the command (not owned)
// with the index of the chosen item in the menu; nothing while the menu is nil.
id CreateMenuItemTarget(Core::TIArgCommand<int>* command, NSMenu* menu);
void SetMenuItemTargetMenu(id target, NSMenu* menu);
// The flipped subclass of a view class (isFlipped answers YES).
Class GetFlippedClass(Class viewClass);

} // namespace OSXGUIUtils
} // namespace Tessel::GUI
