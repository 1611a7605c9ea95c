// A host that keeps its plug-in in a static made before the first instance
// and leaves main with an instance alive: the module's own statics are
// destroyed before the host, whose destructor then destroys the instance.
// Nothing the instance uses on its way out may be gone by then; under the
// address sanitizer any use of freed memory fails the run.

#include <cstdio>
#include <memory>

#include "platform/HostLibrary/Host/CPluginHost.h"

using Tessel::Platform::HostLibrary::CPluginHost;

namespace {

// Built before main, so destroyed after everything the module builds.
std::unique_ptr<CPluginHost> s_host;

} // namespace

int main()
{
  s_host = CPluginHost::Load(TESSEL_PLUGIN_MODULE_PATH);
  if (s_host == nullptr || s_host->CreateInstance(0) == nullptr)
  {
    std::fprintf(stderr, "exit order host: no instance of %s\n", TESSEL_PLUGIN_MODULE_PATH);
    return 1;
  }
  return 0;
}
