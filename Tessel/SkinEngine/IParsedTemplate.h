#pragma once

#include "foundation/Containers/IConstNamedAttributes.h"
#include "Tessel/SkinEngine/IParsedTemplateInstance.h"

namespace Tessel::SkinEngine {

class IParserElementHandler;

// A recorded template as its users see it.
class IParsedTemplate
{
public:
  // Replays the template into the receiver, with $name$ references in
  // attribute values replaced by the parameters or, failing those, the
  // template's defaults. Null when the replay finished; otherwise the replay
  // paused at the inner-content marker, which the caller owns.
  virtual IParsedTemplateInstance* Instantiate(const Containers::IConstNamedAttributes& parameters,
                                               IParserElementHandler& receiver) = 0;
  // How many replays of this template are running at this moment, nested in
  // one another (a paused replay counts again while it is continued).
  virtual int GetInstantiationDepth() const = 0;
  virtual ~IParsedTemplate() = default;
};

} // namespace Tessel::SkinEngine
