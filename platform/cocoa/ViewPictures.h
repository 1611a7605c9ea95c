#pragma once

// Objective-C++ only: pictures of what a view draws, as the GUI tests and
// the command-line host's snapshots take them.
#import <AppKit/AppKit.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Tessel::Platform::Cocoa {

// What the view, which is in a window, draws now (it is displayed first), as
// a bitmap the caller releases.
NSBitmapImageRep* CopyViewPicture(NSView* view);
// The picture as the bytes of a PNG file; false when it cannot be encoded.
bool EncodePNG(NSBitmapImageRep* picture, std::vector<std::uint8_t>& bytes);
// The picture as a PNG file written in place.
bool WritePNG(NSBitmapImageRep* picture, const std::string& path);
// The pixel at (x, y) from the picture's top-left corner as 0xRRGGBB.
std::uint32_t PixelAt(NSBitmapImageRep* picture, int x, int y);

} // namespace Tessel::Platform::Cocoa
