#pragma once

#include <cstddef>
#include <string>

namespace Tessel::Serialization {

// UTF-8 well-formedness (as the Unicode standard defines it: no overlong
// forms, no surrogates, nothing above U+10FFFF). Text documents are read back
// as UTF-8, and a stray lead byte there swallows the markup that follows it.
class CUtf8Text
{
public:
  // True when the bytes [text, text + length) are well-formed UTF-8.
  static bool IsWellFormed(const char* text, std::size_t length);

  // The text with every ill-formed sequence replaced by U+FFFD (one per
  // maximal ill-formed subpart); well-formed text comes back unchanged.
  static std::string Repair(const char* text);

private:
  // Length of the well-formed sequence at p (1 to 4), or 0 when it is
  // ill-formed; then invalidLength receives the length of its maximal
  // ill-formed subpart (at least 1).
  static std::size_t SequenceLength(const unsigned char* p, const unsigned char* end, std::size_t& invalidLength);
};

} // namespace Tessel::Serialization
