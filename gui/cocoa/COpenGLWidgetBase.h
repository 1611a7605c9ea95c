#pragma once

#include "gui/cocoa/COSXOpenGLContext.h"
#include "gui/cocoa/CWidget.h"

namespace Tessel::GUI::OpenGL {

// The native widget that renders with OpenGL: a "COpenGLWidgetBase" view on
// NSView with one OpenGL context, made when the view is made and bound to
// it on the first draw (GNUstep's display path locks focus without sending
// lockFocus, so the draw path binds as lockFocus does). What is drawn is
// left to SetupView (viewport, projection, GL state: after each binding and
// each frame change) and Paint (one frame, flushed after it). Both run with
// the context current; no context stays current between events. Without a
// context (no pixel format could be made) the view stays undrawn.
//
// Threads: the GUI thread.
class COpenGLWidgetBase : public CWidget
{
public:
  // Releases the context before the view goes.
  ~COpenGLWidgetBase() override;

  // IChildCreate: a view of this class in the parent's view.
  bool CreateInWidget(IWidget& parent) override;

  virtual void SetupView() = 0;
  virtual void Paint() = 0;

  // The driver's strings, empty until the first draw and without context.
  const char* GetGLVendor() const { return m_context.GetVendor(); }
  const char* GetGLRenderer() const { return m_context.GetRenderer(); }
  const char* GetGLVersion() const { return m_context.GetVersion(); }

  // What lockFocus adds: binds the context to the view (SetupView follows)
  // when it is not bound to it yet, then keeps it in step with the view.
  void AttachContext();

protected:
  COpenGLWidgetBase();

  COSXOpenGLContext& GetContext() { return m_context; }

  // CWidgetBase, CWidget
  NativeClassHandle BuildNativeClass(NativeClassHandle superclass, const char* name) override;
  // Makes the context, then the widget's own handling.
  bool OnOpen(const IWindowCreateEvent& event) override;
  // The widget's handling, then SetupView at the new size.
  void OnFrameChanged() override;
  // Paint instead of the 2D drawing.
  void Draw(Private::COSXNativeDrawEvent& event) override;
  void OnMovedToWindow(INativeEvent& event) override;
  // The view goes: the context lets go of it.
  void OnNativeDestroy(INativeEvent& event) override;

private:
  friend struct COpenGLWidgetBaseMethods;

  COSXOpenGLContext m_context;
};

} // namespace Tessel::GUI::OpenGL
