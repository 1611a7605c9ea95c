#pragma once

namespace Tessel::Serialization {

// Standard base64 (RFC 4648, "=" padding, no line breaks) for raw bytes in
// text documents.

// Returns a new[] NUL-terminated text (empty for size 0); null when data is
// null with a non-zero size or the size is negative.
char* EncodeBase64(const unsigned char* data, int size);

// Returns a new[] block with the decoded bytes and stores their count in
// size; for an empty text, a block of 0 bytes and size 0. Returns null and
// leaves size untouched for a null text, a length that is not a multiple of
// 4, a character outside the alphabet, or a pad that does not end its group
// of 4. Each group may end in padding, not only the last.
unsigned char* DecodeBase64(const char* text, int& size);

} // namespace Tessel::Serialization
