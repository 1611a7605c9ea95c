#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Tessel::Platform::HostLibrary {

class CProcess;

// Makes one new instance; the caller owns it.
using TProcessCreator = CProcess* (*)();

// One kind of effect a process group offers the host: its names, channel
// layout, capabilities and the function that creates its instances. The
// group registers it in CProcessGroup::CreateEffectTypes and keeps it.
class CEffectType
{
public:
  // Channel formats being set adds this capability by itself.
  static constexpr int32_t kChannelFormatsCapability = 29;

  // reserved: pass 0.
  CEffectType(int32_t typeIndex, uint32_t pluginID, int32_t reserved);
  virtual ~CEffectType();
  CEffectType(const CEffectType&) = delete;
  CEffectType& operator=(const CEffectType&) = delete;

  // Newline-separated, longest first.
  void SetNames(const char* names);
  // A host-defined category code, kept for the host.
  void SetCategory(int32_t category);
  // A host-defined capability selector, kept for the host, in order; a
  // selector added twice is kept once.
  void AddCapability(int32_t selector);
  // Channel format codes (ChannelFormats.h); kChannelFormatNone leaves a
  // side unset: it has no channels.
  void SetChannelFormats(int32_t inputFormat, int32_t outputFormat);
  // reserved: pass 0.
  void AttachCreator(TProcessCreator creator, int32_t reserved);

  int32_t GetTypeIndex() const { return m_typeIndex; }
  uint32_t GetPluginID() const { return m_pluginID; }
  const std::string& GetNames() const { return m_names; }
  int32_t GetCategory() const { return m_category; }
  const std::vector<int32_t>& GetCapabilities() const { return m_capabilities; }
  bool HasCapability(int32_t selector) const;
  int32_t GetInputFormat() const { return m_inputFormat; }
  int32_t GetOutputFormat() const { return m_outputFormat; }
  int32_t GetInputChannelCount() const;
  int32_t GetOutputChannelCount() const;

  // A new instance from the attached creator; null (logged) when there is
  // none or it made none.
  virtual CProcess* CreateProcess() const;

private:
  int32_t m_typeIndex;
  uint32_t m_pluginID;
  std::string m_names;
  int32_t m_category = 0;
  std::vector<int32_t> m_capabilities;
  int32_t m_inputFormat;
  int32_t m_outputFormat;
  TProcessCreator m_creator = nullptr;
};

} // namespace Tessel::Platform::HostLibrary
