#include <gtest/gtest.h>

#import <GNUstepGUI/GSDisplayServer.h>
#include <X11/Xlib.h>
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/cocoa/ApplicationLoad.h"
#include "platform/cocoa/MethodHooks.h"
#include "platform/cocoa/WindowLevels.h"
#include "tests/platform/cocoa/CocoaTestSupport.h"
#include "tests/support/CXConnection.h"
#include "tests/support/XLib.h"

namespace Tessel::Platform::Cocoa {
namespace {

using Testing::CGUITest;

// SIGINT's and SIGTERM's handlers as the program started, before any
// application was made: none, or the test program's own note.
struct SStopHandlers
{
  struct sigaction interrupt = {};
  struct sigaction terminate = {};
};
const SStopHandlers g_handlersAtStart = [] {
  SStopHandlers handlers;
  sigaction(SIGINT, nullptr, &handlers.interrupt);
  sigaction(SIGTERM, nullptr, &handlers.terminate);
  return handlers;
}();

class ApplicationLoadTest : public CGUITest
{
};

TEST_F(ApplicationLoadTest, TheApplicationIsMadeOnceWithoutAnIcon)
{
  NSApplication* application = NSApp;
  ASSERT_NE(nil, application);
  EXPECT_TRUE(ApplicationLoad());
  EXPECT_EQ(application, NSApp);
  EXPECT_TRUE([[NSUserDefaults standardUserDefaults] boolForKey:@"GSSuppressAppIcon"]);
  // The X server's own stop handlers (not safe in a signal) are not left in
  // place: the test process keeps those it had.
  for (int signal : {SIGINT, SIGTERM})
  {
    struct sigaction action = {};
    ASSERT_EQ(0, sigaction(signal, nullptr, &action));
    EXPECT_EQ(action.sa_handler,
              (signal == SIGINT ? g_handlersAtStart.interrupt : g_handlersAtStart.terminate).sa_handler)
      << signal;
  }
}

// GNUstep reads the account's home folder from the system, whatever HOME
// says: processes given homes of their own (two test runs, a host run
// beside them) would share one defaults folder and the lock each write of
// it takes. Here they follow HOME.
TEST_F(ApplicationLoadTest, DefaultsAndTheirLockLieUnderHome)
{
  const char* home = std::getenv("HOME");
  ASSERT_NE(home, nullptr);
  namespace fs = std::filesystem;
  const fs::path defaults = fs::weakly_canonical(fs::path(home) / "GNUstep" / "Defaults");
  EXPECT_EQ(fs::weakly_canonical([GSDefaultsRootForUser(NSUserName()) UTF8String]), defaults);
  NSUserDefaults* user = [NSUserDefaults standardUserDefaults];
  NSString* domain = @"TesselDefaultsProbe";
  [user setPersistentDomain:[NSDictionary dictionaryWithObject:@"1" forKey:@"Probe"] forName:domain];
  EXPECT_TRUE([user synchronize]);
  EXPECT_TRUE(fs::exists(defaults / "TesselDefaultsProbe.plist"));
  [user removePersistentDomainForName:domain];
  EXPECT_TRUE([user synchronize]);
}

// Without a window manager, GNUstep's back end probed each window style's
// frame by mapping a window and waiting for a change that, in the screen's
// visual, never comes: a second per style at every start. The probe makes no
// window then.
TEST_F(ApplicationLoadTest, WithoutAWindowManagerNoFrameIsProbed)
{
  using Tessel::Testing::XLib::Function;
  auto internAtom = Function<decltype(&XInternAtom)>("XInternAtom");
  auto owner = Function<decltype(&XGetSelectionOwner)>("XGetSelectionOwner");
  auto selectInput = Function<decltype(&XSelectInput)>("XSelectInput");
  auto sync = Function<decltype(&XSync)>("XSync");
  auto pending = Function<decltype(&XPending)>("XPending");
  auto nextEvent = Function<decltype(&XNextEvent)>("XNextEvent");
  ASSERT_TRUE(internAtom && owner && selectInput && sync && pending && nextEvent);

  GSDisplayServer* server = GSCurrentServer();
  const SEL displaySelector = sel_registerName("xDisplay");
  const SEL probe = sel_registerName("_checkStyle:");
  ASSERT_TRUE([server respondsToSelector:displaySelector]);
  ASSERT_TRUE([server respondsToSelector:probe]);
  Display* backEnd =
    FromImplementation<Display* (*)(id, SEL)>([server methodForSelector:displaySelector])(server, displaySelector);
  ASSERT_NE(backEnd, nullptr);

  Tessel::Testing::CXConnection watcher;
  ASSERT_TRUE(watcher.IsOpen());
  if (owner(watcher.Get(), internAtom(watcher.Get(), "WM_S0", False)) != None)
    GTEST_SKIP() << "a window manager runs";
  selectInput(watcher.Get(), DefaultRootWindow(watcher.Get()), SubstructureNotifyMask);
  watcher.Sync();
  const BOOL known =
    FromImplementation<BOOL (*)(id, SEL, unsigned)>([server methodForSelector:probe])(server, probe, NSTitledWindowMask);
  sync(backEnd, False);
  watcher.Sync();
  // Other test processes may share the display: only the probe's window
  // counts, 100 pixels square, off the screen's left edge (or on the screen
  // at 100, 100 when the back end is told to probe there).
  int made = 0;
  while (pending(watcher.Get()) > 0)
  {
    XEvent event;
    nextEvent(watcher.Get(), &event);
    const XCreateWindowEvent& created = event.xcreatewindow;
    if (event.type == CreateNotify && created.width == 100 && created.height == 100 && created.y == 100 &&
        (created.x == -200 || created.x == 100))
      ++made;
  }
  EXPECT_EQ(made, 0);
  // Offsets left unknown: without a window manager, no frame.
  EXPECT_FALSE(known);
}

TEST(WindowLevelsTest, KeysMapToGNUstepsLevels)
{
  const struct
  {
    int key;
    int level;
  } cases[] = {
    {13, NSScreenSaverWindowLevel}, {5, NSFloatingWindowLevel}, {10, NSModalPanelWindowLevel},
    {4, NSNormalWindowLevel},       {-1, NSNormalWindowLevel},  {1000, NSNormalWindowLevel},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(c.level, CGWindowLevelForKey(c.key));
  }
}

} // namespace
} // namespace Tessel::Platform::Cocoa
