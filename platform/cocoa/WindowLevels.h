#pragma once

namespace Tessel::Platform::Cocoa {

// The window level for one of the original platform's level keys (13, the
// screen saver's, for topmost windows), in GNUstep's levels; an unknown key
// gives the normal level.
int CGWindowLevelForKey(int key);

} // namespace Tessel::Platform::Cocoa
