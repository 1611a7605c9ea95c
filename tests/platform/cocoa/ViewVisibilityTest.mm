#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cocoa/MethodHooks.h"
#include "platform/cocoa/ViewVisibility.h"
#include "tests/platform/cocoa/CocoaTestSupport.h"

namespace Tessel::Platform::Cocoa {
namespace {

using Testing::CGUITest;

// Which view heard what: 'H' viewDidHide, 'U' viewDidUnhide.
std::vector<std::pair<id, char>> g_heard;

void DidHide(id self, SEL)
{
  g_heard.push_back({self, 'H'});
}

void DidUnhide(id self, SEL)
{
  g_heard.push_back({self, 'U'});
}

Class ListeningViewClass()
{
  static Class listening = [] {
    Class made = objc_allocateClassPair([NSView class], "TesselViewVisibilityTestView", 0);
    class_addMethod(made, @selector(viewDidHide), ToImplementation(&DidHide), "v@:");
    class_addMethod(made, @selector(viewDidUnhide), ToImplementation(&DidUnhide), "v@:");
    objc_registerClassPair(made);
    return made;
  }();
  return listening;
}

class ViewVisibilityTest : public CGUITest
{
protected:
  static NSView* Add(NSView* parent)
  {
    NSView* view = [[ListeningViewClass() alloc] initWithFrame:NSMakeRect(0, 0, 10, 10)];
    [parent addSubview:view];
    [view release];
    return view;
  }
};

TEST_F(ViewVisibilityTest, HidingAndRevealingAreToldToTheViewAndItsShownDescendants)
{
  InstallViewVisibilityMessages();
  InstallViewVisibilityMessages();
  NSView* root = [[ListeningViewClass() alloc] initWithFrame:NSMakeRect(0, 0, 50, 50)];
  NSView* child = Add(root);
  NSView* hiddenChild = Add(root);
  NSView* grandchild = Add(hiddenChild);
  [hiddenChild setHidden:YES];
  ASSERT_EQ(2u, g_heard.size());
  EXPECT_EQ(hiddenChild, g_heard[0].first);
  EXPECT_EQ(grandchild, g_heard[1].first);
  g_heard.clear();

  [root setHidden:YES];
  // The hidden child and what it holds were out of sight already.
  ASSERT_EQ(2u, g_heard.size());
  EXPECT_EQ(root, g_heard[0].first);
  EXPECT_EQ(child, g_heard[1].first);
  EXPECT_EQ('H', g_heard[1].second);
  g_heard.clear();

  // Nothing changes for a view inside a hidden ancestor, nor on a repeat.
  [hiddenChild setHidden:NO];
  [root setHidden:YES];
  EXPECT_TRUE(g_heard.empty());

  [root setHidden:NO];
  ASSERT_EQ(4u, g_heard.size());
  EXPECT_EQ(root, g_heard[0].first);
  EXPECT_EQ(grandchild, g_heard[3].first);
  EXPECT_EQ('U', g_heard[3].second);
  g_heard.clear();
  [root release];
}

} // namespace
} // namespace Tessel::Platform::Cocoa
