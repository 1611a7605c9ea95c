/*
 * Records which names a skin refers to and answers, as bit flags, which parts of an object need
 * exposing. Declarations are sorted into exact names and patterns, and each flag query builds a
 * name from id and suffix and tests it against both. An answer reflects only what was declared
 * before the query, so declarations must come first.
 */
#include "Tessel/SkinEngine/CSkinModelExposure.h"

namespace Tessel::SkinEngine {

namespace {

const char* TextOf(const char* name)
{
  return name != nullptr ? name : "";
}

} // namespace

CSkinModelExposure::CSkinModelExposure()
{
  m_names.reserve(100);
}

void CSkinModelExposure::DeclareReference(const char* name)
{
  if (Core::CCharString::HasWildcard(TextOf(name)))
    m_patterns.emplace(TextOf(name));
  else
    m_names.emplace(TextOf(name));
}

bool CSkinModelExposure::IsReferenced(const char* name)
{
  const char* text = TextOf(name);
  // The hash lookup settles exact names first; only a miss pays for the walk through the patterns.
  if (m_names.find(Core::CCharString(text)) != m_names.end())
    return true;
  for (const Core::CCharString& pattern : m_patterns)
    if (Core::CCharString::MatchWildcard(text, pattern, true, 0))
      return true;
  return false;
}

bool CSkinModelExposure::IsReferenced(const char* id, const char* suffix)
{
  Core::CCharString name(TextOf(id));
  name.Append(suffix);
  // Through the virtual operation, as every query does.
  return static_cast<ISkinModelExposure*>(this)->IsReferenced(name.GetString());
}

int CSkinModelExposure::GetParamExposureFlags(const char* id)
{
  // One bit per name: declaring "gain" and "gain.max" gives 1 + 0x10 = 17, while the pattern
  // "gain*" matches all five names and gives 31.
  int flags = 0;
  if (IsReferenced(id, ""))
    flags |= 1;
  if (IsReferenced(id, ".info"))
    flags |= 2;
  if (IsReferenced(id, ".default"))
    flags |= 4;
  if (IsReferenced(id, ".min"))
    flags |= 8;
  if (IsReferenced(id, ".max"))
    flags |= 0x10;
  return flags;
}

int CSkinModelExposure::GetObjectExposureFlags(const char* id)
{
  return IsReferenced(id, "") ? 1 : 0;
}

int CSkinModelExposure::GetCurveExposureFlags(const char* id)
{
  int flags = GetObjectExposureFlags(id);
  // Either axis sets the same bit, so the caller cannot tell from the flags which one was
  // referenced.
  if (IsReferenced(id, ".x_info") || IsReferenced(id, ".y_info"))
    flags |= 2;
  return flags;
}

int CSkinModelExposure::GetSurfaceExposureFlags(const char* id)
{
  int flags = GetObjectExposureFlags(id);
  if (IsReferenced(id, ".x_info") || IsReferenced(id, ".y_info") || IsReferenced(id, ".z_info"))
    flags |= 2;
  return flags;
}

} // namespace Tessel::SkinEngine
