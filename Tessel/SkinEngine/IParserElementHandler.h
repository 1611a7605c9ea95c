#pragma once

#include "foundation/Containers/CNamedAttributes.h"

namespace Tessel::SkinEngine {

// The element dispatch of a skin parser: what a template replay feeds its
// recorded elements into. A start may change the attributes it is given
// (definitions merge their defaults, variables are substituted).
class IParserElementHandler
{
public:
  virtual bool DispatchStartElement(const char* name, Containers::CNamedAttributes& attributes) = 0;
  virtual bool DispatchEndElement(const char* name) = 0;
  // Asked before an attribute is written for the receiver: by a replay, of
  // an element it is about to start or of a template instance's parameters
  // (false leaves that element out, its content and end with it, or that
  // instance), and by the receiver's own writes through CChargedAttributes
  // (a value its variables change, a definition's default). False when the
  // receiver takes no more. Every one by default.
  virtual bool TakeAttribute(const char*, const char*) { return true; }
  virtual ~IParserElementHandler() = default;
};

} // namespace Tessel::SkinEngine
