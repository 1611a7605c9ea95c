/*
 * Turns a module path or a linked-in entry into a running host, then makes and destroys effect
 * instances in it. Both ways in meet in the private Create, which calls the entry and initialises
 * the group; the overloads with a problem string hand the reason back, the others print it to the
 * standard error. Names and effect types are then read from the group, while CreateInstance gives
 * out raw pointers that m_instances goes on owning, good until DestroyInstance or the host's
 * destructor.
 */
#include "platform/HostLibrary/Host/CPluginHost.h"

#include <algorithm>
#include <cstdio>

#include "platform/HostLibrary/CEffectProcess.h"
#include "platform/HostLibrary/CEffectType.h"
#include "platform/HostLibrary/CProcessGroup.h"
#include "platform/HostLibrary/Host/CHostedProcess.h"
#include "platform/HostLibrary/Host/CModuleStep.h"
#include "platform/HostLibrary/Host/CPluginModule.h"
#include "platform/HostLibrary/HostLibraryStatus.h"
#include "platform/HostLibrary/NameBuffers.h"

namespace Tessel::Platform::HostLibrary {

namespace {

std::string NameAtLength(const std::string& names, int32_t length)
{
  // A negative length, cast to an unsigned size, would ask for a huge buffer.
  if (length <= 0)
    return std::string();
  std::vector<char> buffer(static_cast<std::size_t>(length));
  CopyNameToBuffer(names.c_str(), buffer.data(), length);
  return std::string(buffer.data());
}

} // namespace

std::unique_ptr<CPluginHost> CPluginHost::Load(const std::string& path)
{
  std::string problem;
  std::unique_ptr<CPluginHost> host = Load(path, problem);
  if (host == nullptr)
    std::fprintf(stderr, "Host library: cannot load plug-in module \"%s\": %s\n", path.c_str(), problem.c_str());
  return host;
}

std::unique_ptr<CPluginHost> CPluginHost::Load(const std::string& path, std::string& problem)
{
  auto module = std::make_unique<CPluginModule>();
  if (!module->Load(path, problem))
    return nullptr;
  // The entry is the module's first code after its initialisers, and runs on
  // what they set up.
  std::unique_ptr<CPluginHost> host;
  {
    // The step spans the group's Initialize as well, since Create runs both. The block ends it
    // before a failed load closes the module on return; by then Create has already destroyed the
    // group, whose code is in that module.
    const CModuleStep step(CModuleStep::EKind::kCallingEntry, path);
    host = Create(module->GetEntry(), problem);
  }
  if (host != nullptr)
    host->m_module = std::move(module);
  return host;
}

std::unique_ptr<CPluginHost> CPluginHost::Create(TCreateProcessGroupEntry entry)
{
  std::string problem;
  std::unique_ptr<CPluginHost> host = Create(entry, problem);
  if (host == nullptr)
    std::fprintf(stderr, "Host library: %s\n", problem.c_str());
  return host;
}

std::unique_ptr<CPluginHost> CPluginHost::Create(TCreateProcessGroupEntry entry, std::string& problem)
{
  if (entry == nullptr)
  {
    problem = "no plug-in entry to call";
    return nullptr;
  }
  // Owned from here on, so a group whose Initialize fails is deleted on return.
  std::unique_ptr<CProcessGroup> group(entry());
  if (group == nullptr)
  {
    problem = "the plug-in's entry made no process group";
    return nullptr;
  }
  const int32_t status = group->Initialize();
  if (status != kNoError)
  {
    problem = "the plug-in's process group failed to initialise (status " + std::to_string(status) + ")";
    return nullptr;
  }
  return std::unique_ptr<CPluginHost>(new CPluginHost(std::move(group)));
}

CPluginHost::CPluginHost(std::unique_ptr<CProcessGroup> group) : m_group(std::move(group))
{
}

CPluginHost::~CPluginHost()
{
  // Newest first, one at a time: a vector destroying its own elements promises no order. The group
  // outlives the instances, and m_module goes after this body.
  while (!m_instances.empty())
    m_instances.pop_back();
  m_group.reset();
}

std::string CPluginHost::GetManufacturerName(int32_t length) const
{
  return NameAtLength(m_group->GetManufacturerNames(), length);
}

uint32_t CPluginHost::GetManufacturerID() const
{
  return m_group->GetManufacturerID();
}

std::string CPluginHost::GetPluginName(int32_t length) const
{
  return NameAtLength(m_group->GetPluginNames(), length);
}

int32_t CPluginHost::GetEffectTypeCount() const
{
  return m_group->GetEffectTypeCount();
}

const CEffectType* CPluginHost::GetEffectType(int32_t index) const
{
  return m_group->GetEffectType(index);
}

std::string CPluginHost::GetEffectTypeName(int32_t index, int32_t length) const
{
  const CEffectType* type = GetEffectType(index);
  return type != nullptr ? NameAtLength(type->GetNames(), length) : std::string();
}

CHostedProcess* CPluginHost::CreateInstance(int32_t index)
{
  const CEffectType* type = GetEffectType(index);
  if (type == nullptr)
  {
    std::fprintf(stderr, "Host library: no effect type %d to create\n", index);
    return nullptr;
  }
  // One side is enough: 0 inputs with 2 outputs passes, 0 with 0 is refused before a process is
  // made.
  if (type->GetInputChannelCount() == 0 && type->GetOutputChannelCount() == 0)
  {
    std::fprintf(stderr, "Host library: effect type %d has no channel format\n", index);
    return nullptr;
  }
  CProcess* process = type->CreateProcess();
  if (process == nullptr)
    return nullptr;
  auto* effect = dynamic_cast<CEffectProcess*>(process);
  if (effect == nullptr)
  {
    std::fprintf(stderr, "Host library: effect type %d made a process without controls\n", index);
    delete process;
    return nullptr;
  }
  // Identifiers are not reused: create two, destroy the second, and the next gets 3. MIDI needs
  // both the host's offer and the group's support, as they stand at this moment.
  m_instances.push_back(std::unique_ptr<CHostedProcess>(new CHostedProcess(
    effect, m_nextIdentifier++, *type, m_group->GetManufacturerID(), m_midiAvailable && m_group->SupportsMIDI())));
  // Stays valid as the vector grows, which moves the owning pointers and not the instances.
  return m_instances.back().get();
}

void CPluginHost::DestroyInstance(CHostedProcess* instance)
{
  // Compares addresses without following the pointer, so null or another host's instance is just
  // logged.
  const auto found = std::find_if(m_instances.begin(), m_instances.end(),
                                  [instance](const auto& owned) { return owned.get() == instance; });
  if (found == m_instances.end())
  {
    std::fprintf(stderr, "Host library: no such instance to destroy\n");
    return;
  }
  m_instances.erase(found);
}

} // namespace Tessel::Platform::HostLibrary
