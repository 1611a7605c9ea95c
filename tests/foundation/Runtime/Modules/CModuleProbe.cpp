/*
 * Names CModuleProbe and registers it through a static object, which lives as long as the loaded
 * module.
 */
#include "tests/foundation/Runtime/Modules/CModuleProbe.h"

#include "foundation/Runtime/TObjectRegistration.h"

namespace Probes {

const char* CModuleProbe::GetName() const { return "module"; }

namespace {

const Tessel::Runtime::TObjectRegistration<CModuleProbe, IProbe> s_registration;

} // namespace

} // namespace Probes
