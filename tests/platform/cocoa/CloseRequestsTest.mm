#include "platform/cocoa/CloseRequests.h"

#include <X11/Xlib.h>
#include <gtest/gtest.h>
#include <objc/runtime.h>

#include <string>

#include "platform/cocoa/MethodHooks.h"
#include "platform/cocoa/XBackEnd.h"
#include "tests/platform/cocoa/CocoaTestSupport.h"

namespace Tessel::Platform::Cocoa {
namespace {

using Testing::CGUITest;
using Testing::RunUntil;

// What a close request did, in turn: a button's tag ("1" Cancel, "2" OK),
// "own" for the window's own answer.
std::string g_done;

void Clicked(id, SEL, id sender)
{
  g_done += std::to_string([sender tag]);
}

Class TargetClass()
{
  static Class target = [] {
    Class made = objc_allocateClassPair([NSObject class], "TesselCloseRequestsTestTarget", 0);
    class_addMethod(made, @selector(clicked:), ToImplementation(&Clicked), "v@:@");
    objc_registerClassPair(made);
    return made;
  }();
  return target;
}

void OwnAnswer(id, SEL)
{
  g_done += "own";
}

// A window class that answers a close request itself, as the toolkit's do.
Class AnsweringWindowClass()
{
  static Class answering = [] {
    Class made = objc_allocateClassPair([NSWindow class], "TesselCloseRequestsTestWindow", 0);
    class_addMethod(made, sel_registerName(kCloseRequestMethod), ToImplementation(&OwnAnswer), "v@:");
    objc_registerClassPair(made);
    return made;
  }();
  return answering;
}

class CloseRequestsTest : public CGUITest
{
protected:
  void SetUp() override
  {
    CGUITest::SetUp();
    g_done.clear();
    m_target = [[TargetClass() alloc] init];
  }
  void TearDown() override
  {
    [m_target release];
    CGUITest::TearDown();
  }

  // A button of the window's content with the tag, the key and whether it
  // is enabled.
  void AddButton(NSWindow* window, NSInteger tag, NSString* key, bool enabled = true)
  {
    NSButton* button = [[NSButton alloc] initWithFrame:NSMakeRect(10 + 90 * tag, 10, 80, 24)];
    [button setTag:tag];
    [button setKeyEquivalent:key];
    [button setTarget:m_target];
    [button setAction:@selector(clicked:)];
    [button setEnabled:enabled ? YES : NO];
    [[window contentView] addSubview:button];
    [button release];
  }

  id m_target = nil;
};

// Whether the window's X window lists WM_DELETE_WINDOW in WM_PROTOCOLS.
bool ListsDelete(NSWindow* window)
{
  Display* display = XBackEnd::TheDisplay();
  auto protocolsOf = XBackEnd::Function<decltype(&XGetWMProtocols)>("XGetWMProtocols");
  auto internAtom = XBackEnd::Function<decltype(&XInternAtom)>("XInternAtom");
  auto free = XBackEnd::Function<decltype(&XFree)>("XFree");
  const Window x = XBackEnd::XWindowOf(window);
  Atom* protocols = nullptr;
  int count = 0;
  if (display == nullptr || protocolsOf == nullptr || internAtom == nullptr || free == nullptr || x == 0 ||
      protocolsOf(display, x, &protocols, &count) == 0)
    return false;
  const Atom deleteWindow = internAtom(display, "WM_DELETE_WINDOW", False);
  bool listed = false;
  for (int i = 0; i < count; ++i)
    listed = listed || protocols[i] == deleteWindow;
  free(protocols);
  return listed;
}

// A window manager asks every titled window to close rather than killing
// the program: the X window of each lists the protocol once shown, whatever
// its own style says; a borderless one (a manager shows no button on it)
// is left as it was.
TEST_F(CloseRequestsTest, EveryTitledWindowListsTheCloseProtocol)
{
  struct SRow
  {
    const char* name;
    NSUInteger style;
    bool listed;
  };
  const SRow rows[] = {
    {"titled", NSTitledWindowMask, true},
    {"a titled utility panel", NSTitledWindowMask | NSUtilityWindowMask, true},
    {"titled and closable", NSTitledWindowMask | NSClosableWindowMask, true},
    {"borderless", NSBorderlessWindowMask, false},
  };
  for (const SRow& row : rows)
  {
    SCOPED_TRACE(row.name);
    NSWindow* window = MakeWindow(NSMakeSize(120, 60), row.style);
    [window orderFront:nil];
    ASSERT_TRUE(RunUntil([&] { return [window isVisible]; }));
    EXPECT_EQ(ListsDelete(window), row.listed);
    EXPECT_EQ([window styleMask], row.style) << "the window's own style changed";
  }
}

// A close request to a titled window without a close button of GNUstep's
// acts as its Cancel: its own answer first, else the button Escape presses,
// else the one Return presses (disabled buttons press nothing); GNUstep
// only beeped. A window with the closable style closes as GNUstep closes
// it.
TEST_F(CloseRequestsTest, ACloseRequestActsAsTheWindowsCancel)
{
  struct SRow
  {
    const char* name;
    NSUInteger style;
    bool answersItself;
    bool cancelEnabled;
    const char* done;
    bool staysShown;
  };
  const SRow rows[] = {
    {"Cancel and OK", NSTitledWindowMask, false, true, "1", true},
    {"Cancel disabled, OK", NSTitledWindowMask, false, false, "2", true},
    {"a window's own answer", NSTitledWindowMask, true, true, "own", true},
    {"closable", NSTitledWindowMask | NSClosableWindowMask, false, true, "", false},
  };
  for (const SRow& row : rows)
  {
    SCOPED_TRACE(row.name);
    g_done.clear();
    // Kept after its close, which may come from the request.
    NSWindow* window = [[(row.answersItself ? AnsweringWindowClass() : [NSWindow class]) alloc]
      initWithContentRect:NSMakeRect(0, 0, 300, 60)
                styleMask:row.style
                  backing:NSBackingStoreBuffered
                    defer:NO];
    [window setReleasedWhenClosed:NO];
    AddButton(window, 1, @"\e", row.cancelEnabled);
    AddButton(window, 2, @"\r");
    EXPECT_TRUE(Show(window));
    [window performClose:nil];
    EXPECT_EQ(g_done, row.done);
    EXPECT_EQ([window isVisible] == YES, row.staysShown);
    [window close];
    [window autorelease];
  }
}

} // namespace
} // namespace Tessel::Platform::Cocoa
