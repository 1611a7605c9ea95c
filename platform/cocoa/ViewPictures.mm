#include "platform/cocoa/ViewPictures.h"

namespace Tessel::Platform::Cocoa {

NSBitmapImageRep* CopyViewPicture(NSView* view)
{
  [view display];
  [view lockFocus];
  NSBitmapImageRep* picture = [[NSBitmapImageRep alloc] initWithFocusedViewRect:[view bounds]];
  [view unlockFocus];
  return picture;
}

bool EncodePNG(NSBitmapImageRep* picture, std::vector<std::uint8_t>& bytes)
{
  NSData* data = [picture representationUsingType:NSPNGFileType properties:[NSDictionary dictionary]];
  if (data == nil)
    return false;
  const auto* start = static_cast<const std::uint8_t*>([data bytes]);
  bytes.assign(start, start + [data length]);
  return true;
}

bool WritePNG(NSBitmapImageRep* picture, const std::string& path)
{
  NSData* data = [picture representationUsingType:NSPNGFileType properties:[NSDictionary dictionary]];
  return data != nil && [data writeToFile:[NSString stringWithUTF8String:path.c_str()] atomically:NO];
}

std::uint32_t PixelAt(NSBitmapImageRep* picture, int x, int y)
{
  const unsigned char* row = [picture bitmapData] + y * [picture bytesPerRow];
  const unsigned char* p = row + x * ([picture bitsPerPixel] / 8);
  return (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
}

} // namespace Tessel::Platform::Cocoa
