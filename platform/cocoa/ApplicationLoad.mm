#include "platform/cocoa/ApplicationLoad.h"

#import <AppKit/AppKit.h>
#import <GNUstepGUI/GSDisplayServer.h>

#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>

#include "platform/cocoa/CloseRequests.h"
#include "platform/cocoa/CursorRectResets.h"
#include "platform/cocoa/KeyRepeats.h"
#include "platform/cocoa/KeyViewLoops.h"
#include "platform/cocoa/PointerLocation.h"
#include "platform/cocoa/QueuedEventsWake.h"
#include "platform/cocoa/ScreenVisual.h"
#include "platform/cocoa/TransientWindows.h"

namespace Tessel::Platform::Cocoa {

namespace {

void AbortOnUncaughtException(NSException* exception)
{
  std::fprintf(stderr, "cocoa: uncaught exception %s: %s\n", [[exception name] UTF8String],
               [[exception reason] UTF8String]);
  std::abort();
}

// GNUstep takes the home folder from the account database, not from HOME:
// a process given a home of its own (a test, a run on a display of its own)
// would keep its defaults, and the lock every write of them takes, in the
// account's ~/GNUstep, shared with every other process of the account, which
// then wait on each other and read each other's settings (a file panel's
// last folder). The defaults follow HOME instead, unless GNUstep's
// configuration names a folder of its own (an absolute one); the account's
// own GNUstep settings file is not read then, as it belongs to that home.
// (The other user folders stay: a process that finds no service lists there
// runs make_services from inside its event handling, which breaks a menu
// being popped up; the scripts that give a run its home give it those too.)
void KeepDefaultsInHome()
{
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] != '/')
    return;
  NSString* path = [[NSString stringWithUTF8String:home] stringByStandardizingPath];
  if (path == nil || [path isEqualToString:[NSHomeDirectory() stringByStandardizingPath]])
    return;
  NSMutableDictionary* config = GNUstepConfig(nil);
  if (config == nil)
    return;
  NSString* defaults = [config objectForKey:@"GNUSTEP_USER_DEFAULTS_DIR"];
  if (![defaults isKindOfClass:[NSString class]])
    defaults = @"GNUstep/Defaults";
  if ([defaults isAbsolutePath])
    return;
  [config setObject:[path stringByAppendingPathComponent:defaults] forKey:@"GNUSTEP_USER_DEFAULTS_DIR"];
  [config setObject:@"" forKey:@"GNUSTEP_USER_CONFIG_FILE"];
  GNUstepConfig(config);
  // Defaults made before (none, unless something read them early) name the
  // account's folder.
  [NSUserDefaults resetStandardUserDefaults];
}

// GNUstep's X server reads its mouse settings (double-click time and
// distance) at the first button press, registering then with the
// distributed notification server for their changes; the reply is awaited
// in a nested loop that takes that press's release out of turn, so the
// first click of a session was lost. Read here, from the defaults, before
// any press: later changes to them made by other programs are not followed.
void ReadMouseSettings()
{
  GSDisplayServer* server = GSCurrentServer();
  const SEL read = sel_registerName("mouseOptionsChanged:");
  if (server != nil && [server respondsToSelector:read])
    [server performSelector:read withObject:nil];
}

bool MakeApplication()
{
  NSSetUncaughtExceptionHandler(&AbortOnUncaughtException);
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  KeepDefaultsInHome();
  // An application without an icon window: nothing of it may show beside
  // the plug-in's windows.
  [[NSUserDefaults standardUserDefaults]
    registerDefaults:[NSDictionary dictionaryWithObject:@"YES" forKey:@"GSSuppressAppIcon"]];
  // GNUstep's X server answers SIGINT and SIGTERM by terminating the
  // application from inside the handler, which is not async-signal-safe: a
  // signal arriving during an X call deadlocks on Xlib's lock. The process
  // (a host, a test) keeps the handlers it had. GNUstep puts its handlers
  // in place as it begins to make the application, whose start-up then
  // goes on; one taken meanwhile asks the application, not yet running, to
  // terminate, which it ignores: the stop was lost. The signals are held
  // back on this thread until the process's handlers are back, which then
  // take one that came meanwhile. A thread that does not hold them back
  // would still meet GNUstep's: a program makes the application before it
  // starts other threads (tessel_host does, before it loads a plug-in).
  constexpr int kStopSignals[] = {SIGINT, SIGTERM};
  sigset_t stops;
  sigemptyset(&stops);
  for (int signal : kStopSignals)
    sigaddset(&stops, signal);
  sigset_t unheld;
  pthread_sigmask(SIG_BLOCK, &stops, &unheld);
  struct sigaction previous[2] = {};
  for (int i = 0; i < 2; ++i)
    sigaction(kStopSignals[i], nullptr, &previous[i]);
  UseScreenVisual();
  const bool made = [NSApplication sharedApplication] != nil;
  for (int i = 0; i < 2; ++i)
    sigaction(kStopSignals[i], &previous[i], nullptr);
  pthread_sigmask(SIG_SETMASK, &unheld, nullptr);
  if (made)
  {
    ReadMouseSettings();
    WakeForQueuedEvents();
    KeepBoxesAboveTheirWindows();
    AnswerPointerLocationFromMoves();
    TellTrackingRectsOfCursorResets();
    FollowKeyRepeats();
    KeepKeyViewLoops();
    AnswerCloseRequests();
  }
  [pool release];
  return made;
}

} // namespace

bool ApplicationLoad()
{
  static const bool loaded = MakeApplication();
  return loaded;
}

void WakeEventLoop()
{
  [NSApp postEvent:[NSEvent otherEventWithType:NSApplicationDefined
                                      location:NSZeroPoint
                                 modifierFlags:0
                                     timestamp:0
                                  windowNumber:0
                                       context:nil
                                       subtype:0
                                         data1:0
                                         data2:0]
           atStart:NO];
}

} // namespace Tessel::Platform::Cocoa
