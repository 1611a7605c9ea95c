#include "Tessel/SkinEngine/CXercesPlatform.h"

#include <mutex>

#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLException.hpp>

namespace Tessel::SkinEngine {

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
      s_initialized = true;
    }
    catch (const xercesc::XMLException&)
    {
    }
  }
  return s_initialized;
}

} // namespace Tessel::SkinEngine
