/*
 * Builds the plug-in's description for the host. The constructor hands over the maker and the
 * names, while CreateEffectTypes makes the effect types from the stored copies of the product and
 * process info. Every type goes through SetUpEffectType for the same names, category, capabilities
 * and creation callback, so two types differ only in their first constructor argument and their
 * channel formats.
 */
#include "rtas/TesselExt/RTASPlugin/CRTASProcessGroup.h"

#include "audio/Plugin/GetChannelCounts.h"
#include "foundation/CoreUtilities/ShortenName.h"
#include "platform/HostLibrary/CEffectTypeRTAS.h"
#include "platform/HostLibrary/ChannelFormats.h"
#include "platform/HostLibrary/FourCharCode.h"

namespace TesselExt::RTASPlugin {

namespace HostLibrary = Tessel::Platform::HostLibrary;
using Tessel::Core::CCharString;
using Tessel::CoreUtilities::ShortenName;

namespace {

constexpr uint32_t kManufacturerID = HostLibrary::FourCharCode("qrvn");

} // namespace

CRTASProcessGroup::CRTASProcessGroup(uint32_t pluginID, TProcessCreator creator,
                                     const Tessel::DataModel::Objects::CProductInfo& productInfo,
                                     const Tessel::Audio::DSP::IProcessInfo& processInfo, int32_t namesVersion)
  : m_creator(creator), m_pluginID(pluginID), m_productInfo(productInfo), m_processInfo(processInfo)
{
  SetManufacturer(kManufacturerNames, kManufacturerID);
  // BuildTypeNames reads m_productInfo, which the initializer list has filled by now.
  SetPluginNames(BuildTypeNames(), namesVersion);
}

CRTASProcessGroup::~CRTASProcessGroup() = default;

void CRTASProcessGroup::CreateEffectTypes()
{
  auto* type = new HostLibrary::CEffectTypeRTAS(0, m_pluginID, 0);
  SetUpEffectType(*type);
  int inputs = 0;
  int outputs = 0;
  Tessel::Audio::Plugin::GetChannelCounts(m_processInfo, inputs, outputs);
  type->SetChannelFormats(ChannelFormatOfCount(inputs), ChannelFormatOfCount(outputs));
  AddEffectType(type);

  // A filter with one input and one output gets no second type, as it would repeat the first one's
  // formats; one with 1 input and 2 outputs does get it.
  if (m_monoVariant && !(inputs == 1 && outputs == 1))
  {
    auto* mono = new HostLibrary::CEffectTypeRTAS(1, m_pluginID, 0);
    SetUpEffectType(*mono);
    mono->SetChannelFormats(HostLibrary::kChannelFormatMono, HostLibrary::kChannelFormatMono);
    AddEffectType(mono);
  }
}

CCharString CRTASProcessGroup::BuildTypeNames() const
{
  CCharString name(m_productInfo.GetName());
  // The forms with a leading space go first: "Comp (Stereo)" becomes "Comp S", where the unspaced
  // form would leave two spaces.
  name.Replace(" (Stereo)", " S");
  name.Replace(" (Mono)", " M");
  name.Replace("(Stereo)", " S");
  name.Replace("(Mono)", " M");
  CCharString names = ShortenName(name, kLongNameLength);
  names.Append("\n");
  names.AppendString(BuildShortName(m_productInfo.GetName(), kShortNameLength));
  names.Append("\n");
  names.AppendString(BuildShortName(m_productInfo.GetName(), kShortestNameLength));
  return names;
}

CCharString CRTASProcessGroup::BuildShortName(const char* name, int n)
{
  CCharString shortName(name);
  // Both replacements come before the cut, so the n characters are spent on the shortened text and
  // no word is split before Replace looks for it.
  shortName.Replace("Quorvane's", "QV");
  shortName.Replace("RTAS", "");
  return ShortenName(shortName, n);
}

int32_t CRTASProcessGroup::ChannelFormatOfCount(int channels)
{
  // Indexed by channels - 1, so the order matters: 6 channels give kFormats[5], the 5.1 code. The
  // bound below follows the table's size.
  static constexpr int32_t kFormats[] = {
    HostLibrary::kChannelFormatMono, HostLibrary::kChannelFormatStereo, HostLibrary::kChannelFormatLCR,
    HostLibrary::kChannelFormatQuad, HostLibrary::kChannelFormat5_0,    HostLibrary::kChannelFormat5_1,
    HostLibrary::kChannelFormat6_1,  HostLibrary::kChannelFormat7_1,
  };
  if (channels < 1 || channels > static_cast<int>(sizeof(kFormats) / sizeof(kFormats[0])))
    return HostLibrary::kChannelFormatNone;
  return kFormats[channels - 1];
}

void CRTASProcessGroup::SetUpEffectType(HostLibrary::CEffectType& type) const
{
  type.SetNames(BuildTypeNames());
  type.SetCategory(kEffectCategory);
  for (int32_t capability : kCapabilities)
    type.AddCapability(capability);
  type.AttachCreator(m_creator, 0);
}

} // namespace TesselExt::RTASPlugin
