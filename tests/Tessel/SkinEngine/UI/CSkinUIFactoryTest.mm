#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Tessel/SkinEngine/CSkinParser.h"
#include "Tessel/SkinEngine/FindObjectById.h"
#include "Tessel/SkinEngine/ISkinModelExposure.h"
#include "Tessel/SkinEngine/UI/BindElementHandlers.h"
#include "Tessel/SkinEngine/UI/CGUISkinData.h"
#include "Tessel/SkinEngine/UI/CSkinUIElementsHandlerState.h"
#include "Tessel/SkinEngine/UI/CSkinUIFactory.h"
#include "datamodel/Objects/CAction.h"
#include "datamodel/Objects/CCaptureCurve.h"
#include "datamodel/Objects/CCaptureParam.h"
#include "datamodel/Objects/CCaptureString.h"
#include "datamodel/Objects/CCaptureSurface.h"
#include "foundation/CoreUtilities/CMemMessageLog.h"
#include "graphics/CColorDrawer.h"
#include "graphics/CImageGraphics.h"
#include "gui/GUI/CResourcesManager.h"
#include "gui/Layout/IGroupLayoutCell.h"
#include "tests/Tessel/SkinEngine/SkinParserFixtures.h"
#include "tests/Tessel/SkinEngine/UI/CRecordingSkinWindow.h"
#include "tests/graphics/TestPictures.h"
#include "tests/gui/cocoa/CNativeControlTest.h"
#include "tests/support/CFunctionCommand.h"
#include "tests/support/CHandTimerProvider.h"
#include "tests/support/CQueuedInvoker.h"

namespace Tessel::SkinEngine {
namespace {

using Testing::CRecordingSkinWindow;
using Testing::Messages;
using CWidgetPair = CSkinUIElementsHandler::CWidgetPair;

constexpr std::uint32_t kPictureColor = 0x20A040;

int Count(const std::vector<std::string>& messages, const std::string& message)
{
  return int(std::count(messages.begin(), messages.end(), message));
}

int IndexOf(const std::vector<std::string>& messages, const std::string& message)
{
  const auto found = std::find(messages.begin(), messages.end(), message);
  return found != messages.end() ? int(found - messages.begin()) : -1;
}

// Every identifier attribute of the skin language.
const std::vector<std::string> kIdAttributes = {
  "string_id",       "param_id",          "param_info_id",     "curve_id",          "surface_id",
  "action_id",       "action",            "x_param_id",        "y_param_id",        "z_param_id",
  "x_zoom_param_id", "y_zoom_param_id",   "x_offset_param_id", "y_offset_param_id", "x_param_info_id",
  "y_param_info_id", "z_param_info_id",   "x_curve_id",        "y_curve_id",
};

// What the handler had in place when a PROBE element inside SKIN started.
struct SProbe
{
  bool seen = false;
  CWidgetPair parent{nullptr, nullptr};
  Layout::IGroupLayoutCell* container = nullptr;
  Layout::CTableLayoutCell* table = nullptr;
  GUI::OpenGL::I3DObject* parent3D = nullptr;
  bool lightMode = false;
  Core::CRGBColor textColor;
  // Of the root cell, the handler's saved container.
  bool layoutEnabled = true;
};

// A skin window of 300 x 200 in a real toolkit window, with its skin data
// and a factory over it; skin files in a folder of their own, with a 40 x 30
// picture "bg.png" of one colour.
class CSkinUIFactoryTest : public GUI::Testing::CNativeControlTest
{
protected:
  static constexpr int kWindowWidth = 300;
  static constexpr int kWindowHeight = 200;

  void SetUp() override
  {
    CNativeControlTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    window = std::make_unique<CRecordingSkinWindow>(skin);
    window->SetSize(Core::C2DSize(kWindowWidth, kWindowHeight));
    ASSERT_TRUE(window->CreateInWidget(Host()));
    factory = std::make_unique<CSkinUIFactory>(&log, &parser, *window, &GUI::CResourcesManager::GetInstance());
    ASSERT_TRUE(Tessel::Testing::WritePicture(folder.Path("bg.png"), 40, 30,
                                              [](int, int) { return 0xFF000000u | kPictureColor; }));
  }

  void TearDown() override
  {
    factory.reset();
    skin.Clear();
    window.reset();
    CNativeControlTest::TearDown();
  }

  std::string Write(const std::string& text) { return folder.Write("skin.xml", text); }
  bool Parse(const std::string& text) { return factory->Parse(Write(text).c_str()); }

  // Both passes as Parse runs them, with PROBE handled in the build pass.
  bool ParseProbing(const std::string& text)
  {
    const std::string path = Write(text);
    if (!factory->PreParse(path.c_str()))
      return false;
    preParseMessages = log.GetMessages().size();
    parser.ResetElementHandlers();
    parser.SetRootElementName(CSkinUIFactory::kRootElement);
    factory->RegisterElementHandlers();
    BindElementOpenHandler(parser, "PROBE", this, &CSkinUIFactoryTest::OpenProbe);
    return parser.Parse(path.c_str());
  }

  bool OpenProbe(const Containers::IConstNamedAttributes&)
  {
    CSkinUIElementsHandler& handler = factory->GetHandler();
    probe.seen = true;
    probe.parent = handler.GetCurrentParent();
    probe.container = handler.GetCurrentContainer();
    probe.table = handler.GetCurrentTable();
    probe.parent3D = handler.GetCurrent3DParent();
    probe.lightMode = handler.IsLightMode();
    probe.textColor = handler.GetCurrentTextColor();
    probe.layoutEnabled = handler.GetState().container->IsLayoutEnabled();
    probes.push_back(probe);
    return true;
  }

  void Refer(const char* name) { skin.GetModel().GetExposure().DeclareReference(name); }
  IParamObject* Param(const char* name) { return FindObjectById<IParamObject>(skin.GetModel().GetObjects(), name, false); }
  IConstParamObject* ConstParam(const char* name)
  {
    return FindObjectById<IConstParamObject>(skin.GetModel().GetObjects(), name, false);
  }

  // The window's pixel at (x, y) from its top-left corner, as 0xRRGGBB.
  std::uint32_t WindowPixel(int x, int y)
  {
    NSBitmapImageRep* picture = Picture(ViewOf(*window));
    const std::uint32_t pixel = Pixel(picture, x, y);
    [picture release];
    return pixel;
  }

  // Ready for the next skin in the same test.
  void Unload()
  {
    factory->Reset();
    skin.Clear();
    log.Clear();
    window->calls.clear();
    window->background.reset();
    window->SetSize(Core::C2DSize(kWindowWidth, kWindowHeight));
    probe = SProbe();
    probes.clear();
  }

  CoreUtilities::CMemMessageLog log;
  Tessel::Testing::CHandTimerProvider timers;
  Tessel::Testing::CQueuedInvoker invoker;
  Testing::CSkinFolder folder;
  CGUISkinData skin{&timers, &invoker, &log};
  CSkinParser parser{&log};
  std::unique_ptr<CRecordingSkinWindow> window;
  std::unique_ptr<CSkinUIFactory> factory;
  SProbe probe;
  // Every probe of the last parse, in order.
  std::vector<SProbe> probes;
  // The messages the last ParseProbing's pre-parse left in the log.
  size_t preParseMessages = 0;
};

TEST_F(CSkinUIFactoryTest, BothPassesReadTheFileOnceEachWithTheirOwnElementsOnly)
{
  const std::string text = R"(<SKIN><TEXT string_id="s"/><COLUMN/><FOO/><STRING id="s"/></SKIN>)";
  for (const bool preParseFirst : {false, true})
  {
    SCOPED_TRACE(preParseFirst ? "PreParse, then Parse" : "Parse alone");
    if (preParseFirst)
    {
      ASSERT_TRUE(factory->PreParse(Write(text).c_str()));
      EXPECT_TRUE(window->calls.empty());
    }
    ASSERT_TRUE(Parse(text));
    const std::vector<std::string> messages = Messages(log);
    EXPECT_EQ(Count(messages, "I: Pre-Parsing the model..."), 1);
    EXPECT_EQ(Count(messages, "I: Parsing the skin..."), 1);
    EXPECT_LT(IndexOf(messages, "I: Pre-Parsing the model..."), IndexOf(messages, "I: Parsing the skin..."));
    // An element no pass knows is met once per reading of the file; the
    // others only in the pass that does not handle them.
    EXPECT_EQ(Count(messages, "I: Skipping 'FOO': unknown tag"), 2);
    EXPECT_EQ(IndexOf(messages, "I: Skipping 'SKIN': unknown tag"), IndexOf(messages, "I: Pre-Parsing the model...") + 1);
    EXPECT_LT(IndexOf(messages, "I: Skipping 'COLUMN': unknown tag"), IndexOf(messages, "I: Parsing the skin..."));
    // TEXT is handled by both: declared, then built.
    EXPECT_EQ(Count(messages, "I: Skipping 'TEXT': unknown tag"), 0);
    EXPECT_EQ(Count(messages, "I: Skipping 'COLUMN': unknown tag"), 1);
    EXPECT_TRUE(skin.GetModel().GetExposure().IsReferenced("s"));
    EXPECT_FALSE(window->calls.empty());
    Unload();
  }
}

TEST_F(CSkinUIFactoryTest, AFailedPreParseIsRunAgainByParseWhichThenEndsWithTheFatalError)
{
  const std::string path = Write("<MODEL><FOO/></MODEL>");
  EXPECT_FALSE(factory->PreParse(path.c_str()));
  EXPECT_FALSE(factory->Parse(path.c_str()));
  std::vector<std::string> messages = Messages(log);
  EXPECT_EQ(Count(messages, "I: Pre-Parsing the model..."), 2);
  EXPECT_EQ(Count(messages, "I: Parsing the skin..."), 0);
  EXPECT_EQ(messages.back(), "E: Fatal error: skin parsing failed");
  EXPECT_TRUE(window->calls.empty());

  // Nothing of the failure stays pending: the next parse starts over.
  log.Clear();
  EXPECT_TRUE(Parse("<SKIN/>"));
  messages = Messages(log);
  EXPECT_EQ(Count(messages, "I: Pre-Parsing the model..."), 1);
  EXPECT_EQ(Count(messages, "E: Fatal error: skin parsing failed"), 0);
}

TEST_F(CSkinUIFactoryTest, AModelObjectDeclaredAfterTheWidgetThatNamesItIsBoundAtTheEnd)
{
  ASSERT_TRUE(Parse(R"(<SKIN><PARAM_TOOLTIP param_id="gain"/><PARAM id="gain" min="0" max="10"/></SKIN>)"))
    << ::testing::PrintToString(Messages(log));
  EXPECT_NE(Param("gain"), nullptr);
  const std::vector<std::string> messages = Messages(log);
  EXPECT_LT(IndexOf(messages, "I: Linking objects..."), IndexOf(messages, "I: Building widgets..."));
}

TEST_F(CSkinUIFactoryTest, AnIdentifierThatNamesNoObjectFailsTheParseWithTheLookupMessage)
{
  EXPECT_FALSE(Parse(R"(<SKIN><PARAM_TOOLTIP param_id="nothing"/></SKIN>)"));
  const std::vector<std::string> messages = Messages(log);
  EXPECT_EQ(Count(messages, "E: nothing: Unknown identifier (object does not exist)."), 1);
  EXPECT_EQ(messages.back(), "E: Fatal error: skin parsing failed");
  // The widgets were built all the same.
  EXPECT_NE(IndexOf(messages, "I: Building widgets..."), -1);
}

TEST_F(CSkinUIFactoryTest, TheWindowLearnsWhatTheSkinSaysOfItself)
{
  const std::vector<std::string> plain = {"show info 0",  "show warnings 1",      "name (none)",
                                          "author (none)", "comment (none)",      "engine version 1.7",
                                          "required version (none)"};
  const struct
  {
    const char* attributes;
    std::vector<std::string> calls;
  } rows[] = {
    {"", plain},
    {R"(show_info="true" show_warnings="false" name="Night" author="Ann" comment="Dark" language_version="1.5" )"
     R"(refresh_priority="high")",
     {"show info 1", "show warnings 0", "name Night", "author Ann", "comment Dark", "engine version 1.7",
      "required version 1.5", "refresh priority 2"}},
    {R"(show_info="yes" show_warnings="no" refresh_priority="normal")",
     {"show info 0", "show warnings 1", "name (none)", "author (none)", "comment (none)", "engine version 1.7",
      "required version (none)", "refresh priority 1"}},
    {R"(refresh_priority="fast")",
     {"show info 0", "show warnings 1", "name (none)", "author (none)", "comment (none)", "engine version 1.7",
      "required version (none)", "refresh priority 0"}},
  };
  for (const auto& row : rows)
  {
    SCOPED_TRACE(row.attributes);
    ASSERT_TRUE(Parse(std::string("<SKIN ") + row.attributes + "/>"));
    EXPECT_EQ(window->calls, row.calls);
    Unload();
  }
}

// Each skin holds a 70 x 20 cell: a background that can grow takes the
// size of its content, the others keep the default size.
TEST_F(CSkinUIFactoryTest, TheBackgroundIsAPictureOrAColourWithTheDefaultSizeOfTheContent)
{
  enum EDrawer
  {
    kColor,
    kNormal,
    kTiled,
    kStretched
  };
  const Core::C2DSize grown(70, 20);
  const struct
  {
    const char* attributes;
    EDrawer drawer;
    bool drawnByWindow;
    Core::C2DSize size;
    std::uint32_t pixel;  // at (5, 5) and, when tiled, at (45, 5)
  } rows[] = {
    {"", kColor, false, grown, 0x000000},
    {R"(background_color="#3366cc" width="120" height="50")", kColor, false, {120, 50}, 0x3366CC},
    {R"(background_color="#3366cc" height="50")", kColor, false, {70, 50}, 0x3366CC},
    {R"(background_color="blue" width="wide" height="50")", kColor, false, {70, 50}, 0x000000},
    {R"(background_image="bg.png")", kNormal, false, {40, 30}, kPictureColor},
    {R"(background_image="bg.png" width="300")", kNormal, false, {300, kWindowHeight}, kPictureColor},
    {R"(background_image="bg.png" height="60")", kNormal, false, {kWindowWidth, 60}, kPictureColor},
    {R"(background_image="bg.png" repeat="true")", kTiled, false, grown, kPictureColor},
    {R"(background_image="bg.png" repeat="true" stretch="true")", kStretched, false, grown, kPictureColor},
    {R"(background_image="bg.png" stretch="true")", kStretched, false, {40, 30}, kPictureColor},
    {R"(background_image="nope.png" background_color="#3366cc")", kColor, false, grown, 0x3366CC},
    {R"(light_mode="false" background_color="#3366cc" width="120" height="50")", kColor, true, {120, 50}, 0x3366CC},
    {R"(system_widget="true" background_image="bg.png")", kNormal, true, {40, 30}, kPictureColor},
    {R"(light_mode="false" background_image="bg.png" repeat="true")", kTiled, true, grown, kPictureColor},
  };
  for (const auto& row : rows)
  {
    SCOPED_TRACE(row.attributes);
    ASSERT_TRUE(ParseProbing(std::string("<SKIN ") + row.attributes + R"(><PROBE/><CELL width="70" height="20"/></SKIN>)"))
      << ::testing::PrintToString(Messages(log));
    ASSERT_TRUE(probe.seen);
    Graphics::I2DGraphics* drawer = nullptr;
    if (row.drawnByWindow)
    {
      drawer = window->background.get();
      EXPECT_EQ(probe.parent, CWidgetPair(window.get(), nullptr));
    }
    else
    {
      // The background's adapter hosts the top-level widgets.
      EXPECT_EQ(window->background, nullptr);
      ASSERT_NE(probe.parent.second, nullptr);
      EXPECT_NE(probe.parent.first, window.get());
      drawer = probe.parent.second->GetGraphics();
    }
    ASSERT_NE(drawer, nullptr);
    if (row.drawer == kColor)
      EXPECT_NE(dynamic_cast<Graphics::CColorDrawer*>(drawer), nullptr);
    else
    {
      auto* image = dynamic_cast<Graphics::CImageGraphics*>(drawer);
      ASSERT_NE(image, nullptr);
      EXPECT_EQ(int(image->GetDrawMode()), int(row.drawer) - kNormal);
    }
    EXPECT_EQ(window->GetSize(), row.size);
    EXPECT_EQ(WindowPixel(5, 5), row.pixel);
    if (row.drawer == kTiled)
    {
      EXPECT_EQ(WindowPixel(45, 5), row.pixel);
    }
    const bool missing = std::string(row.attributes).find("nope.png") != std::string::npos;
    EXPECT_EQ(Count(Messages(log), "W: SKIN, 'nope.png' : cannot read the background image, using the background colour."),
              missing ? 1 : 0);
    Unload();
  }
}

TEST_F(CSkinUIFactoryTest, LightModeIsHandedDownTheRootIsLaidOutOnlyWhenBuiltAndTheStacksEndEmpty)
{
  for (const char* attributes : {"", R"(light_mode="false")", R"(light_mode="no")", R"(system_widget="true")"})
  {
    SCOPED_TRACE(attributes);
    ASSERT_TRUE(ParseProbing(std::string("<SKIN text_color=\"#ff0000\" ") + attributes + "><PROBE/></SKIN>"));
    EXPECT_EQ(probe.lightMode, std::string(attributes) != R"(light_mode="false")");
    EXPECT_EQ(probe.textColor, Core::CRGBColor(0xFF, 0, 0));
    EXPECT_FALSE(probe.layoutEnabled);
    CSkinUIElementsHandler& handler = factory->GetHandler();
    // The root cell stays as the saved container, laid out now that the
    // widgets are built.
    Layout::IGroupLayoutCell* root = handler.GetState().container;
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->IsLayoutEnabled());
    // Every stack is empty: what is current is what an empty state says.
    handler.SetState(CSkinUIElementsHandler::CHandlerState());
    EXPECT_EQ(handler.GetCurrentContainer(), nullptr);
    EXPECT_EQ(handler.GetCurrentParent(), CWidgetPair(nullptr, nullptr));
    EXPECT_EQ(handler.GetCurrentTextColor(), Core::CRGBColor(0, 0, 0));
    Unload();
  }
}

TEST_F(CSkinUIFactoryTest, OpacityIsAFractionOrAPercentageWithinZeroAndOne)
{
  const struct
  {
    const char* value;  // null: no attribute
    bool set;
    float opacity;
  } rows[] = {
    {"50%", true, 0.5f},  {"1.5", true, 1.0f},   {"-0.2", true, 0.0f}, {"0.25", true, 0.25f}, {"150%", true, 1.0f},
    {"abc", true, 1.0f},  {"abc%", true, 1.0f},  {"nan", true, 1.0f},  {"", false, 1.0f},     {nullptr, false, 1.0f},
  };
  Refer("window.opacity");
  for (const auto& row : rows)
  {
    SCOPED_TRACE(row.value != nullptr ? row.value : "(absent)");
    window->opacity = 0.75f;
    const std::string attribute = row.value != nullptr ? std::string("window.opacity=\"") + row.value + "\"" : "";
    ASSERT_TRUE(Parse("<SKIN " + attribute + "/>"));
    const auto set = std::find_if(window->calls.begin(), window->calls.end(),
                                  [](const std::string& call) { return call.rfind("opacity ", 0) == 0; });
    EXPECT_EQ(set != window->calls.end(), row.set);
    EXPECT_FLOAT_EQ(window->opacity, row.set ? row.opacity : 0.75f);
    IParamObject* published = Param("window.opacity");
    ASSERT_NE(published, nullptr);
    EXPECT_FLOAT_EQ(published->GetInfo().GetDefault(), row.opacity);
    Unload();
  }
}

TEST_F(CSkinUIFactoryTest, TheWindowObjectsExistOnlyWhenReferredToWithTheirInfos)
{
  ASSERT_TRUE(Parse("<SKIN/>"));
  EXPECT_EQ(skin.GetModel().GetObjects().FindObject("window.opacity"), nullptr);
  EXPECT_EQ(skin.GetModel().GetObjects().FindObject("window.loaded"), nullptr);
  Unload();

  // A tool tip of the skin refers to the opacity; the loaded state is
  // referred to by its info alone.
  Refer("window.loaded.info");
  ASSERT_TRUE(Parse(R"(<SKIN window.opacity="40%"><PARAM_TOOLTIP param_id="window.opacity"/></SKIN>)"))
    << ::testing::PrintToString(Messages(log));
  EXPECT_NE(skin.GetModel().GetObjects().FindObject("window.loaded.info"), nullptr);
  EXPECT_EQ(skin.GetModel().GetObjects().FindObject("window.loaded"), nullptr);
  EXPECT_EQ(skin.GetModel().GetObjects().FindObject("window.opacity.info"), nullptr);
  Unload();

  Refer("window.*");
  ASSERT_TRUE(Parse(R"(<SKIN window.opacity="40%"/>)"));
  const struct
  {
    const char* id;
    const char* name;
    int type;
    float defaultValue;
    float value;
    const char* text;
  } rows[] = {
    {"window.opacity", "Window Opacity", 2, 0.4f, 0.5f, "0.50"},
    {"window.loaded", "Window Loaded", 0, 0.0f, 1.0f, "Loaded"},
  };
  for (const auto& row : rows)
  {
    SCOPED_TRACE(row.id);
    IConstParamObject* param = ConstParam(row.id);
    ASSERT_NE(param, nullptr);
    const DataModel::Objects::IConstParamInfo& info = param->GetInfo();
    EXPECT_STREQ(info.GetName(), row.name);
    EXPECT_EQ(info.GetType(), row.type);
    EXPECT_EQ(info.GetMin(), 0.0f);
    EXPECT_EQ(info.GetMax(), 1.0f);
    EXPECT_FLOAT_EQ(info.GetDefault(), row.defaultValue);
    char* text = nullptr;
    info.GetValueToText()->ValueToText(row.value, &text);
    EXPECT_STREQ(text, row.text);
    delete[] text;
  }
  EXPECT_EQ(Param("window.loaded"), nullptr);
}

TEST_F(CSkinUIFactoryTest, TheWindowObjectsReadAndWriteTheWindow)
{
  Refer("window.opacity");
  Refer("window.loaded");
  ASSERT_TRUE(Parse("<SKIN/>"));
  IParamObject* opacity = Param("window.opacity");
  IConstParamObject* loaded = ConstParam("window.loaded");
  ASSERT_NE(opacity, nullptr);
  ASSERT_NE(loaded, nullptr);
  int opacityChanges = 0;
  int loadedChanges = 0;
  Tessel::Testing::CFunctionCommand countOpacity([&] { ++opacityChanges; });
  Tessel::Testing::CFunctionCommand countLoaded([&] { ++loadedChanges; });
  opacity->GetValueChangedEvent().AddListener(countOpacity);
  loaded->GetValueChangedEvent().AddListener(countLoaded);

  opacity->SetValue(0.3f);
  EXPECT_FLOAT_EQ(window->opacity, 0.3f);
  // The window tells nobody of its opacity: the parameter announces its
  // own writes.
  EXPECT_EQ(opacityChanges, 1);
  window->opacity = 0.6f;
  EXPECT_FLOAT_EQ(opacity->GetValue(), 0.6f);

  EXPECT_EQ(loaded->GetValue(), 0.0f);
  window->SetLoaded(true);
  EXPECT_EQ(loaded->GetValue(), 1.0f);
  EXPECT_EQ(loadedChanges, 1);

  opacity->GetValueChangedEvent().RemoveListener(&countOpacity);
  loaded->GetValueChangedEvent().RemoveListener(&countLoaded);
}

// Each element of the skin UI language through both passes of the real
// factory (with each pass's PROBEs around it): in the pre-parse pass it declares its identifier attributes or
// is passed over as unknown; in the build pass it is handled, and its close
// leaves the handler's context as it found it.
TEST_F(CSkinUIFactoryTest, EachElementIsDeclaredOrPassedOverThenHandledAndClosed)
{
  enum EWhere { kInARow, kInATable, kInAView };
  const struct
  {
    const char* element;
    // Declared in the pre-parse pass.
    std::vector<std::string> declared;
    EWhere where;
  } rows[] = {
    {"LOAD_FONT", {}, kInARow},
    {"COLUMN", {}, kInARow},
    {"ROW", {}, kInARow},
    {"CELL", {}, kInARow},
    {"LAYER_STACK", {}, kInARow},
    {"TABLE", {}, kInARow},
    {"TABLE_ROW", {}, kInATable},
    {"IMAGE_GROUP_BOX", {}, kInARow},
    {"TEXT", {"string_id"}, kInARow},
    {"TEXT_FIELD", {"string_id"}, kInARow},
    {"TEXT_EDIT_BOX", {"string_id"}, kInARow},
    {"IMAGE", {}, kInARow},
    {"IMAGE_PARAM_BUTTON", {"param_id"}, kInARow},
    {"IMAGE_PARAM_TOGGLE_SWITCH", {"param_id"}, kInARow},
    {"INVISIBLE_PARAM_TOGGLE_SWITCH", {"param_id"}, kInARow},
    {"IMAGE_PARAM_SLIDER", {"param_id"}, kInARow},
    {"IMAGE_PARAM_METER", {"param_id"}, kInARow},
    {"IMAGE_PARAM_LINEAR_METER", {"param_id"}, kInARow},
    {"IMAGE_PARAM_KNOB", {"param_id"}, kInARow},
    {"IMAGE_PARAM_MENU_BUTTON", {"param_id"}, kInARow},
    {"INVISIBLE_PARAM_MENU_BUTTON", {"param_id"}, kInARow},
    {"XYZ_PARAM_SCRATCH_PAD", {"x_param_id", "y_param_id", "z_param_id"}, kInARow},
    {"XYZ_IMAGE_PARAM_JOYSTICK", {"x_param_id", "y_param_id", "z_param_id"}, kInARow},
    {"XY_PARAM_PAD", {"x_param_id", "y_param_id", "z_param_id"}, kInARow},
    {"XY_ZOOM_SELECT_PAD",
     {"x_param_id", "y_param_id", "x_zoom_param_id", "y_zoom_param_id", "x_offset_param_id", "y_offset_param_id"},
     kInARow},
    {"PARAM_TEXT", {"param_id"}, kInARow},
    {"PARAM_TEXT_EDIT_BOX", {"param_id"}, kInARow},
    {"INVISIBLE_PARAM_BUTTON", {"param_id"}, kInARow},
    {"PARAM_TEXT_CONTROL", {"param_id"}, kInARow},
    {"PARAM_TOOLTIP", {"param_id"}, kInARow},
    {"TOOLTIP", {"string_id"}, kInARow},
    {"RULER", {"param_info_id"}, kInARow},
    {"COLOR_SCALE", {"param_info_id"}, kInARow},
    {"GRID", {"x_param_info_id", "y_param_info_id", "z_param_info_id"}, kInARow},
    {"CURVE_GRAPH", {"curve_id"}, kInARow},
    {"XY_CURVES_GRAPH", {"x_curve_id", "y_curve_id"}, kInARow},
    {"CURVE_GRID", {"curve_id"}, kInARow},
    {"CURVE_XSCALE", {"curve_id"}, kInARow},
    {"CURVE_YSCALE", {"curve_id"}, kInARow},
    {"SURFACE_COLORMAP_2DPLOT", {"surface_id"}, kInARow},
    {"IMAGE_ACTION_BUTTON", {"action_id", "action"}, kInARow},
    {"INVISIBLE_ACTION_BUTTON", {"action_id", "action"}, kInARow},
    {"VIEW_3D", {}, kInARow},
    {"XY_CURVES_3D", {"x_curve_id", "y_curve_id"}, kInAView},
    {"COLOR_SURFACE_3D", {"surface_id"}, kInAView},
    {"GRID_3D", {"x_param_info_id", "y_param_info_id", "z_param_info_id"}, kInAView},
  };
  for (const auto& row : rows)
  {
    SCOPED_TRACE(row.element);
    // Each attribute names the element and itself: the exposure keeps the
    // names of every earlier row.
    const std::string prefix = std::string(row.element) + ".";
    std::string attributes = R"( text_color="#123456")";
    for (const std::string& name : kIdAttributes)
      attributes += " " + name + "=\"" + prefix + name + "\"";
    const std::string element = "<PROBE/><" + std::string(row.element) + attributes + "/><PROBE/>";
    const std::string content = row.where == kInATable ? "<TABLE>" + element + "</TABLE>"
                                : row.where == kInAView ? "<VIEW_3D>" + element + "</VIEW_3D>"
                                                        : "<ROW>" + element + "</ROW>";
    ParseProbing("<SKIN>" + content + "</SKIN>");
    const std::vector<std::string> messages = Messages(log);
    const std::vector<std::string> preParse(messages.begin(), messages.begin() + long(preParseMessages));
    const std::vector<std::string> build(messages.begin() + long(preParseMessages), messages.end());
    const std::string skipped = "I: Skipping '" + std::string(row.element) + "': unknown tag";

    // VIEW_3D declares only the names its persistent viewpoint makes.
    const bool passedOver = row.declared.empty() && row.element != std::string("VIEW_3D");
    const int wrappers = row.where == kInARow && row.element == std::string("ROW") ? 1 : 0;
    EXPECT_EQ(Count(preParse, skipped), (passedOver ? 1 : 0) + wrappers);
    for (const std::string& name : kIdAttributes)
    {
      const bool declared = std::find(row.declared.begin(), row.declared.end(), name) != row.declared.end();
      EXPECT_EQ(skin.GetModel().GetExposure().IsReferenced((prefix + name).c_str()), declared) << name;
    }
    EXPECT_EQ(Count(build, skipped), 0) << "handled in the build pass";
    ASSERT_EQ(probes.size(), 2u);
    const SProbe& before = probes[0];
    const SProbe& after = probes[1];
    EXPECT_TRUE(after.container == before.container && after.table == before.table &&
                after.parent == before.parent && after.parent3D == before.parent3D &&
                after.textColor == before.textColor)
      << "closed: the context is as it was";
    Unload();
  }
}

} // namespace
} // namespace Tessel::SkinEngine
