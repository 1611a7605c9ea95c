#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Tessel/SkinEngine/CSkinParser.h"
#include "Tessel/SkinEngine/ISkinModelExposure.h"
#include "Tessel/SkinEngine/UI/BindElementHandlers.h"
#include "Tessel/SkinEngine/UI/CGUISkinData.h"
#include "Tessel/SkinEngine/UI/CSkinUIElementsHandlerState.h"
#include "Tessel/SkinEngine/UI/CSkinUIFactory.h"
#include "foundation/CoreUtilities/CMemMessageLog.h"
#include "gui/GUI/CResourcesManager.h"
#include "tests/Tessel/SkinEngine/SkinParserFixtures.h"
#include "tests/Tessel/SkinEngine/UI/CRecordingSkinWindow.h"
#include "tests/Tessel/SkinEngine/UI/SkinWindowFixture.h"
#include "tests/graphics/TestPictures.h"
#include "tests/gui/cocoa/CNativeControlTest.h"
#include "tests/support/CHandTimerProvider.h"
#include "tests/support/CQueuedInvoker.h"

namespace Tessel::SkinEngine {
namespace {

using Testing::CRecordingSkinWindow;
using CWidgetPair = CSkinUIElementsHandler::CWidgetPair;

constexpr std::uint32_t kPictureColor = 0x20A040;
constexpr std::uint32_t kBackgroundColor = 0x102030;

// Every identifier attribute of the skin language.
const std::vector<std::string> kIdAttributes = {
  "string_id",       "param_id",          "param_info_id",     "curve_id",          "surface_id",
  "action_id",       "action",            "x_param_id",        "y_param_id",        "z_param_id",
  "x_zoom_param_id", "y_zoom_param_id",   "x_offset_param_id", "y_offset_param_id", "x_param_info_id",
  "y_param_info_id", "z_param_info_id",   "x_curve_id",        "y_curve_id",
};

// The handler's context as a PROBE element sees it.
struct SContext
{
  Layout::IGroupLayoutCell* container = nullptr;
  Layout::CTableLayoutCell* table = nullptr;
  CWidgetPair parent{nullptr, nullptr};
  GUI::OpenGL::I3DObject* parent3D = nullptr;
  Core::CRGBColor textColor;

  bool operator==(const SContext& other) const
  {
    return container == other.container && table == other.table && parent == other.parent &&
           parent3D == other.parent3D && textColor == other.textColor;
  }
};

// The real factory over a recording skin window of 200 x 100 in a real
// toolkit window, as the skin window runs it; skin files in a folder of
// their own, with a 40 x 30 picture "bg.png" of one colour.
class CSkinUIFactoryRegistrationTest : public GUI::Testing::CNativeControlTest
{
protected:
  void SetUp() override
  {
    CNativeControlTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    window = std::make_unique<CRecordingSkinWindow>(skin);
    window->SetSize(Core::C2DSize(200, 100));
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
  bool Skipped(const std::string& element)
  {
    const std::vector<std::string> messages = Testing::Messages(log);
    return std::find(messages.begin(), messages.end(), "I: Skipping '" + element + "': unknown tag") !=
           messages.end();
  }
  bool Referenced(const std::string& name) { return skin.GetModel().GetExposure().IsReferenced(name.c_str()); }

  // The build pass as Parse runs it, after the pre-parse, with PROBE
  // elements handled: each records the context it finds.
  bool ParseProbing(const std::string& path)
  {
    parser.ResetElementHandlers();
    parser.SetRootElementName(CSkinUIFactory::kRootElement);
    factory->RegisterElementHandlers();
    BindElementOpenHandler(parser, "PROBE", this, &CSkinUIFactoryRegistrationTest::OpenProbe);
    return parser.Parse(path.c_str());
  }
  bool OpenProbe(const Containers::IConstNamedAttributes&)
  {
    const CSkinUIElementsHandler& handler = factory->GetHandler();
    probes.push_back({handler.GetCurrentContainer(), handler.GetCurrentTable(), handler.GetCurrentParent(),
                      handler.GetCurrent3DParent(), handler.GetCurrentTextColor()});
    return true;
  }

  CoreUtilities::CMemMessageLog log;
  Tessel::Testing::CHandTimerProvider timers;
  Tessel::Testing::CQueuedInvoker invoker;
  Testing::CSkinFolder folder;
  CGUISkinData skin{&timers, &invoker, &log};
  CSkinParser parser{&log};
  std::unique_ptr<CRecordingSkinWindow> window;
  std::unique_ptr<CSkinUIFactory> factory;
  std::vector<SContext> probes;
};

// Each element of the skin UI language through both passes of the real
// factory: in the pre-parse pass it declares its identifier attributes or
// is passed over as unknown; in the build pass it is handled, and its close
// leaves the handler's context as it found it.
TEST_F(CSkinUIFactoryRegistrationTest, EachElementIsDeclaredOrPassedOverThenHandledAndClosed)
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
    const std::string path = Write("<SKIN>" + content + "</SKIN>");

    ASSERT_TRUE(factory->PreParse(path.c_str()));
    // VIEW_3D declares only the names its persistent viewpoint makes.
    const bool passedOver = row.declared.empty() && row.element != std::string("VIEW_3D");
    EXPECT_EQ(Skipped(row.element), passedOver);
    for (const std::string& name : kIdAttributes)
    {
      const bool declared = std::find(row.declared.begin(), row.declared.end(), name) != row.declared.end();
      EXPECT_EQ(Referenced(prefix + name), declared) << name;
    }

    log.Clear();
    probes.clear();
    ParseProbing(path);
    EXPECT_FALSE(Skipped(row.element)) << "handled in the build pass";
    ASSERT_EQ(probes.size(), 2u);
    EXPECT_TRUE(probes[0] == probes[1]) << "closed: the context is what it was";

    factory->Reset();
    skin.Clear();
    log.Clear();
  }
}

// A collection's content is skin: in the build pass the handler, not the
// model alone, takes both COLLECTION and FOREACH, and their items build the
// widgets of their content, here in a skin window as the editor runs it.
class CollectionElementsInASkinWindowTest : public Testing::CSkinWindowTest
{
};

TEST_F(CollectionElementsInASkinWindowTest, CollectionAndForEachBuildTheWidgetsOfTheirItems)
{
  WriteColorPicture("bg.png", 40, 30, kPictureColor);
  const struct
  {
    const char* name;
    const char* content;
  } rows[] = {
    {"COLLECTION", R"(<COLLECTION id="c" count="2"><IMAGE image="bg.png"/></COLLECTION>)"},
    {"FOREACH", R"(<COLLECTION id="c" count="2"/><FOREACH id="f" collection_id="c"><IMAGE image="bg.png"/></FOREACH>)"},
  };
  for (const auto& row : rows)
  {
    SCOPED_TRACE(row.name);
    ASSERT_TRUE(LoadSkinText(std::string(R"(<SKIN background_color="#102030" width="200" height="100">)"
                                         R"(<LAYER_STACK width="200" height="100"><ROW h_position="0" v_position="0">)") +
                             row.content + "</ROW></LAYER_STACK></SKIN>"));
    EXPECT_TRUE(TakeAlerts().empty());
    ASSERT_TRUE(RunUntilDrawn());
    const CPicture picture = Snapshot();
    EXPECT_EQ(picture.Pixel(20, 15), kPictureColor) << "the first item's picture";
    EXPECT_EQ(picture.Pixel(60, 15), kPictureColor) << "the second item's, beside it";
    EXPECT_EQ(picture.Pixel(100, 15), kBackgroundColor);
    CloseView();
  }
}

} // namespace
} // namespace Tessel::SkinEngine
