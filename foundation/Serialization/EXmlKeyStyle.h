#pragma once

namespace Tessel::Serialization {

// How an XML data object stores a value under key K; a nested object always
// has the style of its parent.
enum EXmlKeyStyle
{
  // A child element K holding the value as its text; an object is a child
  // element K. Every document the system writes uses this style.
  kTagKeys = 0,
  // A child element named by the kind ("BOOL", "INTEGER", "FLOAT", "DOUBLE",
  // "STRING", "DATA", "OBJECT") with attribute "name" = K.
  kTypedKeys = 1,
  // An attribute K of the element; an object is a child element K.
  kAttributeKeys = 2
};

} // namespace Tessel::Serialization
