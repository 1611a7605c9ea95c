#pragma once

namespace Tessel::Platform::Gfx {

// Font files of an application: registered with fontconfig for this process,
// so that fonts made afterwards find their families.
//
// Threads: any; the registration holds the layer's text lock.

// True when the file holds a font that is now registered: at once, or by an
// earlier call for the same file (a file is registered once). False, logged,
// for a null path, a missing file or one that is not a font. Fontconfig
// cannot withdraw an application font, so a file stays registered until
// exit.
bool FontRegisterFile(const char* path);

} // namespace Tessel::Platform::Gfx
