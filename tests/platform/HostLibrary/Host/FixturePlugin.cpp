#include "tests/platform/HostLibrary/Host/FixturePlugin.h"

// The fixture's own factory, as a plug-in defines it: the module's C entry
// calls it.
Tessel::Platform::HostLibrary::CProcessGroup* Tessel::Platform::HostLibrary::CProcessGroup::CreateProcessGroup()
{
  return Testing::CreateFixtureGroup();
}
