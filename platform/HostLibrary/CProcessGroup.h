#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Tessel::Platform::HostLibrary {

class CEffectType;

// What a plug-in module offers its host: the maker, the plug-in's names and
// its effect types. The module's C entry (PluginEntry.h) returns the
// plug-in's group, made by CreateProcessGroup; the host owns it from then on
// and calls Initialize once before anything else.
class CProcessGroup
{
public:
  // Defined by the plug-in, not by the library: its new group. One of the two
  // symbols a plug-in module exports (PluginModule.map), hence visible even
  // where the module's code is compiled hidden.
  [[gnu::visibility("default")]] static CProcessGroup* CreateProcessGroup();

  CProcessGroup();
  virtual ~CProcessGroup();
  CProcessGroup(const CProcessGroup&) = delete;
  CProcessGroup& operator=(const CProcessGroup&) = delete;

  // Runs CreateEffectTypes the first time. kErrNoEffectType (logged) when
  // the group has no effect type afterwards.
  virtual int32_t Initialize();
  // Registers the effect types with AddEffectType. Default: none.
  virtual void CreateEffectTypes();
  // Whether the group's processes may use MIDI. Default: false.
  virtual bool SupportsMIDI() const;

  const std::string& GetManufacturerNames() const { return m_manufacturerNames; }
  uint32_t GetManufacturerID() const { return m_manufacturerID; }
  const std::string& GetPluginNames() const { return m_pluginNames; }
  int32_t GetNamesVersion() const { return m_namesVersion; }
  int32_t GetEffectTypeCount() const { return static_cast<int32_t>(m_types.size()); }
  // In the order added; null outside.
  CEffectType* GetEffectType(int32_t index) const;

protected:
  // names: newline-separated, longest first.
  void SetManufacturer(const char* names, uint32_t id);
  void SetPluginNames(const char* names, int32_t version);
  // Keeps the type. A null type gives kErrBadArgument, a type index added
  // before kErrAlreadyDefined (logged; that type is deleted).
  int32_t AddEffectType(CEffectType* type);

private:
  std::string m_manufacturerNames;
  uint32_t m_manufacturerID = 0;
  std::string m_pluginNames;
  int32_t m_namesVersion = 0;
  std::vector<std::unique_ptr<CEffectType>> m_types;
  bool m_initialized = false;
};

} // namespace Tessel::Platform::HostLibrary
