#pragma once

#include <set>
#include <unordered_set>

#include "Tessel/SkinEngine/ISkinModelExposure.h"
#include "foundation/Core/CCharString.h"
#include "foundation/CoreUtilities/CCharStringEquals.h"
#include "foundation/CoreUtilities/CCharStringHash.h"

namespace Tessel::SkinEngine {

// The exposure of a skin model: the exact names declared, in a hash set, and
// the patterns, in a set ordered by bytes. Both only grow. A pattern matches
// a whole name, '*' standing for any run of characters, possibly empty; "*"
// alone makes every name referenced. A null name counts as the empty one.
//
// Threads: used on its model's thread only.
class CSkinModelExposure : public virtual ISkinModelExposure
{
public:
  CSkinModelExposure();
  CSkinModelExposure(const CSkinModelExposure&) = delete;
  CSkinModelExposure& operator=(const CSkinModelExposure&) = delete;

  void DeclareReference(const char* name) override;
  int GetParamExposureFlags(const char* id) override;
  int GetObjectExposureFlags(const char* id) override;
  int GetCurveExposureFlags(const char* id) override;
  int GetSurfaceExposureFlags(const char* id) override;
  bool IsReferenced(const char* name) override;

private:
  // Whether id followed by the suffix is referenced.
  bool IsReferenced(const char* id, const char* suffix);

  std::unordered_set<Core::CCharString, CoreUtilities::CCharStringHash, CoreUtilities::CCharStringEquals> m_names;
  std::set<Core::CCharString> m_patterns;
};

} // namespace Tessel::SkinEngine
