#pragma once

#include "foundation/Core/IDisconnect.h"

namespace Tessel::SkinEngine {

// One item of a skin collection, built by its collection's item factory.
// Disconnect lets go of what the item follows and withdraws what it
// registered outside itself; the item still exists until its factory
// destroys it.
class ISkinCollectionItem : public virtual Core::IDisconnect
{
public:
  ~ISkinCollectionItem() override = default;
};

} // namespace Tessel::SkinEngine
