#include "rtas/TesselExt/RTASPlugin/cocoa/CMyRTASWindow.h"

#include "gui/GUI/INativeEvent.h"
#include "gui/cocoa/OSXGUIUtils.h"
#include "platform/cocoa/HostWindows.h"

namespace TesselExt::RTASPlugin {

namespace OSXGUIUtils = Tessel::GUI::OSXGUIUtils;
namespace HostWindows = Tessel::Platform::Cocoa;

namespace {

constexpr unsigned kBorderlessStyle = 0;

NSWindow* Native(Tessel::GUI::NativeWindowHandle window)
{
  return OSXGUIUtils::AsWindow(reinterpret_cast<id>(window));
}

// Whether the host window's title can be read and differs from the editor
// windows' title.
bool IsOtherThanEditor(HostWindows::WindowRef window, NSString* editorTitle)
{
  NSString* title = nil;
  if (HostWindows::CopyWindowTitleAsCFString(window, &title) != HostWindows::noErr || title == nil)
    return false;
  const bool other = editorTitle == nil || ![title isEqualToString:editorTitle];
  [title release];
  return other;
}

} // namespace

bool CMyRTASWindow::CreateInParentWindow(Tessel::GUI::NativeWindowHandle parent)
{
  SetTitle(kTitle);
  if (!CreateNativeWindow(parent, reinterpret_cast<Tessel::GUI::NativeClassHandle>([NSWindow class]), kClassBaseName,
                          kBorderlessStyle))
    return false;
  NSWindow* window = Native(GetNativeWindowHandle());
  if ([window respondsToSelector:@selector(setExcludedFromWindowsMenu:)])
    [window setExcludedFromWindowsMenu:YES];
  if ([window respondsToSelector:@selector(setHasShadow:)])
    [window setHasShadow:NO];
  // Ordered in once shown, at its size (ChildWindows.h keeps it above its
  // parent): a window manager that maps it before would frame it at none.
  return true;
}

void CMyRTASWindow::OnNativeEvent(Tessel::GUI::INativeEvent& event)
{
  NSEvent* native = OSXGUIUtils::AsEvent(reinterpret_cast<id>(event.GetNSEvent()));
  if (native == nil || [native type] != NSKeyDown)
  {
    CWindow::OnNativeEvent(event);
    return;
  }
  if ([native timestamp] == m_lastKeyDownTimestamp && [native keyCode] == m_lastKeyDownCode)
    return;
  m_lastKeyDownTimestamp = [native timestamp];
  m_lastKeyDownCode = [native keyCode];
  NotePassedKey(event);
  ForwardToHost(event.GetNSEvent());
}

bool CMyRTASWindow::ForwardToHost(Tessel::GUI::NativeEventObjectHandle keyDown)
{
  NSString* editorTitle = [Native(GetNativeWindowHandle()) title];
  HostWindows::WindowRef window = HostWindows::FrontNonFloatingWindow();
  while (HostWindows::IsValidWindowPtr(window) && !IsOtherThanEditor(window, editorTitle))
    window = HostWindows::GetNextWindowOfClass(window, HostWindows::kDocumentWindowClass, true);
  if (!HostWindows::IsValidWindowPtr(window))
    return false;
  HostWindows::ActivateWindow(window, true);
  NSEvent* event = OSXGUIUtils::AsEvent(reinterpret_cast<id>(keyDown));
  NSWindow* host = HostWindows::CreateWindowWrapper(window);
  // GNUstep hands a key event to the window it names, not to the key
  // window: the copy posted names the host window.
  NSEvent* forwarded = [NSEvent keyEventWithType:[event type]
                                        location:[event locationInWindow]
                                   modifierFlags:[event modifierFlags]
                                       timestamp:[event timestamp]
                                    windowNumber:[host windowNumber]
                                         context:nil
                                      characters:[event characters]
                     charactersIgnoringModifiers:[event charactersIgnoringModifiers]
                                       isARepeat:[event isARepeat]
                                         keyCode:[event keyCode]];
  [host release];
  if (forwarded != nil)
    [NSApp postEvent:forwarded atStart:YES];
  return true;
}

} // namespace TesselExt::RTASPlugin
