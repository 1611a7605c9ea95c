#pragma once

// Objective-C++ only.
#import <AppKit/NSGraphicsContext.h>

#import <Foundation/NSAffineTransform.h>

struct _cairo;

namespace Tessel::Platform::Cocoa {

// The cairo context that GNUstep's cairo back end draws the graphics
// context's current state with, and the state's CTM (the focused view's
// space to the base space that the cairo context's own matrix starts
// from). Null where the context is nil or is none of that back end's (the
// art or xlib back ends, a PostScript or printing context): the caller then
// draws through AppKit. The answer is valid until the state changes
// (a save, restore or focus change).
//
// Read from the state's instance variables, whose names and types are
// checked once per class; no Objective-C exception can arise.
//
// Threads: GUI thread, while the context is current.
_cairo* BackEndCairo(NSGraphicsContext* context, NSAffineTransformStruct& ctm);

} // namespace Tessel::Platform::Cocoa
