#pragma once

// Objective-C++ only: skin widgets in a real window. A light-widget adapter
// fills the host widget of the native-control fixture; its root is a plain
// grey area that takes no mouse, in which a test places its widgets. Events
// go through the window as the application gets them, pictures come from
// the adapter's view.
#include <cstdint>
#include <memory>
#include <string>

#include "gui/cocoa/CWindow.h"
#include "gui/native/GUI/CLightWidgetAdapter.h"
#include "tests/gui/GUI/CTestLightWidget.h"
#include "tests/gui/cocoa/CNativeControlTest.h"

namespace Tessel::Testing {

class CWidgetTest : public GUI::Testing::CNativeControlTest
{
protected:
  static constexpr std::uint32_t kRootColor = 0x808080;

  void SetUp() override
  {
    CNativeControlTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    m_root = new CTestLightWidget(Core::C2DRectangle(0, 0, kWidth, kHeight), Graphics::CRGBColor(0x80, 0x80, 0x80));
    m_root->SetHitTestEnabled(false);
    m_adapter = std::make_unique<GUI::CLightWidgetAdapter>(m_root, true);
    ASSERT_TRUE(m_adapter->CreateInWidget(Host()));
  }

  void TearDown() override
  {
    m_adapter.reset();
    CNativeControlTest::TearDown();
  }

  // Widgets added here are drawn over the root; pass ownership or remove
  // them before they go.
  GUI::ILightWidget& Root() { return *m_root; }
  GUI::CLightWidgetAdapter& Adapter() { return *m_adapter; }
  NSView* AdapterView() { return ViewOf(*m_adapter); }

  // A mouse event at a point of the root, sent through the window.
  void Mouse(NSEventType type, int x, int y, NSUInteger flags = 0, NSInteger clicks = 1)
  {
    SendMouse(Window(), type, At(x, y), flags, clicks);
  }

  // A mouse event that the toolkit reads at exactly (x, y) of the root: it
  // flips y over the view's height less one, so it reads the middle of a
  // pixel row (where Mouse sends) as the row above.
  void MouseExactly(NSEventType type, int x, int y, NSUInteger flags = 0, NSInteger clicks = 1)
  {
    Mouse(type, x, y + 1, flags, clicks);
  }

  // The window point of a point of the root (toolkit coordinates, y down).
  NSPoint At(int x, int y)
  {
    NSView* view = AdapterView();
    const CGFloat inView = [view isFlipped] ? y + 0.5 : NSHeight([view bounds]) - y - 0.5;
    return [view convertPoint:NSMakePoint(x + 0.5, inView) toView:nil];
  }

  // What the view shows once it has repainted only what was invalidated
  // since its last drawing (a bitmap the caller releases): a change that
  // asked for no redraw is not in it.
  NSBitmapImageRep* ShownPicture()
  {
    NSView* view = AdapterView();
    [view displayIfNeeded];
    [view lockFocus];
    NSBitmapImageRep* picture = [[NSBitmapImageRep alloc] initWithFocusedViewRect:[view bounds]];
    [view unlockFocus];
    return picture;
  }

  std::uint32_t ShownPixel(int x, int y)
  {
    NSBitmapImageRep* picture = ShownPicture();
    const std::uint32_t pixel = Pixel(picture, x, y);
    [picture release];
    return pixel;
  }

  // The fine-edit panels on screen.
  static int ShownPanels()
  {
    int count = 0;
    NSArray* windows = [NSApp windows];
    for (NSUInteger i = 0; i < [windows count]; ++i)
    {
      NSWindow* window = [windows objectAtIndex:i];
      count += [window isKindOfClass:[NSPanel class]] && [window isVisible];
    }
    return count;
  }

  // A fine-edit dialog's window and the keys a test types into it.
  static NSWindow* DialogWindow(GUI::CWindow& dialog)
  {
    return reinterpret_cast<NSWindow*>(dialog.GetNativeWindowHandle());
  }
  // A key event sent through the dialog's window, while it has one.
  static void SendKeyTo(GUI::CWindow& dialog, NSEventType type, NSString* key)
  {
    if (NSWindow* window = DialogWindow(dialog))
      [window sendEvent:KeyEvent(window, type, key, key)];
  }
  // Keys pressed and released in the dialog, one per character.
  static void TypeInto(GUI::CWindow& dialog, NSString* characters)
  {
    for (NSUInteger i = 0; i < [characters length]; ++i)
    {
      NSString* key = [characters substringWithRange:NSMakeRange(i, 1)];
      SendKeyTo(dialog, NSKeyDown, key);
      SendKeyTo(dialog, NSKeyUp, key);
    }
  }
  // The edit box among the dialog's content views, and its text.
  static NSTextField* DialogField(GUI::CWindow& dialog)
  {
    NSArray* views = [[DialogWindow(dialog) contentView] subviews];
    for (NSUInteger i = 0; i < [views count]; ++i)
      if ([[views objectAtIndex:i] isKindOfClass:[NSTextField class]])
        return static_cast<NSTextField*>([views objectAtIndex:i]);
    return nil;
  }
  static std::string DialogText(GUI::CWindow& dialog)
  {
    NSTextField* field = DialogField(dialog);
    return field != nil ? [[field stringValue] UTF8String] : "(no field)";
  }
  // A dialog's window has its top-left corner at a screen point. Its frame
  // is converted to and from the screen's y-up space: its place may come
  // back a pixel off.
  static void ExpectPlacedAt(const Core::C2DPoint& point, GUI::CWindowRoot& dialog)
  {
    const Core::C2DPoint placed = dialog.GetPosition();
    EXPECT_NEAR(point.x, placed.x, 1);
    EXPECT_NEAR(point.y, placed.y, 1);
  }

private:
  CTestLightWidget* m_root = nullptr;
  std::unique_ptr<GUI::CLightWidgetAdapter> m_adapter;
};

} // namespace Tessel::Testing
