#include "foundation/Runtime/TObjectRegistration.h"
#include "tests/foundation/Runtime/ProbeObjects.h"

using Tessel::Runtime::TObjectRegistration;

namespace {

const TObjectRegistration<Probes::CProbe, Probes::IProbe> s_probe;
const TObjectRegistration<Probes::COtherProbe, Probes::IOtherProbe> s_otherProbe;
const TObjectRegistration<Probes::CSelfOnlyProbe> s_selfOnlyProbe;
// A second instance of a registration, as when a class's registration is
// instantiated in several files: it must not register again.
const TObjectRegistration<Probes::CProbe, Probes::IProbe> s_probeAgain;

} // namespace
