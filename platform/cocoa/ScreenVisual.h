#pragma once

namespace Tessel::Platform::Cocoa {

// Has GNUstep's X back end draw its windows in the screen's own visual, and
// skip its start-up probe of window frames when no window manager runs.
// Called before the application (and so the back end) is made; does nothing
// when the back end was made already or is not the X one.
void UseScreenVisual();

} // namespace Tessel::Platform::Cocoa
