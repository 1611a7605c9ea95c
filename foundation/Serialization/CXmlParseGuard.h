#pragma once

#include <cstddef>

namespace Tessel::Serialization {

// Keeps hostile text away from TinyXML's parser, which recurses once per
// element level (a few hundred kilobytes of "<a>" overflow the stack) and
// compares each attribute's name with every earlier one of its element (a
// megabyte of attributes in one element takes minutes). The check runs before
// the parse: it follows TinyXML's own reading of the markup (start and end
// tags, quoted attribute values, character references, comments, CDATA,
// declarations, other "<...>" nodes) without building anything, and bounds
// from above the element depth and the attribute comparisons the parse can
// reach. Where the text could be read in more than one way (ill-formed UTF-8,
// whose lead bytes let TinyXML swallow the markup after them, or a
// declaration with non-ASCII bytes) it stops trusting end tags and counts
// every later start tag as one level deeper and every later '=' as an
// attribute of one element.
class CXmlParseGuard
{
public:
  // The deepest element nesting a document may have (the root is at depth 1).
  static constexpr int kMaxDepth = 256;
  // Attribute name comparisons allowed in one parse (well under a second);
  // an element with n attributes costs n * (n - 1) / 2.
  static constexpr long long kMaxAttributePairs = 1LL << 24;

  struct SBounds
  {
    int depth = 0;
    long long attributePairs = 0;
  };

  // Null when TinyXML may parse the text (its first length bytes, or up to
  // its first NUL); otherwise the reason it may not.
  static const char* Check(const char* text, std::size_t length);

  // Upper bounds of what parsing the text reaches; the scan stops early, with
  // a bound above its cap, once a bound exceeds it.
  static SBounds Bounds(const char* text, std::size_t length, int depthCap, long long pairsCap);
};

} // namespace Tessel::Serialization
