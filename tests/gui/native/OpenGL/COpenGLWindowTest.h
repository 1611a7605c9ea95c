#pragma once

// Objective-C++ only.
#include "gui/cocoa/COpenGLWidgetBase.h"
#include "gui/cocoa/CWidgetAdapter.h"
#include "tests/platform/cocoa/CocoaTestSupport.h"

namespace Tessel::Testing {

// OpenGL widgets in a real window: a 120 x 100 window whose content view
// hosts them, the first one normally a 100 x 80 widget at (10, 10), that is
// window x 10 to 110 and y 10 to 90 (bottom-up).
class COpenGLWindowTest : public Platform::Cocoa::Testing::CGUITest
{
protected:
  void SetUp() override
  {
    CGUITest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    m_window = MakeWindow(NSMakeSize(120, 100));
    m_content = SetContent(m_window, NSMakeSize(120, 100));
  }

  static NSView* View(GUI::OpenGL::COpenGLWidgetBase& widget)
  {
    return reinterpret_cast<NSView*>(widget.GetNativeView());
  }

  // Made in the content view with that frame, the window shown and the
  // widget drawn once.
  bool Open(GUI::OpenGL::COpenGLWidgetBase& widget, const Core::C2DRectangle& frame = {10, 10, 100, 80})
  {
    widget.SetPosition(Core::C2DPoint(frame.x, frame.y));
    widget.SetSize(Core::C2DSize(frame.width, frame.height));
    GUI::IWidget* host = GUI::CWidgetAdapter::AdaptView(reinterpret_cast<GUI::NativeViewHandle>(m_content));
    if (host == nullptr || !widget.CreateInWidget(*host) || !Show(m_window))
      return false;
    [View(widget) display];
    return true;
  }

  // A turn of the wheel over the widget, as Cocoa hands it to the view.
  void Wheel(GUI::OpenGL::COpenGLWidgetBase& widget, int deltaY)
  {
    NSEvent* wheel = ScrollWheelEvent(m_window, NSMakePoint(60, 50), deltaY);
    [View(widget) scrollWheel:wheel];
  }

  NSWindow* m_window = nil;
  NSView* m_content = nil;
};

} // namespace Tessel::Testing
