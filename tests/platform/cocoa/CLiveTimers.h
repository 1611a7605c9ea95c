#pragma once

// Objective-C++ only.
#import <AppKit/NSApplication.h>
#import <Foundation/Foundation.h>

// GNUstep's allocation counts. The library exports them in every build, but
// its header declares them only where NDEBUG is not defined: declared here
// too, so that the tests compile in every build type (where the header
// declares them as well, these only repeat it).
extern "C" BOOL GSDebugAllocationActive(BOOL active);
extern "C" int GSDebugAllocationCount(Class aClass);

namespace Tessel::Platform::Cocoa::Testing {

// The NSTimer objects alive beyond those there were at its making (GNUstep's
// allocation counts, on while it lives). GNUstep keeps a timer while a mode's
// list holds it, also once it has ended, until that mode runs and looks: a
// timer left in a mode that does not run stays alive.
class CLiveTimers
{
public:
  CLiveTimers() : m_wasCounting(GSDebugAllocationActive(YES)), m_before(GSDebugAllocationCount([NSTimer class])) {}
  ~CLiveTimers() { GSDebugAllocationActive(m_wasCounting); }
  CLiveTimers(const CLiveTimers&) = delete;
  CLiveTimers& operator=(const CLiveTimers&) = delete;

  int Count() const { return GSDebugAllocationCount([NSTimer class]) - m_before; }

  // The modes a GUI thread runs: the default one, a modal window's and a
  // menu's tracking.
  static constexpr int kModeCount = 3;
  static NSString* Mode(int index)
  {
    NSString* const modes[kModeCount] = {NSDefaultRunLoopMode, NSModalPanelRunLoopMode, NSEventTrackingRunLoopMode};
    return modes[index];
  }

  // A pass of the current run loop in each of those modes: each drops the
  // timers that ended and fires one that is due.
  static void RunEachMode()
  {
    for (int mode = 0; mode < kModeCount; ++mode)
      [[NSRunLoop currentRunLoop] runMode:Mode(mode) beforeDate:[NSDate date]];
  }

private:
  const BOOL m_wasCounting;
  const int m_before;
};

} // namespace Tessel::Platform::Cocoa::Testing
