#include "Tessel/SkinEngine/CXercesPlatform.h"

#include <mutex>

#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLException.hpp>

namespace Tessel::SkinEngine {

namespace {

// Hands the library's set-up back when this code goes: at the end of the
// process, or when a plug-in module that carries it is unloaded, which
// would otherwise leave the library's tables behind at every unload. No
// parser runs by then.
struct CTermination
{
  ~CTermination() { xercesc::XMLPlatformUtils::Terminate(); }
};

} // namespace

bool CXercesPlatform::Initialize()
{
  static std::mutex s_lock;
  static bool s_initialized = false;
  const std::lock_guard<std::mutex> lock(s_lock);
  if (!s_initialized)
  {
    try
    {
      xercesc::XMLPlatformUtils::Initialize("en_US");
      static CTermination s_termination;
      s_initialized = true;
    }
    catch (const xercesc::XMLException&)
    {
    }
  }
  return s_initialized;
}

} // namespace Tessel::SkinEngine
