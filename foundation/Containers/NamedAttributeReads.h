#pragma once

#include "foundation/Containers/IConstNamedAttributes.h"
#include "foundation/Core/CRGBColor.h"

// Typed reads of one attribute of a set. A missing attribute is never an
// error: each read gives its default. Numbers are read in the "C" locale,
// whatever locale the host process has set. Nothing is logged.
namespace Tessel::Containers {

// The value appended to baseFolder as a path component and normalised ('\'
// becomes '/', repeated '/' collapse, "." and ".." stay): a new[] text that
// the caller deletes with delete[], or null when the attribute is absent. A
// value starting with '/' is still taken inside baseFolder.
char* GetPathAttribute(const IConstNamedAttributes& attributes, const char* name, const char* baseFolder);

// Skins write colours as '#' and six hexadecimal digits (red, green, blue).
// A value holding a '#' anywhere is read as hexadecimal from its second
// character on (no digit gives black); any other value, or none, gives the
// default.
Core::CRGBColor GetColorAttribute(const IConstNamedAttributes& attributes, const char* name,
                                  const Core::CRGBColor& defaultColor);

// The decimal number the value starts with ("12px" gives 12, "0x10" gives 0),
// saturated to the int range; the default when the value is absent or starts
// with no number.
int GetIntAttribute(const IConstNamedAttributes& attributes, const char* name, int defaultValue);

// The number the value starts with ("1,5" gives 1); beyond the float range it
// becomes an infinity of its sign. The default when absent or no number.
float GetFloatAttribute(const IConstNamedAttributes& attributes, const char* name, float defaultValue);

// True when the attribute is present and its value is exactly text (case
// included); false when it is absent.
bool IsAttributeEqual(const IConstNamedAttributes& attributes, const char* name, const char* text);

} // namespace Tessel::Containers
