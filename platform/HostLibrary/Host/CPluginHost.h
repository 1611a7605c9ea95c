#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/HostLibrary/PluginEntry.h"

namespace Tessel::Platform::HostLibrary {

class CEffectType;
class CHostedProcess;
class CPluginModule;
class CProcessGroup;

// The host side of the library: what a host program drives to load a
// plug-in and run its effect instances. It owns the module, the plug-in's
// process group and every instance, and destroys them in reverse order.
//
// The order of calls a host follows:
//   1. Load the module (Load) or take a plug-in linked into the program
//      (Create): this calls the module's C entry, which makes the process
//      group, then has the group register its effect types (Initialize).
//   2. Read the maker, the plug-in's names at the lengths the host shows, and
//      the effect types with their names, capabilities and channel formats.
//   3. CreateInstance for each insert: the type's creator makes the process,
//      which gets its host identifier and channel counts and then sets up its
//      controls (CEffectProcess::SetUpControls), MIDI included.
//   4. On the instance (CHostedProcess): SetSampleRate, then ResetToDefaults,
//      then read the controls (names at given lengths, values, texts).
//   5. Render block after block with the block's MIDI; in between, set
//      controls (automation playback) and take the instance's automation
//      posts, touches and releases and its MIDI output.
//   6. Store and restore state as chunks (GetChunk, SetChunk, CompareChunk);
//      open and close the view.
//   7. DestroyInstance, or destroy the host, which destroys everything.
class CPluginHost
{
public:
  // Opens the module at path; null (logged) when it cannot be opened, has no
  // entry, or its group fails.
  static std::unique_ptr<CPluginHost> Load(const std::string& path);
  // As Load, the reason not logged but told in problem, as a clause to
  // follow the module's name (see CPluginModule::Load).
  static std::unique_ptr<CPluginHost> Load(const std::string& path, std::string& problem);
  // A plug-in linked into the program: entry is its C entry point (or
  // CProcessGroup::CreateProcessGroup itself). Null (logged) as for Load.
  static std::unique_ptr<CPluginHost> Create(TCreateProcessGroupEntry entry);

  ~CPluginHost();
  CPluginHost(const CPluginHost&) = delete;
  CPluginHost& operator=(const CPluginHost&) = delete;

  // Whether this host offers MIDI to instances created from now on; true at
  // first.
  void SetMIDIAvailable(bool available) { m_midiAvailable = available; }

  const CProcessGroup& GetGroup() const { return *m_group; }
  // Names at the length of the host's buffer, terminating zero included: the
  // longest listed name that fits, else the shortest cut to fit. "" for a
  // length of 0 or less.
  std::string GetManufacturerName(int32_t length) const;
  uint32_t GetManufacturerID() const;
  std::string GetPluginName(int32_t length) const;
  int32_t GetEffectTypeCount() const;
  const CEffectType* GetEffectType(int32_t index) const;
  std::string GetEffectTypeName(int32_t index, int32_t length) const;

  // A new instance of the effect type at index, owned by the host; null
  // (logged) when the type does not exist or makes no effect process.
  CHostedProcess* CreateInstance(int32_t index);
  void DestroyInstance(CHostedProcess* instance);
  int32_t GetInstanceCount() const { return static_cast<int32_t>(m_instances.size()); }

private:
  // As the public Create, the reason told in problem.
  static std::unique_ptr<CPluginHost> Create(TCreateProcessGroupEntry entry, std::string& problem);

  explicit CPluginHost(std::unique_ptr<CProcessGroup> group);

  // Declared first so that it is destroyed last: the code of everything
  // below lives in it.
  std::unique_ptr<CPluginModule> m_module;
  std::unique_ptr<CProcessGroup> m_group;
  std::vector<std::unique_ptr<CHostedProcess>> m_instances;
  int32_t m_nextIdentifier = 1;
  bool m_midiAvailable = true;
};

} // namespace Tessel::Platform::HostLibrary
