#include "tools/tessel_host/cocoa/CEditorSession.h"

#import <AppKit/AppKit.h>
#import <GNUstepGUI/GSDisplayServer.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/HostLibrary/Host/cocoa/HostWindows.h"
#include "platform/cocoa/ApplicationLoad.h"
#include "tools/tessel_host/cocoa/CScriptPlayer.h"
#include "tools/tessel_host/cocoa/CXTestInput.h"
#include "tools/tessel_host/cocoa/SessionWindows.h"

// The timer's and the host window's target, and the application's delegate:
// GNUstep takes the program's arguments for files to open as it starts
// (an alert for each it cannot open), which are the host's arguments here.
// It also presses the buttons of panels and alerts for the script.
@interface TesselEditorSessionTarget : NSObject
@end

namespace Tessel::Platform::Cocoa {
namespace {

using HostLibrary::SViewRect;

constexpr double kTickSeconds = 0.01;
// Where the host window's content stands: its top-left corner, from the
// screen's.
constexpr double kWindowLeft = 40;
constexpr double kWindowTop = 60;

// The player the step timer drives; null while no steps run.
CScriptPlayer* s_player = nullptr;

} // namespace
} // namespace Tessel::Platform::Cocoa

@implementation TesselEditorSessionTarget
- (void)application:(NSApplication*)__attribute__((unused))application
          openFiles:(NSArray*)__attribute__((unused))files
{
}
- (void)tick:(NSTimer*)__attribute__((unused))timer
{
  using namespace Tessel::Platform::Cocoa;
  if (s_player == nullptr)
    return;
  s_player->Tick();
  if (s_player->IsFinished() && [NSApp isRunning])
  {
    [NSApp stop:nil];
    WakeEventLoop();
  }
}
- (void)raiseEditor:(NSWindow*)editor
{
  Tessel::Platform::Cocoa::SessionWindows::RaiseEditor(editor);
}
- (void)okPanel:(NSSavePanel*)panel
{
  [panel ok:nil];
}
- (void)cancelPanel:(NSSavePanel*)panel
{
  [panel cancel:nil];
}
- (void)clickButton:(NSButton*)button
{
  [button performClick:nil];
}
- (void)hostWindowWillClose:(NSNotification*)__attribute__((unused))notification
{
  [NSApp stop:nil];
  Tessel::Platform::Cocoa::WakeEventLoop();
}
@end

namespace Tessel::Platform::Cocoa {
namespace {

using EResult = CEditorSession::EResult;

// The steps start before the editor opens (the host's first question, the
// editor's size, opens it): an alert or file panel that it shows then (a
// skin that fails) runs a modal loop, where the step timer ticks. Stopping
// them releases the target.
class CStepTimer
{
public:
  CStepTimer(CScriptPlayer& player, TesselEditorSessionTarget* target, bool run) : m_target(target)
  {
    if (!run)
      return;
    s_player = &player;
    player.StartOpening();
    m_timer = [NSTimer timerWithTimeInterval:kTickSeconds
                                      target:target
                                    selector:@selector(tick:)
                                    userInfo:nil
                                     repeats:YES];
    for (NSString* mode : {NSDefaultRunLoopMode, NSEventTrackingRunLoopMode, NSModalPanelRunLoopMode})
      [[NSRunLoop currentRunLoop] addTimer:m_timer forMode:mode];
  }
  ~CStepTimer() { Stop(); }
  // Before the view closes: no step runs on an editor going away.
  void Stop()
  {
    if (m_target == nil)
      return;
    [m_timer invalidate];
    s_player = nullptr;
    [m_target release];
    m_target = nil;
  }
  CStepTimer(const CStepTimer&) = delete;
  CStepTimer& operator=(const CStepTimer&) = delete;

private:
  TesselEditorSessionTarget* m_target;
  NSTimer* m_timer = nil;
};

// The host window, of the editor's size, at its place on the screen; null
// (reported) when the plug-in shows no editor or the window cannot be made.
WindowRef MakeHostWindow(IEditorInstance& instance, const CEditorSession::SOptions& options, int& width,
                         int& height)
{
  const char* program = options.program.c_str();
  // The host asks the editor's size before it makes the window.
  const SViewRect rect = instance.GetViewRect();
  width = rect.right - rect.left;
  height = rect.bottom - rect.top;
  if (width <= 0 || height <= 0)
  {
    std::fprintf(stderr, "%s: the plug-in shows no editor\n", program);
    return nullptr;
  }
  const NSRect screen = [[NSScreen mainScreen] frame];
  const NSRect content = NSMakeRect(kWindowLeft, NSHeight(screen) - kWindowTop - height, width, height);
  Rect bounds;
  bounds.bottom = static_cast<std::int16_t>(height);
  bounds.right = static_cast<std::int16_t>(width);
  WindowRef window = NewHostWindow(content, options.title.c_str(), bounds);
  if (window == nullptr)
    std::fprintf(stderr, "%s: cannot make the host window\n", program);
  return window;
}

// Every position a step gives lies in the editor; each one outside is
// reported.
bool StepsLieInEditor(const CEditorSession::SOptions& options, int width, int height)
{
  bool inside = true;
  for (const SEditorStep& step : options.steps)
  {
    if (inside && step.HasPosition() && (step.x < 0 || step.y < 0 || step.x >= width || step.y >= height))
    {
      std::fprintf(stderr, "%s: \"%s\":%d: the position %d,%d is outside the editor (%d x %d)\n",
                   options.program.c_str(), options.script.c_str(), step.line, step.x, step.y, width, height);
      inside = false;
    }
  }
  return inside;
}

// The application's loop with the editor open: until the steps are done,
// or until the user closes the host window.
EResult RunOpenEditor(const CEditorSession::SOptions& options, TesselEditorSessionTarget* target,
                      CScriptPlayer& player, NSWindow* host, NSWindow* editor)
{
  [NSApp setDelegate:target];
  if (options.untilClosed)
  {
    [target performSelector:@selector(raiseEditor:) withObject:editor afterDelay:0];
    [[NSNotificationCenter defaultCenter] addObserver:target
                                             selector:@selector(hostWindowWillClose:)
                                                 name:NSWindowWillCloseNotification
                                               object:host];
  }
  else
  {
    player.Opened(editor);
  }
  [NSApp run];
  [[NSNotificationCenter defaultCenter] removeObserver:target];
  [NSApp setDelegate:nil];
  return player.Failed() ? EResult::kFailed : EResult::kDone;
}

// The editor opened in the host window and driven; the view closed after.
EResult ShowEditor(IEditorInstance& instance, const CEditorSession::SOptions& options,
                   TesselEditorSessionTarget* target, CScriptPlayer& player, CXTestInput& input, CStepTimer& steps)
{
  const char* program = options.program.c_str();
  int width = 0;
  int height = 0;
  WindowRef window = MakeHostWindow(instance, options, width, height);
  if (window == nullptr)
    return EResult::kFailed;
  NSWindow* host = CreateWindowWrapper(window);
  SViewRect opened{0, 0, 0, 0};
  const bool open = instance.OpenView(GetWindowPort(window), opened);
  NSWindow* editor = SessionWindows::ChildWindowOf(host);
  EResult result = EResult::kDone;
  if (!open || editor == nil)
  {
    std::fprintf(stderr, "%s: the plug-in's editor did not open in the host window\n", program);
    result = EResult::kFailed;
  }
  else if (!StepsLieInEditor(options, width, height))
  {
    result = EResult::kUsageError;
  }
  else if (!options.steps.empty() && !input.IsAvailable())
  {
    std::fprintf(stderr, "%s: the display \"%s\" takes no XTEST input (libXtst, package libxtst6)\n", program,
                 std::getenv("DISPLAY"));
    result = EResult::kFailed;
  }
  if (result == EResult::kDone)
    result = RunOpenEditor(options, target, player, host, editor);
  steps.Stop();
  instance.CloseView();
  DisposeWindow(window);
  [host release];
  return result;
}

} // namespace

CEditorSession::EResult CEditorSession::Run(IEditorInstance& instance, const SOptions& options)
{
  if (!ApplicationLoad())
  {
    std::fprintf(stderr, "%s: cannot open the display \"%s\"\n", options.program.c_str(), std::getenv("DISPLAY"));
    return EResult::kFailed;
  }
  NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
  GSDisplayServer* server = GSCurrentServer();
  CXTestInput input(server != nil ? [server serverDevice] : nullptr);
  TesselEditorSessionTarget* target = [[TesselEditorSessionTarget alloc] init];
  CScriptPlayer player(options, target, input);
  EResult result = EResult::kDone;
  {
    CStepTimer steps(player, target, !options.untilClosed);
    result = ShowEditor(instance, options, target, player, input, steps);
  }
  [pool release];
  return result;
}

} // namespace Tessel::Platform::Cocoa
