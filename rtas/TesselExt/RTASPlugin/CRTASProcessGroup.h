#pragma once

#include <cstdint>

#include "audio/DSP/CProcessInfo.h"
#include "datamodel/Objects/CProductInfo.h"
#include "foundation/Core/CCharString.h"
#include "platform/HostLibrary/CEffectGroupMIDI.h"
#include "platform/HostLibrary/CEffectType.h"

namespace TesselExt::RTASPlugin {

// What the host learns of the plug-in before any instance exists: its maker,
// its names at three lengths, and one effect type with the filter's channel
// layout (plus, when asked for, a mono one) whose instances the creation
// callback makes.
class CRTASProcessGroup : public Tessel::Platform::HostLibrary::CEffectGroupMIDI
{
public:
  using TProcessCreator = Tessel::Platform::HostLibrary::TProcessCreator;

  static constexpr char kManufacturerNames[] = "Quorvane\nQRV";
  static constexpr int32_t kEffectCategory = 6;
  static constexpr int32_t kCapabilities[] = {8, 48, 55, 60};
  // The name lengths, longest first.
  static constexpr int kLongNameLength = 31;
  static constexpr int kShortNameLength = 16;
  static constexpr int kShortestNameLength = 8;

  // Copies the product info and the process info (the channel layout).
  CRTASProcessGroup(uint32_t pluginID, TProcessCreator creator,
                    const Tessel::DataModel::Objects::CProductInfo& productInfo,
                    const Tessel::Audio::DSP::IProcessInfo& processInfo, int32_t namesVersion);
  ~CRTASProcessGroup() override;

  // Whether CreateEffectTypes adds a mono type beside the filter's layout.
  void SetMonoVariant(bool monoVariant) { m_monoVariant = monoVariant; }
  bool HasMonoVariant() const { return m_monoVariant; }

  void CreateEffectTypes() override;

  // The product name at the three lengths, newline-separated, with the
  // channel-layout suffixes shortened to " S" and " M".
  Tessel::Core::CCharString BuildTypeNames() const;
  // name with the maker's prefix shortened to "QV", at most n characters.
  static Tessel::Core::CCharString BuildShortName(const char* name, int n);
  // The channel format code of a channel count; kChannelFormatNone outside
  // 1 to 8.
  static int32_t ChannelFormatOfCount(int channels);

  uint32_t GetPluginID() const { return m_pluginID; }
  const Tessel::DataModel::Objects::CProductInfo& GetProductInfo() const { return m_productInfo; }
  const Tessel::Audio::DSP::CProcessInfo& GetProcessInfo() const { return m_processInfo; }

private:
  void SetUpEffectType(Tessel::Platform::HostLibrary::CEffectType& type) const;

  TProcessCreator m_creator;
  uint32_t m_pluginID;
  Tessel::DataModel::Objects::CProductInfo m_productInfo;
  Tessel::Audio::DSP::CProcessInfo m_processInfo;
  bool m_monoVariant = false;
};

} // namespace TesselExt::RTASPlugin
