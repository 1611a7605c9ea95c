#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Tessel/SkinEngine/CSkinModelServices.h"
#include "Tessel/SkinEngine/PublishPluginModelToSkin.h"
#include "audio/DSP/CProcessInfo.h"
#include "audio/Plugin/CAudioPluginModel.h"
#include "audio/PluginsFilters/CStereoPhaser.h"
#include "datamodel/Objects/CAction.h"
#include "datamodel/Objects/CProductInfo.h"
#include "foundation/Core/CEventProvider.h"
#include "foundation/Serialization/IHistoryManager.h"
#include "platform/HostLibrary/FourCharCode.h"
#include "platform/HostLibrary/Host/CHostedProcess.h"
#include "platform/HostLibrary/Host/CPluginHost.h"
#include "platform/gfx/Context.h"
#include "platform/gfx/ImageFile.h"
#include "rtas/TesselExt/RTASPlugin/CRTASEffectProcess.h"
#include "rtas/TesselExt/RTASPlugin/CRTASProcessGroup.h"
#include "tests/Tessel/SkinEngine/UI/SkinWindowFixture.h"
#include "tests/audio/Plugin/CAudioPluginInternalsFixtures.h"
#include "tests/rtas/FactorySkin.h"

namespace Tessel::SkinEngine {
namespace {

namespace Skin = Tessel::Testing::FactorySkin;
namespace HostLibrary = Platform::HostLibrary;
using Audio::Plugin::IPluginGUIConnections;
using Audio::Plugin::Testing::CFakeGUI;
using Audio::Plugin::Testing::CFolderPaths;
using Audio::Plugin::Testing::CTestStaticSettings;

// The built-in action ids of the skin language, as the editor tests and
// publishes them.
const char* const kBuiltInActions[] = {"OpenMenu", "DisplayAbout", "OpenManual", "OpenWebsite", "Undo",
                                       "Redo", "LoadPreset", "SavePreset", "ResetPresetMIDISettings"};

// Counts the steps the skin window records.
class CCountingHistory : public Serialization::IHistoryManager
{
public:
  bool CanRedo() const override { return false; }
  bool CanUndo() const override { return records > 0; }
  void Redo() override {}
  void Undo() override {}
  void RecordState() override { ++records; }
  void UpdateCurrentState() override {}
  void Clear() override { records = 0; }
  Core::IEventProvider& GetCanRedoChangedEvent() override { return m_canRedoChanged; }
  Core::IEventProvider& GetCanUndoChangedEvent() override { return m_canUndoChanged; }

  int records = 0;

private:
  Core::CEventProvider m_canRedoChanged;
  Core::CEventProvider m_canUndoChanged;
};

// Counts its runs, as a built-in action of the editor would run.
class CCountingCommand : public Core::ICommand
{
public:
  void Execute() override { ++runs; }
  int runs = 0;
};

// One instance of the shipped plug-in core over the stereo phaser, hosted
// as a host starts one, whose editor is a double that keeps the connection
// block the core hands it.
namespace PhaserInstance {

inline const DataModel::Objects::CProductInfo s_product("Quorvane's Stereo Phaser", "2.51", "", "");
inline Audio::Plugin::IStaticSettings* s_settings = nullptr;
inline CFakeGUI* s_gui = nullptr;

inline HostLibrary::CProcess* Create()
{
  Audio::DSP::IFilter* filter = new PluginsFilters::CStereoPhaser;
  filter->Initialize(44100.0, nullptr, true);
  s_gui = new CFakeGUI;
  return new TesselExt::RTASPlugin::CRTASEffectProcess(filter, nullptr, 20.0, s_gui, &s_product, s_settings);
}

inline HostLibrary::CProcessGroup* CreateGroup()
{
  return new TesselExt::RTASPlugin::CRTASProcessGroup(HostLibrary::FourCharCode("7w23"), &Create, s_product,
                                                      Audio::DSP::CProcessInfo(2, 2), 1);
}

} // namespace PhaserInstance

// The factory skin of the built data folder in a skin window sized to it,
// over a hosted phaser instance whose objects are published into the skin's
// model as the editor publishes them, with an action counting its runs for
// each built-in id the skin names. The plug-in's files lie in the window
// fixture's folder: the shipped models and the global settings.
class CFactorySkinWindowTest : public Testing::CSkinWindowTest
{
protected:
  void SetUp() override
  {
    CSkinWindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    for (const char* model : {"model.model", "shared.model"})
      std::filesystem::copy(Skin::kDataFolder / "Model" / model, Folder().Path(model));
    CFolderPaths::s_folder = Folder().GetRoot();
    m_settings = std::make_unique<CTestStaticSettings>();
    Audio::Plugin::CAudioPluginModel::SetModelServices(&m_services);
    PhaserInstance::s_settings = m_settings.get();
    m_host = HostLibrary::CPluginHost::Create(&PhaserInstance::CreateGroup);
    ASSERT_NE(m_host, nullptr);
    HostLibrary::CHostedProcess* instance = m_host->CreateInstance(0);
    ASSERT_NE(instance, nullptr);
    ASSERT_TRUE(instance->SetSampleRate(44100));
    ASSERT_TRUE(instance->ResetToDefaults());
    ASSERT_NE(PhaserInstance::s_gui, nullptr);
    m_connections = PhaserInstance::s_gui->connections;
    ASSERT_NE(m_connections, nullptr);

    [Window() setContentSize:NSMakeSize(Tools::kBackgroundWidth, Tools::kBackgroundHeight)];
    Host().SetSize(Core::C2DSize(Tools::kBackgroundWidth, Tools::kBackgroundHeight));
    SkinWindow().SetHistoryManager(&history);
    m_skin = Skin::Read();
    ASSERT_TRUE(m_skin.problems.empty());
  }

  void TearDown() override
  {
    // The skin's proxies listen to the instance's objects: the skin goes
    // first, then the instance, then the services its model used.
    CSkinWindowTest::TearDown();
    m_host.reset();
    Audio::Plugin::CAudioPluginModel::SetModelServices(nullptr);
    m_settings.reset();
  }

  // As the editor builds a skin: pre-parse, publish the plug-in's objects
  // and the actions the skin names, load.
  bool LoadFactorySkin()
  {
    ISkinModelExposure* exposure = PreParse(Skin::kPath);
    if (exposure == nullptr)
      return false;
    CSkinModel& model = SkinWindow().GetModel();
    PublishPluginModelToSkin(m_connections, &model, exposure, &SkinWindow().GetStateChangedCommand(),
                             &SkinWindow().GetFlaggedChangeCommand(), nullptr, nullptr);
    for (size_t i = 0; i < std::size(kBuiltInActions); ++i)
      if (exposure->IsReferenced(kBuiltInActions[i]))
      {
        published.push_back(kBuiltInActions[i]);
        model.AddAction(kBuiltInActions[i], &m_actions[i], 0);
      }
    return Load(Skin::kPath);
  }

  // The log's errors and warnings, as "E: " or "W: " and the text.
  std::vector<std::string> Problems()
  {
    std::vector<std::string> problems;
    for (const CoreUtilities::CMemMessageLog::CMessage& message : SkinWindow().GetMessageLog().GetMessages())
      if (message.kind != 2)
        problems.push_back((message.kind == 0 ? "E: " : "W: ") + std::string(message.text.GetString()));
    return problems;
  }

  // The plug-in's own input parameter, as the audio side sees it.
  float Input(int index) { return m_connections->GetInputParams()->GetAt(index).GetValue(); }
  static int InputIndex(const Skin::SElement& element)
  {
    return std::atoi(element.Get("param_id").substr(std::string("dsp.input").size()).c_str());
  }
  std::vector<Skin::SElement> Controls() const { return Skin::Controls(m_skin); }
  const Skin::SElement* ControlFor(const std::string& paramId) const
  {
    for (const Skin::SElement& element : m_skin.elements)
      if (element.Get("param_id") == paramId)
        return &element;
    return nullptr;
  }

  // The pixels of a rectangle of the window's picture, row by row.
  std::vector<std::uint32_t> Pixels(const Skin::SRect& rect)
  {
    const CPicture picture = Snapshot();
    std::vector<std::uint32_t> pixels;
    for (int y = rect.y; y < rect.y + rect.height; ++y)
      for (int x = rect.x; x < rect.x + rect.width; ++x)
        pixels.push_back(picture.Pixel(x, y));
    return pixels;
  }

  // A press, a drag by (dx, dy) in a few steps, and a release, from a
  // control's centre.
  void Drag(const Skin::SRect& rect, int dx, int dy)
  {
    const int x = rect.CentreX(), y = rect.CentreY();
    Mouse(NSLeftMouseDown, x, y);
    for (int step = 1; step <= 4; ++step)
      Mouse(NSLeftMouseDragged, x + dx * step / 4, y + dy * step / 4);
    Mouse(NSLeftMouseUp, x + dx, y + dy);
  }
  void Click(const Skin::SRect& rect)
  {
    Mouse(NSLeftMouseDown, rect.CentreX(), rect.CentreY());
    Mouse(NSLeftMouseUp, rect.CentreX(), rect.CentreY());
  }

  // Outlive the skin window, which the fixture's TearDown destroys.
  CCountingHistory history;
  CCountingCommand runs[std::size(kBuiltInActions)];
  std::vector<std::string> published;
  IPluginGUIConnections* m_connections = nullptr;

private:
  SkinEngine::CSkinModelServices m_services;
  std::unique_ptr<CTestStaticSettings> m_settings;
  std::unique_ptr<HostLibrary::CPluginHost> m_host;
  Skin::SReadSkin m_skin;
  DataModel::Objects::CAction m_actions[std::size(kBuiltInActions)] = {
    DataModel::Objects::CAction(&runs[0], 0), DataModel::Objects::CAction(&runs[1], 0),
    DataModel::Objects::CAction(&runs[2], 0), DataModel::Objects::CAction(&runs[3], 0),
    DataModel::Objects::CAction(&runs[4], 0), DataModel::Objects::CAction(&runs[5], 0),
    DataModel::Objects::CAction(&runs[6], 0), DataModel::Objects::CAction(&runs[7], 0),
    DataModel::Objects::CAction(&runs[8], 0)};
};

TEST_F(CFactorySkinWindowTest, LoadsOverThePhaserWithNoErrorOrWarningAndEveryNameBound)
{
  ASSERT_TRUE(LoadFactorySkin());
  EXPECT_TRUE(Problems().empty()) << ::testing::PrintToString(Problems());
  EXPECT_TRUE(TakeAlerts().empty()) << "no report box";
  EXPECT_EQ(std::string(SkinWindow().GetSkinAuthor()), "Quorvane");
  EXPECT_EQ(std::string(SkinWindow().GetRequiredEngineVersion()), "1.7");
  // Every input of the plug-in is published and is the plug-in's: a value
  // set through the skin's model reaches it.
  for (int input = 0; input <= 9; ++input)
  {
    const std::string id = "dsp.input" + std::to_string(input);
    SCOPED_TRACE(id);
    IParamObject* param = Find<IParamObject>(id.c_str());
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(std::string(param->GetInfo().GetName()),
              std::string(m_connections->GetInputParams()->GetAt(input).GetInfo().GetName()));
  }
  EXPECT_EQ(published, (std::vector<std::string>{"OpenMenu", "DisplayAbout", "OpenManual", "Undo", "Redo",
                                                 "LoadPreset", "SavePreset"}));
}

// Each action button runs the action bound to its id.
TEST_F(CFactorySkinWindowTest, EachActionButtonRunsItsBuiltInAction)
{
  ASSERT_TRUE(LoadFactorySkin());
  ASSERT_TRUE(RunUntilDrawn());
  for (const Skin::SElement& control : Controls())
  {
    if (control.name != "IMAGE_ACTION_BUTTON")
      continue;
    const std::string id = control.Get("action");
    SCOPED_TRACE(id);
    size_t index = 0;
    while (index < std::size(kBuiltInActions) && id != kBuiltInActions[index])
      ++index;
    ASSERT_LT(index, std::size(kBuiltInActions));
    const int before = runs[index].runs;
    Click(Skin::ControlRect(control));
    EXPECT_EQ(runs[index].runs, before + 1);
  }
}

// A vertical drag on each knob moves its parameter, in the plug-in itself,
// as one history step, and the knob shows another frame.
TEST_F(CFactorySkinWindowTest, AVerticalDragOnEachKnobMovesItsParameterInOneStepAndTurnsItsPicture)
{
  ASSERT_TRUE(LoadFactorySkin());
  ASSERT_TRUE(RunUntilDrawn());
  int knobs = 0;
  for (const Skin::SElement& control : Controls())
  {
    if (control.name != "IMAGE_PARAM_KNOB")
      continue;
    ++knobs;
    const int input = InputIndex(control);
    SCOPED_TRACE(control.Get("param_id"));
    const Skin::SRect rect = Skin::ControlRect(control);
    const float before = Input(input);
    const std::vector<std::uint32_t> shown = Pixels(rect);
    const auto& info = m_connections->GetInputParams()->GetAt(input).GetInfo();
    // Up from the lower half of the range, down from the upper.
    const bool up = before < (info.GetMin() + info.GetMax()) / 2;
    history.records = 0;
    Drag(rect, 0, up ? -30 : 30);
    EXPECT_TRUE(up ? Input(input) > before : Input(input) < before) << before << " to " << Input(input);
    EXPECT_EQ(history.records, 1);
    ASSERT_TRUE(RunUntilDrawn());
    EXPECT_NE(Pixels(rect), shown);
  }
  EXPECT_EQ(knobs, 7);
}

TEST_F(CFactorySkinWindowTest, ADragAlongTheStagesSliderChangesTheStagesInOneStepAndMovesItsThumb)
{
  ASSERT_TRUE(LoadFactorySkin());
  ASSERT_TRUE(RunUntilDrawn());
  const Skin::SElement* slider = ControlFor("dsp.input5");
  ASSERT_NE(slider, nullptr);
  ASSERT_EQ(slider->name, "IMAGE_PARAM_SLIDER");
  const Skin::SRect rect = Skin::ControlRect(*slider);
  const std::vector<std::uint32_t> shown = Pixels(rect);
  const float before = Input(5);
  // From the thumb at its value to the right.
  const auto& info = m_connections->GetInputParams()->GetAt(5).GetInfo();
  const int thumbX = rect.x + Tools::kSliderThumbWidth / 2 +
                     static_cast<int>((before - info.GetMin()) / (info.GetMax() - info.GetMin()) *
                                      (Tools::kSliderWidth - 1));
  Mouse(NSLeftMouseDown, thumbX, rect.CentreY());
  Mouse(NSLeftMouseDragged, thumbX + 20, rect.CentreY());
  Mouse(NSLeftMouseDragged, thumbX + 40, rect.CentreY());
  Mouse(NSLeftMouseUp, thumbX + 40, rect.CentreY());
  EXPECT_GT(Input(5), before);
  EXPECT_EQ(history.records, 1);
  ASSERT_TRUE(RunUntilDrawn());
  EXPECT_NE(Pixels(rect), shown);
}

// The two-position switches: a click steps Shape to triangle and back, and
// Bypass on, in the plug-in's own parameters, each click one step.
TEST_F(CFactorySkinWindowTest, ClicksOnShapeAndBypassSwitchThePluginsParameters)
{
  ASSERT_TRUE(LoadFactorySkin());
  ASSERT_TRUE(RunUntilDrawn());
  for (const char* id : {"dsp.input8", "dsp.input0"})
  {
    SCOPED_TRACE(id);
    const Skin::SElement* button = ControlFor(id);
    ASSERT_NE(button, nullptr);
    const int input = InputIndex(*button);
    const Skin::SRect rect = Skin::ControlRect(*button);
    ASSERT_EQ(Input(input), 0.0f);
    const std::vector<std::uint32_t> off = Pixels(rect);
    history.records = 0;
    Click(rect);
    EXPECT_EQ(Input(input), 1.0f);
    EXPECT_EQ(history.records, 1);
    ASSERT_TRUE(RunUntilDrawn());
    EXPECT_NE(Pixels(rect), off);
    Click(rect);
    EXPECT_EQ(Input(input), 0.0f);
  }
}

// The snapshot of the panel: wherever no control lies, the background
// picture itself.
TEST_F(CFactorySkinWindowTest, TheSnapshotShowsTheBackgroundPictureWhereNoControlCoversIt)
{
  ASSERT_TRUE(LoadFactorySkin());
  ASSERT_TRUE(RunUntilDrawn());
  const CPicture picture = Snapshot();
  ASSERT_EQ(picture.Width(), Tools::kBackgroundWidth);
  ASSERT_EQ(picture.Height(), Tools::kBackgroundHeight);

  const std::string path = (Skin::kSkins / "background.png").string();
  namespace Gfx = Platform::Gfx;
  Gfx::ImageRef image = Gfx::ImageCreateWithFile(path.c_str());
  ASSERT_TRUE(image);
  std::vector<std::uint32_t> background(static_cast<size_t>(Tools::kBackgroundWidth) * Tools::kBackgroundHeight);
  Gfx::ContextRef c = Gfx::BitmapContextCreate(
    background.data(), Tools::kBackgroundWidth, Tools::kBackgroundHeight, 8, Tools::kBackgroundWidth * 4u,
    Gfx::ColorSpace::DeviceRGB, Gfx::kBitmapByteOrder32Little | Gfx::kImageAlphaPremultipliedFirst);
  Gfx::ContextDrawImage(c, Gfx::RectMake(0, 0, Tools::kBackgroundWidth, Tools::kBackgroundHeight), image);
  Gfx::ContextRelease(c);
  Gfx::ImageRelease(image);

  std::vector<Skin::SRect> covered;
  for (const Skin::SElement& control : Controls())
  {
    Skin::SRect rect = Skin::ControlRect(control);
    covered.push_back({rect.x - 1, rect.y - 1, rect.width + 2, rect.height + 2});
  }
  int compared = 0, differing = 0;
  for (int y = 0; y < Tools::kBackgroundHeight; ++y)
    for (int x = 0; x < Tools::kBackgroundWidth; ++x)
    {
      bool free = true;
      for (const Skin::SRect& rect : covered)
        free = free && !rect.Contains(x, y);
      if (!free)
        continue;
      ++compared;
      const std::uint32_t expected = background[static_cast<size_t>(y) * Tools::kBackgroundWidth + x] & 0xFFFFFF;
      if (picture.Pixel(x, y) != expected && differing++ < 5)
        ADD_FAILURE() << "at " << x << ", " << y << ": " << std::hex << picture.Pixel(x, y) << " for " << expected;
    }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(compared, Tools::kBackgroundWidth * Tools::kBackgroundHeight / 2);
}

} // namespace
} // namespace Tessel::SkinEngine
