#pragma once

// Objective-C++ only: the road from the graphics layer's fonts to Cocoa's.
//
// Threads: GUI thread only.
#import <AppKit/AppKit.h>

#include "platform/gfx/Font.h"

namespace Tessel::GUI::OSXFonts {

// The Cocoa font of the font's family, size and bold and italic traits,
// found through the font manager; the system font of that size when Cocoa
// has no such face, and of the default size for a null font. Autoreleased:
// call it inside a pool. Nil only when Cocoa has no font at all; callers
// never pass that on to setFont:.
NSFont* ToNSFont(Platform::Gfx::FontRef font);

} // namespace Tessel::GUI::OSXFonts
