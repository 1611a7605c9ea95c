#pragma once

#include <cstdint>

namespace Tessel::Platform::HostLibrary {

// Writers of the host's fixed-size text buffers. A buffer of length bytes
// receives at most length - 1 bytes of text and a terminating zero; text that
// does not fit is cut at the last whole UTF-8 character. A null buffer or a
// length of 0 or less receives nothing at all. A null text writes "".

// Copies text, truncated to fit.
void CopyTextToBuffer(const char* text, char* buffer, int32_t length);

// names is a newline-separated list of the same name at several lengths
// ("Bypass\nByp"). Copies the longest entry that fits whole; when none does,
// the shortest one, truncated.
void CopyNameToBuffer(const char* names, char* buffer, int32_t length);

} // namespace Tessel::Platform::HostLibrary
