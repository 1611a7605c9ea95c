/*
 * Collects a plug-in's names and effect types and owns the types. Initialize calls the overridable
 * CreateEffectTypes, which fills the list through AddEffectType, and then fails if the list is
 * still empty.
 */
#include "platform/HostLibrary/CProcessGroup.h"

#include <cstdio>

#include "platform/HostLibrary/CEffectType.h"
#include "platform/HostLibrary/HostLibraryStatus.h"

namespace Tessel::Platform::HostLibrary {

CProcessGroup::CProcessGroup() = default;

CProcessGroup::~CProcessGroup() = default;

int32_t CProcessGroup::Initialize()
{
  if (!m_initialized)
  {
    // Set before the call, so later or nested calls skip CreateEffectTypes and only repeat the
    // check for an empty list.
    m_initialized = true;
    CreateEffectTypes();
  }
  if (m_types.empty())
  {
    std::fprintf(stderr, "Host library: the plug-in \"%s\" registers no effect type\n", m_pluginNames.c_str());
    return kErrNoEffectType;
  }
  return kNoError;
}

void CProcessGroup::CreateEffectTypes()
{
}

bool CProcessGroup::SupportsMIDI() const
{
  return false;
}

CEffectType* CProcessGroup::GetEffectType(int32_t index) const
{
  return index >= 0 && index < GetEffectTypeCount() ? m_types[static_cast<std::size_t>(index)].get() : nullptr;
}

void CProcessGroup::SetManufacturer(const char* names, uint32_t id)
{
  m_manufacturerNames = names != nullptr ? names : "";
  m_manufacturerID = id;
}

void CProcessGroup::SetPluginNames(const char* names, int32_t version)
{
  m_pluginNames = names != nullptr ? names : "";
  m_namesVersion = version;
}

int32_t CProcessGroup::AddEffectType(CEffectType* type)
{
  // Ownership is taken before the checks, so a type rejected for its index is deleted on return
  // and the caller must not use it again.
  std::unique_ptr<CEffectType> owned(type);
  if (type == nullptr)
    return kErrBadArgument;
  for (const auto& existing : m_types)
  {
    if (existing->GetTypeIndex() == type->GetTypeIndex())
    {
      std::fprintf(stderr, "Host library: effect type index %d added twice; the second one is ignored\n",
                   type->GetTypeIndex());
      return kErrAlreadyDefined;
    }
  }
  m_types.push_back(std::move(owned));
  return kNoError;
}

} // namespace Tessel::Platform::HostLibrary
