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
  // Whether the document's root element is the one an object made with
  // rootName writes: a reader refuses another kind of document before it
  // reads anything from it. False without a document (after a failed load).
  bool HasRootName(const char* rootName) const;

  // The document indented, one element per line. Written to a file without
  // a name in the target's folder (System::UnnamedFile; a hidden one where
  // the file system cannot hold that), flushed to the disk and put in place
  // of the target, so that the target is the old file or the new one, never
  // a part of either; a failed save (logged, false), or one its process
  // does not survive, leaves the old file as it was and nothing beside it. A symbolic link is followed: the file it names is replaced and the
  // link stays; the replaced file's permissions are kept. Refused: a target
  // that is not a regular file (a device, a pipe, a folder) or that the user
  // may not write.
  bool SaveToFile(const char* path) const;

private:
  bool Load(std::string text, const char* origin);
};

} // namespace Tessel::Serialization
