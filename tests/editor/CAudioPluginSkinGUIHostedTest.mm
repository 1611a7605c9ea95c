#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "audio/DSP/CProcessInfo.h"
#include "audio/PluginsFilters/CStereoPhaser.h"
#include "datamodel/Objects/CProductInfo.h"
#include "platform/HostLibrary/FourCharCode.h"
#include "platform/HostLibrary/Host/CHostedProcess.h"
#include "platform/HostLibrary/Host/CPluginHost.h"
#include "platform/HostLibrary/SMIDIEvent.h"
#include "rtas/TesselExt/RTASPlugin/CRTASEffectProcess.h"
#include "rtas/TesselExt/RTASPlugin/CRTASProcessGroup.h"
#include "tests/editor/SettingsDialogFixture.h"
#include "tests/platform/cocoa/CXPointer.h"

namespace Tessel::Audio::Plugin::Testing {
namespace {

namespace HostLibrary = Platform::HostLibrary;
using TesselExt::RTASPlugin::CRTASEffectProcess;

// The editor inside the plug-in as it ships: an instance of the adaptor over
// the stereo phaser, started by the host library's host, whose core owns and
// connects the editor; the editor is open in the fixture's window.
class CHostedEditorTest : public CEditSettingsTest
{
protected:
  void TearDown() override
  {
    m_host.reset();
    CEditSettingsTest::TearDown();
  }

  CAudioPluginSkinGUI* StartInstance()
  {
    WriteSkin(ButtonSkin(), "default.xml");
    s_settings = m_settings.get();
    s_editor = nullptr;
    m_host = HostLibrary::CPluginHost::Create(&CreateGroup);
    m_instance = m_host != nullptr ? m_host->CreateInstance(0) : nullptr;
    if (m_instance == nullptr || !m_instance->SetSampleRate(44100) || !m_instance->ResetToDefaults() ||
        s_editor == nullptr)
      return nullptr;
    m_editor = s_editor;
    return s_editor->Open(HostView()) ? s_editor : nullptr;
  }

  CRTASEffectProcess& Process() { return dynamic_cast<CRTASEffectProcess&>(m_instance->GetProcess()); }

  // One block of silence with the events.
  bool Render(const std::vector<HostLibrary::SMIDIEvent>& events)
  {
    constexpr int kFrames = 64;
    std::vector<std::vector<float>> buffers(
      static_cast<std::size_t>(m_instance->GetInputChannelCount() + m_instance->GetOutputChannelCount()),
      std::vector<float>(kFrames));
    std::vector<float*> pointers;
    for (auto& buffer : buffers)
      pointers.push_back(buffer.data());
    return m_instance->Render(pointers.data(), pointers.data() + m_instance->GetInputChannelCount(), kFrames,
                              events.data(), static_cast<int32_t>(events.size()));
  }

  std::unique_ptr<HostLibrary::CPluginHost> m_host;
  HostLibrary::CHostedProcess* m_instance = nullptr;

private:
  static const DataModel::Objects::CProductInfo& Product()
  {
    static const DataModel::Objects::CProductInfo s_product("Quorvane's Stereo Phaser", "2.51", "", "");
    return s_product;
  }
  static HostLibrary::CProcess* CreateProcess()
  {
    DSP::IFilter* filter = new PluginsFilters::CStereoPhaser;
    filter->Initialize(44100.0, nullptr, true);
    s_editor = new CAudioPluginSkinGUI; // the instance owns it
    return new CRTASEffectProcess(filter, nullptr, 20.0, s_editor, &Product(), s_settings);
  }
  static HostLibrary::CProcessGroup* CreateGroup()
  {
    return new TesselExt::RTASPlugin::CRTASProcessGroup(HostLibrary::FourCharCode("7w23"), &CreateProcess, Product(),
                                                        DSP::CProcessInfo(2, 2), 1);
  }

  static inline IStaticSettings* s_settings = nullptr;
  static inline CAudioPluginSkinGUI* s_editor = nullptr;
};

TEST_F(CHostedEditorTest, AMappingMadeInThePresetDialogMovesItsParameterWhenTheControlChangeIsRendered)
{
  const Platform::Cocoa::Testing::CXDisplayLock display;
  CAudioPluginSkinGUI* editor = StartInstance();
  ASSERT_NE(editor, nullptr);
  constexpr int kRow = 4;
  constexpr int kController = 21;
  const std::vector<HostLibrary::SMIDIEvent> controlChange = {{0, 3, {0xB0, kController, 127}}};
  auto& parameter = Process().GetInputAdapters().GetAt(kRow);
  const float before = parameter.GetValue();
  const float max = Process().GetInternals().GetInputParamInfos().GetAt(kRow).GetMax();
  ASSERT_NE(before, max);
  ASSERT_TRUE(Render(controlChange));
  ASSERT_EQ(parameter.GetValue(), before) << "nothing listens to the controller yet";

  // The preset's own input settings, the row on the controller and enabled.
  Run([&] { editor->EditPresetSettings(); },
      {ClickBox(kMIDIInputPage, 0), TypeInto(kMIDIInputPage, ControllerField(kRow), std::to_string(kController)),
       ClickBox(kMIDIInputPage, EnableBox(kRow))},
      EEnd::kOk);
  const IMIDICCSetting& setting = Process().GetInternals().GetMIDIController().GetInputCCSettings().GetAt(kRow);
  EXPECT_EQ(setting.GetNumber(), kController);
  EXPECT_TRUE(setting.IsEnabled());
  ASSERT_TRUE(Render(controlChange));
  EXPECT_EQ(parameter.GetValue(), max);
}

} // namespace
} // namespace Tessel::Audio::Plugin::Testing
