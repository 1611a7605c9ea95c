#include "rtas/TesselExt/RTASPlugin/cocoa/CRTASPluginViewHelper.h"

#import <AppKit/AppKit.h>

#include "audio/Plugin/IPluginGUI.h"
#include "gui/GUI/IWidget.h"
#include "gui/cocoa/CAutoreleasePool.h"
#include "gui/cocoa/OSXGUIUtils.h"
#include "platform/HostLibrary/CCustomView.h"
#include "platform/HostLibrary/CProcess.h"
#include "platform/cocoa/ChildWindows.h"
#include "platform/cocoa/HostWindows.h"
#include "rtas/TesselExt/RTASPlugin/cocoa/CMyRTASWindow.h"

namespace TesselExt::RTASPlugin {

namespace HostLibrary = Tessel::Platform::HostLibrary;
namespace HostWindows = Tessel::Platform::Cocoa;
namespace OSXGUIUtils = Tessel::GUI::OSXGUIUtils;
using Tessel::Core::C2DPoint;
using Tessel::Core::C2DSize;

namespace {

NSWindow* Native(Tessel::GUI::NativeWindowHandle window)
{
  return OSXGUIUtils::AsWindow(reinterpret_cast<id>(window));
}

HostLibrary::SViewRect RectOf(const C2DSize& size)
{
  // The host's rectangle holds 16 bits: larger sizes wrap, as the host's own
  // arithmetic would.
  return {0, 0, static_cast<int16_t>(size.height), static_cast<int16_t>(size.width)};
}

// Where the port's visible content starts in the host window's content: a
// port scrolled left and up (both its left and top at 0 or below) shows its
// origin that far in; any other port at the content's corner.
C2DPoint PortOffset(const HostWindows::Rect& bounds)
{
  if (bounds.left <= 0 && bounds.top <= 0)
    return {-bounds.left, -bounds.top};
  return {0, 0};
}

} // namespace

CRTASPluginViewHelper::CRTASPluginViewHelper(IPluginGUI& editor, CProcess& process)
  : m_sizeChangedCommand(this, &CRTASPluginViewHelper::OnEditorSizeChanged),
    m_editor(editor),
    m_process(process),
    m_opacityChangedCommand(this, &CRTASPluginViewHelper::OnEditorOpacityChanged)
{
  m_editor.GetSizeChangedEvent().AddListener(m_sizeChangedCommand);
  m_editor.GetOpacityChangedEvent().AddListener(m_opacityChangedCommand);
}

CRTASPluginViewHelper::~CRTASPluginViewHelper()
{
  m_editor.GetSizeChangedEvent().RemoveListener(&m_sizeChangedCommand);
  m_editor.GetOpacityChangedEvent().RemoveListener(&m_opacityChangedCommand);
  if (m_offscreenView == nullptr && m_window == nullptr)
    return;
  // A plain pool: the application need not be made for what goes.
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  [reinterpret_cast<NSView*>(m_offscreenView) release];
  m_offscreenView = nullptr;
  if (m_window != nullptr && m_window->Exists())
    m_window->Destroy();
  ReleaseWrapper();
  m_window.reset();
  [pool release];
}

HostLibrary::SHostCommand CRTASPluginViewHelper::MakeResizedCommand(int32_t hostIdentifier)
{
  HostLibrary::SHostCommand command{};
  command.senderID = hostIdentifier;
  for (int i = 0; i < 4; ++i)
    command.codes[i] = kResizedCodes[i];
  command.targetID = hostIdentifier;
  command.value = kResizedValue;
  return command;
}

void CRTASPluginViewHelper::GetViewRect(HostLibrary::SViewRect& rect)
{
  const Tessel::GUI::CAutoreleasePool pool;
  if (!m_attached)
  {
    if (m_offscreenView == nullptr)
      m_offscreenView = reinterpret_cast<Tessel::GUI::NativeViewHandle>([[NSView alloc] init]);
    m_editor.Open(m_offscreenView);
  }
  rect = RectOf(m_editor.GetSize());
}

void CRTASPluginViewHelper::SetViewPort(void* port)
{
  const Tessel::GUI::CAutoreleasePool pool;
  if (port != nullptr)
    Attach(port);
  else
    Detach();
}

void CRTASPluginViewHelper::Attach(void* port)
{
  const auto hostPort = static_cast<HostWindows::CGrafPtr>(port);
  HostWindows::WindowRef hostWindow = HostWindows::GetWindowFromPort(hostPort);
  if (hostWindow == nullptr)
    return;
  if (m_window == nullptr)
    m_window = std::make_unique<CMyRTASWindow>();
  HostWindows::RemoveChildWindow(Native(m_window->GetNativeWindowHandle()));
  ReleaseWrapper();

  HostWindows::RetainWindow(hostWindow);
  m_hostWindow = hostWindow;
  NSWindow* wrapper = HostWindows::CreateWindowWrapper(hostWindow);
  m_wrapper = reinterpret_cast<Tessel::GUI::NativeWindowHandle>(wrapper);
  if (!m_window->Exists())
  {
    m_window->SetSize(C2DSize(0, 0));
    m_window->SetVisible(false);
    m_window->CreateInParentWindow(m_wrapper);
  }
  // Above the host window and moving with it, whatever a window manager
  // makes of the relation.
  HostWindows::AddChildWindow(wrapper, Native(m_window->GetNativeWindowHandle()));

  Tessel::GUI::IWidget* content = m_window->GetContentWidget();
  if (content == nullptr)
    return;
  m_editor.Open(content->GetNativeView());
  m_attached = true;

  HostWindows::Rect bounds;
  C2DPoint position = OSXGUIUtils::GetViewScreenPosition([wrapper contentView]);
  if (HostWindows::GetPortBounds(hostPort, &bounds) != nullptr)
    position += PortOffset(bounds);
  m_window->SetPosition(position);

  m_lastSize = m_editor.GetSize();
  m_editor.SetVisible(true);
  content->SetSize(m_lastSize);
  m_window->SetVisible(true);
  ApplyOpacity();
}

void CRTASPluginViewHelper::Detach()
{
  m_editor.Close();
  if (m_window != nullptr)
    m_window->Destroy();
  ReleaseWrapper();
  m_attached = false;
}

void CRTASPluginViewHelper::OnEditorSizeChanged()
{
  HostLibrary::CCustomView* view = m_process.GetPluginView();
  if (!m_attached || view == nullptr)
    return;
  const C2DSize size = m_editor.GetSize();
  if (size == m_lastSize)
    return;
  m_lastSize = size;
  view->SetRect(RectOf(size));
  if (Tessel::GUI::IWidget* content = m_window != nullptr ? m_window->GetContentWidget() : nullptr)
    content->SetSize(size);
  m_process.SendHostCommand(MakeResizedCommand(m_process.GetHostIdentifier()));
}

void CRTASPluginViewHelper::OnEditorOpacityChanged()
{
  ApplyOpacity();
}

void CRTASPluginViewHelper::ApplyOpacity()
{
  NSWindow* wrapper = Native(m_wrapper);
  [wrapper setAlphaValue:0];
  [wrapper setAlphaValue:m_editor.GetOpacity()];
}

void CRTASPluginViewHelper::ReleaseWrapper()
{
  [Native(m_wrapper) release];
  m_wrapper = nullptr;
  if (m_hostWindow != nullptr)
    HostWindows::ReleaseWindow(static_cast<HostWindows::WindowRef>(m_hostWindow));
  m_hostWindow = nullptr;
}

} // namespace TesselExt::RTASPlugin
