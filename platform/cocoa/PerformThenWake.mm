#include "platform/cocoa/PerformThenWake.h"

#import <AppKit/AppKit.h>

#include "platform/cocoa/ApplicationLoad.h"

namespace {

// The loops a scripted action belongs to: a modal panel's, or the
// application's own.
NSArray* Modes()
{
  return [NSArray arrayWithObjects:NSModalPanelRunLoopMode, NSDefaultRunLoopMode, nil];
}

} // namespace

// One scheduled action: performed, then the loop woken.
@interface TesselPerformThenWake : NSObject
{
@public
  id m_target;
  SEL m_action;
  id m_argument;
  BOOL m_performed;
}
- (void)perform:(id)unused;
- (void)nothing:(id)unused;
@end

@implementation TesselPerformThenWake
- (void)perform:(id)__attribute__((unused))unused
{
  // Once: the step waits in both modes until it has run, and a loop run
  // inside the action in the other mode (a question the action asks, a
  // button's click showing its highlight in it) would run it again.
  if (m_performed)
    return;
  m_performed = YES;
  [m_target performSelector:m_action withObject:m_argument];
  Tessel::Platform::Cocoa::WakeEventLoop();
  // The event alone is seen only once the run loop returns, and a loop that
  // fired this timer goes on to wait for input until its next timer is due:
  // one due now ends that wait.
  [self performSelector:@selector(nothing:) withObject:nil afterDelay:0 inModes:Modes()];
}
- (void)nothing:(id)__attribute__((unused))unused
{
}
- (void)dealloc
{
  [m_target release];
  [m_argument release];
  [super dealloc];
}
@end

namespace Tessel::Platform::Cocoa {

void PerformThenWake(id target, SEL action, id argument)
{
  TesselPerformThenWake* step = [[TesselPerformThenWake alloc] init];
  step->m_target = [target retain];
  step->m_action = action;
  step->m_argument = [argument retain];
  // The run loop keeps the step until it has run.
  [step performSelector:@selector(perform:)
             withObject:nil
             afterDelay:0
                inModes:Modes()];
  [step release];
}

} // namespace Tessel::Platform::Cocoa
