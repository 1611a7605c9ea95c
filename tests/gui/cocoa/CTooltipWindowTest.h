#pragma once

// Objective-C++ only: a real window for tool-tip tests, with a widget double
// over a view of it and the pointer moved by synthesized events.
#import <AppKit/AppKit.h>

#include "foundation/Core/CEventProvider.h"
#include "gui/cocoa/OSXGUIUtils.h"
#include "tests/gui/GUI/CRecordingWidget.h"
#include "tests/gui/cocoa/CTooltipOwnerSpy.h"
#include "tests/platform/cocoa/CocoaTestSupport.h"

namespace Tessel::GUI::Testing {

// A widget over a real view: hit wherever inside its own size, which may
// differ from the view's frame; size changes fire its size-changed event.
class CViewWidget : public Tessel::Testing::CRecordingWidget
{
public:
  CViewWidget(NSView* view, int width, int height) : CRecordingWidget(width, height), m_view(view) {}
  NativeViewHandle GetNativeView() override { return reinterpret_cast<NativeViewHandle>(m_view); }
  bool HitTest(const Core::C2DPoint& point) override
  {
    return point.IsInside(Core::C2DRectangle(Core::C2DPoint(), size));
  }
  void SetSize(const Core::C2DSize& value) override
  {
    CRecordingWidget::SetSize(value);
    sizeChanged.Notify();
  }
  Core::IEventProvider& GetSizeChangedEvent() override { return sizeChanged; }

  Core::CEventProvider sizeChanged;

private:
  NSView* m_view;
};

// GNUstep asks a tool tip's owner when the pointer enters its rectangle;
// the owners' answers are watched through CTooltipOwnerSpy.
class CTooltipWindowTest : public Platform::Cocoa::Testing::CGUITest
{
protected:
  // A shown window whose content holds a plain 120 x 40 view at (40, 30)
  // from the content's top-left corner.
  void SetUp() override
  {
    Platform::Cocoa::Testing::CGUITest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    m_window = MakeWindow(NSMakeSize(200, 120));
    SetContent(m_window, NSMakeSize(200, 120));
    m_view = [[[NSView alloc] initWithFrame:NSMakeRect(40, 120 - 30 - 40, 120, 40)] autorelease];
    [[m_window contentView] addSubview:m_view];
    ASSERT_TRUE(Show(m_window));
    Away();
  }

  // Moves the pointer to a point of the view (toolkit coordinates), by
  // default the fixture's view.
  void Hover(const Core::C2DPoint& point, NSView* view = nil)
  {
    view = view != nil ? view : m_view;
    const NSPoint inView = OSXGUIUtils::ViewToCocoa(view, point);
    SendMouse([view window], NSMouseMoved, [view convertPoint:inView toView:nil]);
  }

  // Moves the pointer out of the window, off every rectangle, which also
  // ends a pending tip.
  void Away(NSWindow* window = nil)
  {
    SendMouse(window != nil ? window : m_window, NSMouseMoved, NSMakePoint(-20, -20));
  }

  // Enters the point of the view from outside; answers whether GNUstep
  // asked the owner. It asks inside sendEvent:, so the run loop turns only
  // briefly for a question that does not come.
  bool Enter(const Core::C2DPoint& point, NSView* view = nil)
  {
    NSWindow* window = view != nil ? [view window] : m_window;
    Away(window);
    const int before = CTooltipOwnerSpy::asks;
    Hover(point, view);
    const bool asked = Platform::Cocoa::Testing::RunUntil([&] { return CTooltipOwnerSpy::asks > before; }, 0.05);
    Away(window);
    return asked;
  }

  NSWindow* m_window = nil;
  NSView* m_view = nil;
};

} // namespace Tessel::GUI::Testing
