#pragma once

#include <string>

namespace Tessel::Serialization {

// Maps data-object keys to the names they are stored under in an XML
// document. Keys are free text ("0", "my key", ""), but a tag or attribute
// that is not a valid XML name makes the whole document unreadable. A key
// that is already a plain name is used unchanged (so documents stay as
// readable as their keys); any other key is escaped into a name of the form
// "_." followed by its bytes, letters, digits, "_" and "-" as they are and
// every other byte as "." and two upper-case hex digits ("0" -> "_.0",
// "my key" -> "_.my.20key", "" -> "_."). Plain names never begin with "_.",
// so the mapping is one-to-one and reversible.
class CXmlKeyEscaper
{
public:
  // The element tag or attribute name for a key.
  static std::string ToName(const char* key);

  // The attribute value that names a key (typed keys): any well-formed UTF-8
  // text is kept; other keys are escaped as above.
  static std::string ToValue(const char* key);

private:
  static bool IsPlainName(const std::string& key);
  static bool HasEscapePrefix(const std::string& key);
  static std::string Escape(const std::string& key);
};

} // namespace Tessel::Serialization
