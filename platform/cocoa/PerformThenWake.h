#pragma once

#import <Foundation/Foundation.h>

namespace Tessel::Platform::Cocoa {

// Has target perform action with argument from the run loop, in the modal
// panel mode or the default mode (whichever loop runs next), then wakes the
// event loop: a modal loop that the action stops looks whether it was
// stopped only when an event comes, and a wake posted before the action ran
// would be taken before it. Target and argument are kept until then. The
// action runs once, also when it runs the other mode's loop itself.
//
// Threads: the GUI thread.
void PerformThenWake(id target, SEL action, id argument);

} // namespace Tessel::Platform::Cocoa
