#include "gui/cocoa/CWindow.h"

#include <limits>

#include "gui/GUI/ILightWidget.h"
#include "gui/GUI/IWidget.h"
#include "gui/cocoa/CAutoreleasePool.h"
#include "gui/cocoa/OSXGUIUtils.h"
#include "gui/cocoa/OSXRuntime.h"
#include "platform/cocoa/KeyRepeats.h"

namespace Tessel::GUI {

namespace {

constexpr unsigned kWindowStyle = 3;  // titled, closable
constexpr unsigned kPanelStyle = 17;  // titled, utility
constexpr int kEscapeKey = 4;

NSWindow* Native(NativeWindowHandle window)
{
  return OSXGUIUtils::AsWindow(reinterpret_cast<id>(window));
}

NativeClassHandle ClassHandle(Class nativeClass)
{
  return reinterpret_cast<NativeClassHandle>(nativeClass);
}

// The key-downs passed over by this copy's windows, oldest first.
constexpr NSUInteger kPassedKeysKept = 16;
NSMutableArray* PassedKeys()
{
  static NSMutableArray* keys = [[NSMutableArray alloc] init];
  return keys;
}

// The key event again, named for the window.
NSEvent* KeyFor(NSWindow* window, NSEvent* key, NSEventType type)
{
  const bool flags = type == NSFlagsChanged;
  return [NSEvent keyEventWithType:type
                          location:NSZeroPoint
                     modifierFlags:[key modifierFlags]
                         timestamp:[key timestamp]
                      windowNumber:[window windowNumber]
                           context:nil
                        characters:flags ? @"" : [key characters]
       charactersIgnoringModifiers:flags ? @"" : [key charactersIgnoringModifiers]
                         isARepeat:[key isARepeat]
                           keyCode:[key keyCode]];
}

} // namespace

CWindow::CWindow() : m_eventsHandler(GetWindowProc()), m_keyboardTarget(GetWindowProc()) {}

bool CWindow::CreateInLightWidget(ILightWidget& parent)
{
  IWidget* host = parent.GetHost();
  if (host == nullptr)
    return false;
  MoveBy(parent.GetPositionInHost());
  return CreateInWidget(*host);
}

bool CWindow::CreateInWidget(IWidget& parent)
{
  return CreateInParentWindow(parent.GetNativeWindow());
}

bool CWindow::CreateInWindow(IWindow& parent)
{
  return CreateInParentWindow(parent.GetNativeWindowHandle());
}

bool CWindow::CreateWindow(NativeWindowHandle parent)
{
  return CreateNativeWindow(parent, ClassHandle([NSWindow class]), "CWindow", kWindowStyle);
}

bool CWindow::CreatePanel(NativeWindowHandle parent)
{
  if (!CreateNativeWindow(parent, ClassHandle([NSPanel class]), "CWindow", kPanelStyle))
    return false;
  NSWindow* window = Native(GetNativeWindowHandle());
  [[window standardWindowButton:NSWindowZoomButton] setHidden:YES];
  [[window standardWindowButton:NSWindowMiniaturizeButton] setHidden:YES];
  [window setParentWindow:nil];
  return true;
}

void CWindow::RunModal()
{
  const CAutoreleasePool pool;
  NSWindow* window = Native(GetNativeWindowHandle());
  if (window == nil)
    return;
  m_modalRunning = true;
  [window retain];
  [NSApp runModalForWindow:window];
  m_modalRunning = false;
  [window release];
}

void CWindow::Center()
{
  [Native(GetNativeWindowHandle()) center];
}

void CWindow::TakeQueuedKeys(double since)
{
  const CAutoreleasePool pool;
  NSWindow* window = Native(GetNativeWindowHandle());
  if (window == nil || ![window isKeyWindow] || [window windowNumber] <= 0)
    return;
  NSMutableArray* keys = [NSMutableArray array];
  NSMutableArray* passed = PassedKeys();
  for (NSUInteger i = 0; i < [passed count]; ++i)
  {
    NSEvent* key = [passed objectAtIndex:i];
    if ([key timestamp] < since)
      continue;
    // Its release went where the key-down went.
    [keys addObject:KeyFor(window, key, NSKeyDown)];
    [keys addObject:KeyFor(window, key, NSKeyUp)];
  }
  [passed removeAllObjects];
  // A run-loop mode with no input source and no timer: only what the
  // queue already holds is taken, nothing is read or run.
  NSString* const queueOnly = @"TesselQueuedEventsOnly";
  while (NSEvent* key = [NSApp nextEventMatchingMask:NSKeyDownMask | NSKeyUpMask | NSFlagsChangedMask
                                           untilDate:[NSDate distantPast]
                                              inMode:queueOnly
                                             dequeue:YES])
    [keys addObject:KeyFor(window, key, [key type])];
  for (NSUInteger i = 0; i < [keys count]; ++i)
    [NSApp postEvent:[keys objectAtIndex:i] atStart:NO];
}

double CWindow::CurrentEventTime()
{
  NSEvent* event = [NSApp currentEvent];
  return event != nil ? [event timestamp] : std::numeric_limits<double>::infinity();
}

void CWindow::NotePassedKey(INativeEvent& event)
{
  NSEvent* key = OSXGUIUtils::AsEvent(reinterpret_cast<id>(event.GetNSEvent()));
  if (key == nil || [key type] != NSKeyDown)
    return;
  NSMutableArray* passed = PassedKeys();
  if ([passed count] >= kPassedKeysKept)
    [passed removeObjectAtIndex:0];
  [passed addObject:key];
}

void CWindow::OnNativeDestroy(INativeEvent& event)
{
  GetWidgetEventsTarget().OnDestroy(CMessageEvent(event));
  CWindowBase::OnNativeDestroy(event);
}

void CWindow::OnNativeEvent(INativeEvent& event)
{
  NSEvent* key = OSXGUIUtils::AsEvent(reinterpret_cast<id>(event.GetNSEvent()));
  if (key != nil && [key type] == NSKeyDown && OSXGUIUtils::GetKeyCode(key) == kEscapeKey && IsCloseOnEscape())
  {
    // A held Escape acts at its press alone: one that closed a list closes
    // the window under it at no repeat.
    if (!Platform::Cocoa::IsKeyRepeat(key))
      OnEscape();
  }
  else
  {
    NotePassedKey(event);
    CallNativeDefault(event);
  }
}

void CWindow::OnWillClose()
{
  if (!m_modalRunning)
    return;
  [NSApp stopModal];
  // GNUstep's modal loop looks at the stop only once an event arrives: a
  // close from a timer or another thread would leave it waiting.
  OSXGUIUtils::WakeEventLoop();
}

void CWindow::OnCloseRequest()
{
  if (IsCloseOnEscape())
    OnEscape();
  else
    CWindowBase::OnCloseRequest();
}

bool CWindow::OnNativeOpen(const IWindowCreateEvent& event)
{
  return GetWidgetEventsTarget().OnOpen(event);
}

NativeClassHandle CWindow::BuildNativeClass(NativeClassHandle superclass, const char* name)
{
  NativeClassHandle nativeClass = CWindowBase::BuildNativeClass(superclass, name);
  OSXRuntime::AddPointerVariable(reinterpret_cast<Class>(nativeClass), "m_GUIWindowBaseMember", "^{CWindowBase=}");
  return nativeClass;
}

bool IsInKeyWindow(IObject& object)
{
  return OSXGUIUtils::IsKeyWindow(reinterpret_cast<id>(object.GetNativeWindow()));
}

void WidgetPointToScreen(IWidget& widget, Core::C2DPoint& point)
{
  OSXGUIUtils::ViewToScreen(reinterpret_cast<id>(widget.GetNativeView()), point);
}

} // namespace Tessel::GUI
