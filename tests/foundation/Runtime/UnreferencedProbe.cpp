// Nothing refers to this file: its class is reached only by its GUID, through
// the registration that the file's static initialiser makes.
#include "foundation/Runtime/TObjectRegistration.h"
#include "tests/foundation/Runtime/ProbeObjects.h"

namespace {

class CUnreferencedProbe final : public virtual Probes::IProbe
{
public:
  static constexpr char kClassGUID[] = "{7C2E91B4-0D5F-4a36-8B1E-F4A06C39D287}";
  const char* GetName() const override { return "unreferenced"; }
};

const Tessel::Runtime::TObjectRegistration<CUnreferencedProbe, Probes::IProbe> s_registration;

} // namespace
