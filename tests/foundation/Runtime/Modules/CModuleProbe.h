#pragma once

#include "tests/foundation/Runtime/ProbeObjects.h"

namespace Probes {

// The registrable class of a module that the registry tests load and unload;
// registered as itself and as IProbe while the module is loaded.
class CModuleProbe : public virtual IProbe
{
public:
  static constexpr char kClassGUID[] = "{4C2E8A15-9B3D-4f60-A7C1-E5D8302B96FA}";
  const char* GetName() const override;
};

} // namespace Probes
