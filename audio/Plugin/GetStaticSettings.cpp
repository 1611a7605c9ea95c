/*
 * Keeps one settings object in a function-local static shared pointer, lent as a reference or
 * shared as a counted owner.
 */
#include "audio/Plugin/GetStaticSettings.h"

#include "audio/Plugin/CAudioPluginDllFilePaths.h"
#include "audio/Plugin/TAudioPluginConfig.h"

namespace Tessel::Audio::Plugin {

namespace {

// The process's own claim, given up at exit.
const std::shared_ptr<IStaticSettings>& GetProcessClaim()
{
  // Concurrent first calls wait here until one thread has built the object.
  static const std::shared_ptr<IStaticSettings> claim =
    std::make_shared<TAudioPluginConfig<CAudioPluginDllFilePaths>>();
  return claim;
}

} // namespace

IStaticSettings& GetStaticSettings()
{
  // The reference adds no owner, so it does not prolong the object's life.
  return *GetProcessClaim();
}

std::shared_ptr<IStaticSettings> ClaimStaticSettings()
{
  return GetProcessClaim();
}

} // namespace Tessel::Audio::Plugin
