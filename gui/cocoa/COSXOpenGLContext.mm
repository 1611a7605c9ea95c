#include "gui/cocoa/COSXOpenGLContext.h"

#import <AppKit/AppKit.h>
#import <AppKit/NSOpenGL.h>
#include <GL/gl.h>

#include <cstdio>
#include <utility>

#include "gui/cocoa/CAutoreleasePool.h"
#include "gui/cocoa/OSXGUIUtils.h"

namespace Tessel::GUI::OpenGL {

namespace {

COSXOpenGLContext::PixelFormatFilter& Filter()
{
  static COSXOpenGLContext::PixelFormatFilter filter;
  return filter;
}

NSOpenGLContext* Native(NativeObjectHandle context)
{
  return reinterpret_cast<NSOpenGLContext*>(context);
}

// A null answer (no current context, or an unknown name) reads as empty.
const char* GLString(GLenum name)
{
  const GLubyte* text = glGetString(name);
  return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

NSOpenGLPixelFormat* MakePixelFormat(const COSXOpenGLContext::Attributes& attributes)
{
  if (Filter() && !Filter()(attributes))
    return nil;
  std::vector<NSOpenGLPixelFormatAttribute> list;
  list.reserve(attributes.size() + 1);
  for (const std::uint32_t attribute : attributes)
    list.push_back(static_cast<NSOpenGLPixelFormatAttribute>(attribute));
  list.push_back(static_cast<NSOpenGLPixelFormatAttribute>(0));
  return [[NSOpenGLPixelFormat alloc] initWithAttributes:list.data()];
}

} // namespace

void COSXOpenGLContext::SetPixelFormatFilter(PixelFormatFilter filter)
{
  Filter() = std::move(filter);
}

const std::vector<COSXOpenGLContext::Attributes>& COSXOpenGLContext::PixelFormats()
{
  static const std::vector<Attributes> formats = {
    {NSOpenGLPFAAccelerated, NSOpenGLPFADoubleBuffer, NSOpenGLPFANoRecovery, NSOpenGLPFADepthSize, 32,
     NSOpenGLPFASampleBuffers, 1, NSOpenGLPFASamples, 4},
    {NSOpenGLPFAAccelerated, NSOpenGLPFADoubleBuffer, NSOpenGLPFANoRecovery, NSOpenGLPFADepthSize, 32,
     NSOpenGLPFASampleBuffers, 1, NSOpenGLPFASamples, 2},
    {NSOpenGLPFAAccelerated, NSOpenGLPFADoubleBuffer, NSOpenGLPFADepthSize, 32},
  };
  return formats;
}

COSXOpenGLContext::~COSXOpenGLContext()
{
  Release();
}

void COSXOpenGLContext::Release()
{
  if (m_context == nullptr)
    return;
  Detach();
  [Native(m_context) release];
  m_context = nullptr;
  // The strings belong to the context that is gone.
  m_vendor = "";
  m_renderer = "";
  m_version = "";
  m_stringsRead = false;
}

bool COSXOpenGLContext::Create()
{
  CAutoreleasePool pool;
  Release();
  NSOpenGLPixelFormat* format = nil;
  for (const Attributes& attributes : PixelFormats())
  {
    format = MakePixelFormat(attributes);
    if (format != nil)
      break;
  }
  if (format == nil)
  {
    std::fprintf(stderr, "OpenGL view: no pixel format could be made; the view stays undrawn\n");
    return false;
  }
  NSOpenGLContext* context = [[NSOpenGLContext alloc] initWithFormat:format shareContext:nil];
  [format release];
  if (context == nil)
  {
    std::fprintf(stderr, "OpenGL view: no context could be made; the view stays undrawn\n");
    return false;
  }
  [context clearDrawable];
  m_context = reinterpret_cast<NativeObjectHandle>(context);
  return true;
}

bool COSXOpenGLContext::Attach(NativeViewHandle view)
{
  NSView* native = OSXGUIUtils::AsView(reinterpret_cast<id>(view));
  if (m_context == nullptr || native == nil || [native window] == nil)
    return false;
  // X makes no window without area: bound now, the context would keep a
  // subwindow that never came to be, and never draw.
  const NSSize size = [native frame].size;
  if (size.width < 1 || size.height < 1)
    return false;
  if (GetView() == view && IsDrawable())
    return false;
  Detach();
  [Native(m_context) setView:native];
  m_window = reinterpret_cast<NativeWindowHandle>([native window]);
  return true;
}

void COSXOpenGLContext::Detach()
{
  m_window = nullptr;
  if (m_context == nullptr)
    return;
  if ([NSOpenGLContext currentContext] == Native(m_context))
    [NSOpenGLContext clearCurrentContext];
  if ([Native(m_context) view] != nil)
    [Native(m_context) clearDrawable];
}

NativeViewHandle COSXOpenGLContext::GetView() const
{
  return m_context != nullptr ? reinterpret_cast<NativeViewHandle>([Native(m_context) view]) : nullptr;
}

bool COSXOpenGLContext::IsDrawable() const
{
  NSView* view = reinterpret_cast<NSView*>(GetView());
  return view != nil && m_window != nullptr && reinterpret_cast<NativeWindowHandle>([view window]) == m_window;
}

bool COSXOpenGLContext::MakeCurrent()
{
  if (!IsDrawable())
    return false;
  [Native(m_context) makeCurrentContext];
  if (!m_stringsRead)
    ReadStrings();
  return true;
}

void COSXOpenGLContext::ClearCurrent()
{
  [NSOpenGLContext clearCurrentContext];
}

void COSXOpenGLContext::Update()
{
  if (IsDrawable())
    [Native(m_context) update];
}

void COSXOpenGLContext::Flush()
{
  if (IsDrawable())
    [Native(m_context) flushBuffer];
}

void COSXOpenGLContext::ReadStrings()
{
  m_vendor = GLString(GL_VENDOR);
  m_renderer = GLString(GL_RENDERER);
  m_version = GLString(GL_VERSION);
  m_stringsRead = true;
}

} // namespace Tessel::GUI::OpenGL
