#pragma once

#include <cstddef>

namespace Tessel::Platform::Gfx {

// Zero-filled memory for long-lived pixel buffers (decoded pictures), 64-byte
// aligned; null when memory runs out. Large buffers are carved from mappings
// of 2 MiB pages where the system offers them: first touching the pages of a
// decoded film strip is then one fault per 2 MiB instead of one per 4 KiB,
// which on a virtual machine costs more than decoding the pixels. The space
// of a freed buffer returns only with the rest of its mapping, so buffers
// made and freed over and over (back buffers) belong elsewhere. Any thread.
void* AllocatePixels(size_t bytes);
// The same for a picture whose parts are written as they are needed (a
// frame of a strip decoded for its first draw): large buffers get pages of
// their own, touched, and so paid for, only where written.
void* AllocatePixelsInParts(size_t bytes);
// Frees what AllocatePixels or AllocatePixelsInParts answered (null is
// ignored).
void FreePixels(void* pixels);

} // namespace Tessel::Platform::Gfx
