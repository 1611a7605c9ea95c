#include <gtest/gtest.h>

#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/cocoa/ApplicationLoad.h"
#include "platform/cocoa/WindowLevels.h"
#include "tests/platform/cocoa/CocoaTestSupport.h"

namespace Tessel::Platform::Cocoa {
namespace {

using Testing::CGUITest;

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
  // place: the test process had none.
  for (int signal : {SIGINT, SIGTERM})
  {
    struct sigaction action = {};
    ASSERT_EQ(0, sigaction(signal, nullptr, &action));
    EXPECT_EQ(action.sa_handler, SIG_DFL) << signal;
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
