#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Tessel/SkinEngine/ISkinModelExposure.h"
#include "Tessel/SkinEngine/ModelInterfaceIds.h"
#include "datamodel/Objects/CAction.h"
#include "datamodel/Objects/CCaptureCurve.h"
#include "datamodel/Objects/CCaptureParam.h"
#include "datamodel/Objects/CCaptureString.h"
#include "datamodel/Objects/CCaptureSurface.h"
#include "foundation/Core/IRefreshTime.h"
#include "foundation/Serialization/CMemDataObject.h"
#include "gui/GUI/CResourcesManager.h"
#include "tests/Tessel/SkinEngine/UI/SkinWindowFixture.h"
#include "tests/support/CFunctionCommand.h"

namespace Tessel::SkinEngine {
namespace {

using Serialization::CMemDataObject;
using Tessel::Testing::CFunctionCommand;

constexpr int kErrorStyle = 2;
constexpr int kWarningStyle = 0;

// A skin with one persistent parameter "gain" (0 to 10, default 1) and an
// exposed one, "view", and whatever else is put in its middle. The model
// makes only the objects that something refers to.
std::string GainSkinAround(const std::string& middle = "", const std::string& skinAttributes = "")
{
  return "<SKIN " + skinAttributes + R"( background_color="#102030" width="40" height="30">)"
         R"(<PARAM id="gain" min="0" max="10" default="1" persistent="true"/>)"
         R"(<PARAM id="view" min="0" max="10" default="2" exposed="true"/>)" +
         middle + "</SKIN>";
}

class CGUISkinWindowTest : public Testing::CSkinWindowTest
{
protected:
  // The snapshot's value of a parameter, as Serialize writes it; -1 when the
  // state does not hold it.
  float Saved(const char* id)
  {
    CMemDataObject stream;
    EXPECT_TRUE(SkinWindow().Serialize(stream));
    CSkinModel::CState state;
    if (!stream.ReadObject("state", state))
      return -1.0f;
    for (const CSkinModel::CState::CParamState& param : state.GetParams())
      if (param.GetName() == std::string(id))
        return param.GetValue();
    return -1.0f;
  }

  // Whether a command posted through the model's thread invoker runs. One
  // expected to is waited for: the invoker's period passing, then its turn
  // on the run loop, may take any time on a loaded machine. One expected not
  // to is given until a probe of the host's run-loop timer, five invoker
  // periods away (a stall of the test shortens that chance, never fails it).
  // What did not run is discarded with the next unload, or runs later on a
  // flag of its own.
  bool PostedCommandRuns(bool expected)
  {
    const auto ran = std::make_shared<bool>(false);
    Model().GetThreadInvoker()->InvokeAsync(new CFunctionCommand([ran] { *ran = true; }), true);
    if (expected)
      return Platform::Cocoa::Testing::RunUntil([&] { return *ran; });
    bool probed = false;
    Core::ICommand* probe = new CFunctionCommand([&probed] { probed = true; });
    Host().GetTimerProvider()->AddTimer(5 * CGUISkinWindow::kInvokerPeriodMilliseconds, probe);
    EXPECT_TRUE(Platform::Cocoa::Testing::RunUntil([&] { return probed; }));
    Host().GetTimerProvider()->RemoveTimer(probe, true);
    return *ran;
  }
};

TEST_F(CGUISkinWindowTest, WarningsAloneLoadTheSkinAndOneErrorDestroysTheViewAtOnce)
{
  struct CCase
  {
    const char* name;
    std::string middle;
    bool loads;
    int alertStyle;
    const char* alertText;
  };
  const CCase cases[] = {
    {"warnings only", R"(<PARAM id="swapped" min="5" max="1" exposed="true"/>)", true, kWarningStyle, "min is greater than max"},
    {"one error", R"(<PARAM id="gain"/>)", false, kErrorStyle, "'gain' : this object identifier already exists"},
  };
  for (const CCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    CGUISkinWindow& window = NewSkinWindow();
    int loadedEvents = 0;
    CFunctionCommand countLoaded([&] { ++loadedEvents; });
    window.GetLoadedEvent().AddListener(&countLoaded);
    const std::string path = WriteSkin(GainSkinAround(c.middle));

    EXPECT_NE(PreParse(path), nullptr);
    TakeAlerts();
    EXPECT_EQ(Load(path), c.loads);
    EXPECT_EQ(window.IsLoaded(), c.loads);
    EXPECT_EQ(SkinView() != nil, c.loads) << "a failed build has its view destroyed before LoadSkin returns";
    EXPECT_EQ(loadedEvents, c.loads ? 1 : 0);
    EXPECT_EQ(window.GetMessageLog().GetMessages().size(), 0u);
    const std::vector<Testing::CShownAlert> alerts = TakeAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].style, c.alertStyle);
    EXPECT_NE(alerts[0].text.find(c.alertText), std::string::npos) << alerts[0].text;
    // Only a loaded skin runs its invoker; a failed one left nothing of its
    // model behind.
    EXPECT_EQ(PostedCommandRuns(c.loads), c.loads);
    EXPECT_EQ(Find<IParamObject>("gain") != nullptr, c.loads);

    window.GetLoadedEvent().RemoveListener(&countLoaded);
  }
}

TEST_F(CGUISkinWindowTest, APreParseWithAnErrorAnswersNullAfterItsReportAndEmptiesTheLog)
{
  const std::string path = WriteSkin(R"(<NOT_A_SKIN><PARAM id="gain" persistent="true"/></NOT_A_SKIN>)");
  EXPECT_EQ(PreParse(path), nullptr);
  const std::vector<Testing::CShownAlert> alerts = TakeAlerts();
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0].title, "Skin Parsing Error");
  EXPECT_NE(alerts[0].text.find("\n- error: "), std::string::npos) << "reported before the log was emptied";
  EXPECT_EQ(SkinWindow().GetMessageLog().GetMessages().size(), 0u);

  // A file that is not there is an error as well.
  EXPECT_EQ(PreParse(Folder().Path("missing.xml")), nullptr);
  EXPECT_EQ(TakeAlerts().size(), 1u);
  EXPECT_EQ(SkinWindow().GetMessageLog().GetMessages().size(), 0u);

  // Without a report nothing is shown; the answer is the same.
  SkinWindow().SetShowReport(false);
  EXPECT_EQ(PreParse(path), nullptr);
  EXPECT_TRUE(TakeAlerts().empty());
  EXPECT_EQ(SkinWindow().GetMessageLog().GetMessages().size(), 0u);

  // A good skin's pre-parse gives the exposure, with its names declared.
  ISkinModelExposure* exposure = PreParse(WriteSkin(GainSkinAround(), "good.xml"));
  ASSERT_NE(exposure, nullptr);
  EXPECT_EQ(exposure, &Model().GetExposure());
  EXPECT_TRUE(exposure->IsReferenced("gain"));
  EXPECT_EQ(Find<IParamObject>("gain"), nullptr) << "a pre-parse creates no object";
}

TEST_F(CGUISkinWindowTest, TheStateOfALoadedSkinIsRestoredWhenItLoadsAgain)
{
  const std::string path = WriteSkin(GainSkinAround());
  ASSERT_TRUE(LoadSkinText(GainSkinAround()));
  Set("gain", 7);
  Set("view", 8);
  CloseView();
  EXPECT_FALSE(SkinWindow().IsLoaded());
  EXPECT_EQ(Find<IParamObject>("gain"), nullptr) << "unloaded";

  ASSERT_NE(PreParse(path), nullptr);
  ASSERT_TRUE(Load(path));
  EXPECT_EQ(Value("gain"), 7.0f);
  EXPECT_EQ(Value("view"), 2.0f) << "not persistent";

  // The "model_thread" object is offered again by every open.
  Core::IRefreshTime* modelThread = FindInterface<Core::IRefreshTime>(Model().GetObjects().FindObject("model_thread"));
  ASSERT_NE(modelThread, nullptr);
  EXPECT_EQ(modelThread->GetRefreshTime(), CGUISkinWindow::kInvokerPeriodMilliseconds);
}

// The skin comes apart in a hidden view; the window is left shown or hidden
// as its owner had it, for the next view.
TEST_F(CGUISkinWindowTest, ClosingTheViewKeepsWhetherTheWindowIsShown)
{
  for (const bool visible : {true, false})
  {
    SCOPED_TRACE(visible ? "shown" : "hidden");
    ASSERT_TRUE(Load(WriteSkin(GainSkin()), visible));
    CloseView();
    EXPECT_EQ(SkinWindow().IsVisible(), visible);
  }
}

TEST_F(CGUISkinWindowTest, AFallbackAfterAFailedSkinGetsTheSavedValuesNotTheFailedSkinsDefaults)
{
  // The values come from a running skin, or from the host's saved project.
  const std::function<void()> sources[] = {
    [this] {
      ASSERT_TRUE(LoadSkinText(GainSkinAround()));
      Set("gain", 7);
      EXPECT_EQ(Saved("gain"), 7.0f);
      CloseView();
    },
    [this] {
      CMemDataObject project;
      {
        CGUISkinWindow saving;
        ASSERT_NE(saving.PreParse(WriteSkin(GainSkinAround(), "saving.xml").c_str()), nullptr);
        ASSERT_TRUE(saving.LoadSkin(Host(), Folder().Path("saving.xml").c_str(), true));
        FindObjectById<IParamObject>(saving.GetModel().GetObjects(), "gain", false)->SetValue(7);
        ASSERT_TRUE(saving.Serialize(project));
      }
      EXPECT_TRUE(NewSkinWindow().DeSerialize(project));
    },
  };
  for (const auto& source : sources)
  {
    SCOPED_TRACE(&source == &sources[0] ? "running skin" : "saved project");
    NewSkinWindow();
    source();
    TakeAlerts();

    // The failing skin declares "gain" with another default and an error.
    EXPECT_FALSE(LoadSkinText(R"(<SKIN><PARAM id="gain" min="0" max="10" default="3" persistent="true"/>)"
                              R"(<PARAM id="failed" exposed="true"/><PARAM id="gain"/></SKIN>)",
                              "failing.xml"));
    EXPECT_EQ(Saved("gain"), 7.0f) << "a failed skin leaves the snapshot alone";

    ASSERT_TRUE(LoadSkinText(GainSkinAround(), "fallback.xml"));
    EXPECT_EQ(Value("gain"), 7.0f);
    EXPECT_TRUE(Model().GetExposure().IsReferenced("failed")) << "the exposure keeps every name it was told";
  }
}

TEST_F(CGUISkinWindowTest, SerializeWritesTheSnapshotCapturedFromTheRunningSkin)
{
  CMemDataObject empty;
  ASSERT_TRUE(SkinWindow().Serialize(empty));
  int version = 0;
  EXPECT_TRUE(empty.ReadInt("version", version));
  EXPECT_EQ(version, CGUISkinWindow::kStateVersion);
  EXPECT_EQ(Saved("gain"), -1.0f) << "nothing captured yet";

  ASSERT_TRUE(LoadSkinText(GainSkinAround()));
  EXPECT_EQ(Saved("gain"), 1.0f);
  Set("gain", 4);
  EXPECT_EQ(Saved("gain"), 4.0f) << "captured at each write while the view exists";
  Set("gain", 5);
  CloseView();
  EXPECT_EQ(Saved("gain"), 5.0f) << "as captured when the view went";
}

// The stream layouts of the window's state and what an unreadable one
// leaves: the snapshot read (or emptied) is applied to the running skin.
TEST_F(CGUISkinWindowTest, DeSerializeReadsBothLayoutsAndAnUnreadableStateGivesTheDefaults)
{
  ASSERT_TRUE(LoadSkinText(GainSkinAround()));
  Set("gain", 6);
  CMemDataObject current;
  ASSERT_TRUE(SkinWindow().Serialize(current));
  CSkinModel::CState state;
  ASSERT_TRUE(current.ReadObject("state", state));

  struct CCase
  {
    const char* name;
    std::function<void(CMemDataObject&)> write;
    bool result;
    float gain;
  };
  const CCase cases[] = {
    {"version 2 with state", [&](CMemDataObject& s) { ASSERT_TRUE(SkinWindow().Serialize(s)); }, true, 6},
    {"version 1: the state's own fields",
     [&](CMemDataObject& s) {
       ASSERT_TRUE(state.Serialize(s));
       s.WriteInt("version", 1);
     },
     true, 6},
    {"no version: the state's own fields",
     [&](CMemDataObject& s) {
       ASSERT_TRUE(state.Serialize(s));
       s.RemoveKey("version");
     },
     false, 6},
    {"version 2 without state", [](CMemDataObject& s) { s.WriteInt("version", 2); }, true, 1},
    {"version 2 with a truncated state",
     [](CMemDataObject& s) {
       s.WriteInt("version", 2);
       CMemDataObject truncated;
       truncated.WriteInt("version", 2);
       s.WriteObject("state", truncated);
     },
     true, 1},
    {"empty stream", [](CMemDataObject&) {}, false, 1},
  };
  for (const CCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    CMemDataObject stream;
    c.write(stream);
    Set("gain", 9);
    EXPECT_EQ(SkinWindow().DeSerialize(stream), c.result);
    EXPECT_EQ(Value("gain"), c.gain);
    EXPECT_EQ(Saved("gain"), c.gain);
  }

  // A window without a view keeps the snapshot for its next skin.
  CloseView();
  CMemDataObject stream;
  ASSERT_TRUE(state.Serialize(stream));
  stream.WriteInt("version", 1);
  EXPECT_TRUE(SkinWindow().DeSerialize(stream));
  ASSERT_TRUE(LoadSkinText(GainSkinAround()));
  EXPECT_EQ(Value("gain"), 6.0f);
}

TEST_F(CGUISkinWindowTest, ASkinWithoutASizeTakesTwentyByTwenty)
{
  struct CCase
  {
    const char* skin;
    int width;
    int height;
  };
  const CCase cases[] = {
    {R"(<SKIN/>)", 20, 20},
    {R"(<SKIN light_mode="false"/>)", 20, 20},
    {R"(<SKIN width="0" height="0"/>)", 20, 20},
    {R"(<SKIN width="50"/>)", 20, 20},
    {R"(<SKIN width="50" height="10"/>)", 50, 10},
  };
  for (const CCase& c : cases)
  {
    SCOPED_TRACE(c.skin);
    NewSkinWindow();
    ASSERT_TRUE(LoadSkinText(c.skin));
    EXPECT_EQ(SkinWindow().GetSize().width, c.width);
    EXPECT_EQ(SkinWindow().GetSize().height, c.height);
  }
}

TEST_F(CGUISkinWindowTest, ASuccessfulBuildPurgesThePictureCacheOfWhatNoWidgetUses)
{
  Graphics::CGraphicResourcesManager& cache = GUI::CResourcesManager::GetInstance().GetGraphicResourcesManager();
  const std::string background = WriteColorPicture("background.png", 8, 8, 0x00FF00);
  // The cache's picture of the file, told by its width: rewritten at
  // another size, it is read again only once the cache let go of it.
  WriteColorPicture("unused.png", 4, 4, 0xFF0000);
  const auto cachedWidth = [&] {
    std::unique_ptr<Graphics::ISharedImage> image(cache.GetImage(Folder().Path("unused.png").c_str(), nullptr));
    return image != nullptr ? image->GetSize().width : -1;
  };

  // A failed build purges nothing.
  EXPECT_EQ(cachedWidth(), 4);
  WriteColorPicture("unused.png", 6, 6, 0xFF0000);
  EXPECT_FALSE(LoadSkinText(R"(<SKIN background_image="background.png"><PARAM id="a" exposed="true"/><PARAM id="a"/></SKIN>)"));
  EXPECT_EQ(cachedWidth(), 4);

  ASSERT_TRUE(LoadSkinText(R"(<SKIN background_image="background.png"/>)"));
  EXPECT_EQ(cachedWidth(), 6) << "purged, so read again";
  std::unique_ptr<Graphics::ISharedImage> shown(cache.GetImage(background.c_str(), nullptr));
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->GetShareCount(), 3) << "the cache's, the background's and this one";
}

TEST_F(CGUISkinWindowTest, TheSkinsTextsAndBackgroundReachTheWindow)
{
  EXPECT_STREQ(SkinWindow().GetSkinName(), "");
  EXPECT_STREQ(SkinWindow().GetEngineVersion(), "");
  ASSERT_TRUE(LoadSkinText(R"(<SKIN name="Night" author="Ann Other" comment="Dark and calm" language_version="1.5")"
                           R"( light_mode="false" background_color="#000080" width="30" height="20"/>)"));
  EXPECT_STREQ(SkinWindow().GetSkinName(), "Night");
  EXPECT_STREQ(SkinWindow().GetSkinAuthor(), "Ann Other");
  EXPECT_STREQ(SkinWindow().GetSkinComment(), "Dark and calm");
  EXPECT_STREQ(SkinWindow().GetRequiredEngineVersion(), "1.5");
  EXPECT_STREQ(SkinWindow().GetEngineVersion(), "1.7");

  // Without light mode the window draws the background, at its own size.
  Graphics::I2DGraphics* background = SkinWindow().GetGraphics();
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(background->GetSize().width, 30);
  EXPECT_EQ(background->GetSize().height, 20);
  SkinWindow().SetSize(Core::C2DSize(50, 40));
  EXPECT_EQ(background->GetSize().width, 50);
  EXPECT_EQ(background->GetSize().height, 40);
}

// The picture of each pixel: red from x, green from y, a fixed blue.
std::uint32_t PlaceColor(int x, int y)
{
  return std::uint32_t(x * 8) << 16 | std::uint32_t(y * 12) << 8 | 0x40u;
}

TEST_F(CGUISkinWindowTest, BackgroundColoursAndPicturesAreDrawnExactlyWithAndWithoutLightMode)
{
  WritePicture("place.png", 30, 20, [](int x, int y) { return 0xFF000000u | PlaceColor(x, y); });
  struct CCase
  {
    const char* name;
    const char* skin;
    int width;
    int height;
    std::function<std::uint32_t(int, int)> expected;
  };
  const CCase cases[] = {
    {"colour, light mode", R"(<SKIN background_color="#204060" width="60" height="40"/>)", 60, 40,
     [](int, int) { return 0x204060u; }},
    {"colour, light mode off", R"(<SKIN light_mode="false" background_color="#A0C0E0" width="60" height="40"/>)",
     60, 40, [](int, int) { return 0xA0C0E0u; }},
    {"picture, light mode", R"(<SKIN background_image="place.png"/>)", 30, 20, PlaceColor},
    {"picture, light mode off", R"(<SKIN light_mode="false" background_image="place.png"/>)", 30, 20, PlaceColor},
  };
  for (const CCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    NewSkinWindow();
    ASSERT_TRUE(LoadSkinText(c.skin));
    ASSERT_TRUE(RunUntilDrawn());
    const CPicture picture = Snapshot();
    ASSERT_EQ(picture.Width(), c.width);
    ASSERT_EQ(picture.Height(), c.height);
    int wrong = 0;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x)
        if (picture.Pixel(x, y) != c.expected(x, y) && wrong++ < 3)
          ADD_FAILURE() << "(" << x << ", " << y << "): " << std::hex << picture.Pixel(x, y) << " in place of "
                        << c.expected(x, y);
    EXPECT_EQ(wrong, 0);
  }
}

} // namespace
} // namespace Tessel::SkinEngine
