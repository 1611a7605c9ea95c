/*
 * Describes one kind of effect and creates its instances through a plain function pointer. The
 * settings are stored as given, and channel counts are worked out from the format codes on each
 * request. A creator has to be attached before CreateProcess can return an instance.
 */
#include "platform/HostLibrary/CEffectType.h"

#include <algorithm>
#include <cstdio>

#include "platform/HostLibrary/ChannelFormats.h"

namespace Tessel::Platform::HostLibrary {

CEffectType::CEffectType(int32_t typeIndex, uint32_t pluginID, int32_t)
  : m_typeIndex(typeIndex), m_pluginID(pluginID), m_inputFormat(kChannelFormatNone),
    m_outputFormat(kChannelFormatNone)
{
}

CEffectType::~CEffectType() = default;

void CEffectType::SetNames(const char* names)
{
  // A std::string must not be assigned from a null pointer, so null becomes an empty text.
  m_names = names != nullptr ? names : "";
}

void CEffectType::SetCategory(int32_t category)
{
  m_category = category;
}

void CEffectType::AddCapability(int32_t selector)
{
  // A linear search over a vector drops duplicates while keeping the order in which selectors were
  // added.
  if (!HasCapability(selector))
    m_capabilities.push_back(selector);
}

void CEffectType::SetChannelFormats(int32_t inputFormat, int32_t outputFormat)
{
  m_inputFormat = inputFormat;
  m_outputFormat = outputFormat;
  // Setting the formats again does not list the capability twice, as AddCapability skips one it
  // already has.
  AddCapability(kChannelFormatsCapability);
}

void CEffectType::AttachCreator(TProcessCreator creator, int32_t)
{
  m_creator = creator;
}

bool CEffectType::HasCapability(int32_t selector) const
{
  return std::find(m_capabilities.begin(), m_capabilities.end(), selector) != m_capabilities.end();
}

int32_t CEffectType::GetInputChannelCount() const
{
  return ChannelCountOfFormat(m_inputFormat);
}

int32_t CEffectType::GetOutputChannelCount() const
{
  return ChannelCountOfFormat(m_outputFormat);
}

CProcess* CEffectType::CreateProcess() const
{
  if (m_creator == nullptr)
  {
    std::fprintf(stderr, "Host library: effect type %d has no creator\n", m_typeIndex);
    return nullptr;
  }
  CProcess* process = m_creator();
  if (process == nullptr)
    std::fprintf(stderr, "Host library: effect type %d created no process\n", m_typeIndex);
  return process;
}

} // namespace Tessel::Platform::HostLibrary
