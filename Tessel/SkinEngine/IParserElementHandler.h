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
  virtual ~IParserElementHandler() = default;
};

} // namespace Tessel::SkinEngine
