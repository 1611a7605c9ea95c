#include "gui/cocoa/COpenGLWidgetBase.h"

#import <AppKit/AppKit.h>

#include "gui/cocoa/COSXNativeDrawEvent.h"
#include "gui/cocoa/COSXNativeEvent.h"
#include "gui/cocoa/OSXRuntime.h"

namespace Tessel::GUI::OpenGL {

namespace {

const char kOpenGLWidgetVariable[] = "m_COpenGLWidgetBaseMember";

} // namespace

// The method this level adds to the view class.
struct COpenGLWidgetBaseMethods
{
  // Cocoa's lockFocus, for explicit callers (GNUstep's own display path
  // locks focus without it): the widget's default handling, which locks
  // focus, then the context bound to the view. A view without its widget
  // link is a plain NSView.
  static void LockFocus(id self, SEL selector)
  {
    auto* widget = static_cast<COpenGLWidgetBase*>(OSXRuntime::GetPointerVariable(self, kOpenGLWidgetVariable));
    Private::COSXNativeEvent event(self, selector);
    if (widget == nullptr)
    {
      // Above the run-time classes: the view may have been given a subclass
      // of this one (an adapter's, once its widget is gone).
      event.CallSuper(reinterpret_cast<NativeClassHandle>(
        OSXRuntime::SuperclassAbove(self, selector, OSXRuntime::ToImplementation(&LockFocus))));
      return;
    }
    widget->CallNativeDefault(event);
    widget->AttachContext();
  }
};

COpenGLWidgetBase::COpenGLWidgetBase() = default;

COpenGLWidgetBase::~COpenGLWidgetBase()
{
  if (id view = reinterpret_cast<id>(GetNativeView()))
    OSXRuntime::SetPointerVariable(view, kOpenGLWidgetVariable, nullptr);
}

bool COpenGLWidgetBase::CreateInWidget(IWidget& parent)
{
  if (!CreateNativeView(parent.GetNativeView(), reinterpret_cast<NativeClassHandle>([NSView class]),
                        "COpenGLWidgetBase"))
    return false;
  OSXRuntime::SetPointerVariable(reinterpret_cast<id>(GetNativeView()), kOpenGLWidgetVariable, this);
  return true;
}

void COpenGLWidgetBase::AttachContext()
{
  if (m_context.Attach(GetNativeView()))
  {
    COSXOpenGLContext::CCurrent current(m_context);
    if (current.IsCurrent())
      SetupView();
  }
  m_context.Update();
}

NativeClassHandle COpenGLWidgetBase::BuildNativeClass(NativeClassHandle superclass, const char* name)
{
  const NativeClassHandle built = CWidget::BuildNativeClass(superclass, name);
  const Class viewClass = reinterpret_cast<Class>(built);
  if (viewClass == Nil)
    return built;
  OSXRuntime::AddMethod(viewClass, "lockFocus", OSXRuntime::ToImplementation(&COpenGLWidgetBaseMethods::LockFocus),
                        "v@:");
  OSXRuntime::AddPointerVariable(viewClass, kOpenGLWidgetVariable, "^{COpenGLWidgetBase=}");
  return built;
}

bool COpenGLWidgetBase::OnOpen(const IWindowCreateEvent& event)
{
  m_context.Create();
  return CWidget::OnOpen(event);
}

void COpenGLWidgetBase::OnFrameChanged()
{
  CWidget::OnFrameChanged();
  m_context.Update();
  COSXOpenGLContext::CCurrent current(m_context);
  if (current.IsCurrent())
    SetupView();
}

void COpenGLWidgetBase::Draw(Private::COSXNativeDrawEvent&)
{
  AttachContext();
  COSXOpenGLContext::CCurrent current(m_context);
  if (!current.IsCurrent())
    return;
  Paint();
  m_context.Flush();
}

void COpenGLWidgetBase::OnMovedToWindow(INativeEvent& event)
{
  CWidget::OnMovedToWindow(event);
  // Out of every window the binding is dead; the next draw binds anew.
  NSView* view = reinterpret_cast<NSView*>(GetNativeView());
  if (view == nil || [view window] == nil)
    m_context.Detach();
  else
    m_context.Update();
}

void COpenGLWidgetBase::OnNativeDestroy(INativeEvent& event)
{
  m_context.Detach();
  if (id view = reinterpret_cast<id>(GetNativeView()))
    OSXRuntime::SetPointerVariable(view, kOpenGLWidgetVariable, nullptr);
  CWidget::OnNativeDestroy(event);
}

} // namespace Tessel::GUI::OpenGL
