#pragma once

// Objective-C++ only: a settings page in a real window, found again through
// its views: its native controls are the subviews of the scroll pane's
// document (the host), its labels the children of the host's background.
#include <string>
#include <vector>

#include "editor/Dialogs/CSettingsPane.h"
#include "gui/GUI/NativeSystem.h"
#include "gui/LightWidgets/CTextLightWidget.h"
#include "gui/cocoa/OSXGUIUtils.h"
#include "gui/native/GUI/CLightWidgetAdapter.h"
#include "tests/gui/cocoa/CNativeControlTest.h"

namespace Tessel::Testing {

// A click queued for the loop that runs the view's window (a modal one's,
// where the test cannot drain the queue itself).
inline void PostClick(NSView* view)
{
  const NSRect bounds = [view bounds];
  const NSPoint location = [view convertPoint:NSMakePoint(NSMidX(bounds), NSMidY(bounds)) toView:nil];
  for (NSEventType type : {NSLeftMouseDown, NSLeftMouseUp})
    [NSApp postEvent:[NSEvent mouseEventWithType:type
                                        location:location
                                   modifierFlags:0
                                       timestamp:[NSDate timeIntervalSinceReferenceDate]
                                    windowNumber:[[view window] windowNumber]
                                         context:nil
                                     eventNumber:0
                                      clickCount:1
                                        pressure:1]
             atStart:NO];
}

class CSettingsPaneTest : public GUI::Testing::CNativeControlTest
{
protected:
  // Room for the widest page without scrolling.
  static constexpr int kWindowWidth = 900;
  static constexpr int kWindowHeight = 600;

  void SetUp() override
  {
    CNativeControlTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    const NSSize size = NSMakeSize(kWindowWidth, kWindowHeight);
    [Window() setContentSize:size];
    [[Window() contentView] setFrame:NSMakeRect(0, 0, size.width, size.height)];
    Host().SetSize(Core::C2DSize(kWindowWidth, kWindowHeight));
    // Placed again in the content view's new height.
    [ViewOf(Host()) setFrame:NSMakeRect(0, 0, size.width, size.height)];
  }

  // The page created filling the window.
  void Open(Audio::Plugin::CSettingsPane& page)
  {
    page.SetSize(Core::C2DSize(kWindowWidth, kWindowHeight));
    ASSERT_TRUE(page.CreateInWidget(Host()));
  }

  static NSView* Document(Audio::Plugin::CSettingsPane& page)
  {
    return [reinterpret_cast<NSScrollView*>(page.GetNativeView()) documentView];
  }

  static GUI::CLightWidgetAdapter* HostOf(Audio::Plugin::CSettingsPane& page)
  {
    return dynamic_cast<GUI::CLightWidgetAdapter*>(GUI::OSXGUIUtils::WidgetFromView(Document(page)));
  }

  // The page's controls of a kind, in the order they were made.
  template <typename T>
  static std::vector<T*> Controls(Audio::Plugin::CSettingsPane& page)
  {
    std::vector<T*> found;
    NSArray* views = [Document(page) subviews];
    for (NSUInteger i = 0; i < [views count]; ++i)
      if (T* control = dynamic_cast<T*>(GUI::OSXGUIUtils::WidgetFromView([views objectAtIndex:i])))
        found.push_back(control);
    return found;
  }

  // The light widgets on the page's background, in order.
  static std::vector<GUI::ILightWidget*> Children(GUI::ILightWidget& parent)
  {
    std::vector<GUI::ILightWidget*> found;
    std::unique_ptr<Containers::TI2WaysIterator<GUI::ILightWidget>> children(parent.GetChildren());
    for (children->First(); !children->IsDone(); children->Next())
      found.push_back(&children->Current());
    return found;
  }

  template <typename T>
  static std::vector<T*> Labels(Audio::Plugin::CSettingsPane& page)
  {
    std::vector<T*> found;
    GUI::CLightWidgetAdapter* host = HostOf(page);
    if (host == nullptr)
      return found;
    for (GUI::ILightWidget* child : Children(*host->GetRootWidget()))
      if (T* label = dynamic_cast<T*>(child))
        found.push_back(label);
    return found;
  }

  static std::uint32_t TextBackground()
  {
    const Graphics::CRGBColor color = GUI::NativeSystem::GetSystemColor(2);
    return (std::uint32_t(color.red) << 16) | (std::uint32_t(color.green) << 8) | color.blue;
  }
};

} // namespace Tessel::Testing
