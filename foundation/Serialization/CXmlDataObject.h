#pragma once

#include "foundation/Serialization/CXmlBaseDataObject.h"
#include "foundation/Serialization/CXmlDocHolder.h"

#include <string>

namespace Tessel::Serialization {

// An XML document seen as a data object bound to its root element: the
// format of the plug-in state, preset files, the factory preset bank and the
// global settings file. A load replaces the whole document; after a failed
// load the object has no current element and every read and write fails
// until the next successful load. Not locked: one thread at a time.
class CXmlDataObject : private CXmlDocHolder, public CXmlBaseDataObject
{
public:
  CXmlDataObject(const char* rootName, int keyStyle);
  ~CXmlDataObject() override;

  // Whatever root the text has becomes the current element. False (logged)
  // for a missing or unreadable file, text that TinyXML reports as an error
  // (truncated, malformed), text that CXmlParseGuard keeps from TinyXML
  // (nesting too deep, too many attributes), or a document without an
  // element.
  bool LoadFromFile(const char* path);
  // As LoadFromFile, over the first length characters of text.
  bool LoadFromBuffer(const char* text, int length);

  // The whole document without indentation or line breaks, as a new[]
  // NUL-terminated text that the caller releases with delete[].
  bool ToString(char*& text) const;
  // The document indented, one element per line; false when the file cannot
  // be opened or fully written.
  bool SaveToFile(const char* path) const;

private:
  bool Load(std::string text, const char* origin);
};

} // namespace Tessel::Serialization
