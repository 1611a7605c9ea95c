#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/Context.h"
#include "platform/gfx/ImageFile.h"
#include "tests/Tessel/SkinEngine/UI/CCountingHistory.h"
#include "tests/Tessel/SkinEngine/UI/SkinWindowFixture.h"
#include "tests/rtas/FactorySkin.h"
#include "tests/rtas/FactorySkinRig.h"

namespace Tessel::SkinEngine {
namespace {

namespace Skin = Tessel::Testing::FactorySkin;

using Testing::CCountingHistory;

// The factory skin of the built data folder in a skin window sized to it,
// built as the editor builds it over a hosted phaser instance, with the
// global settings in the window fixture's folder.
class CFactorySkinWindowTest : public Testing::CSkinWindowTest
{
protected:
  void SetUp() override
  {
    CSkinWindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    m_phaser = std::make_unique<Skin::CHostedPhaser>(Skin::kDataFolder, Folder().GetRoot());
    m_connections = m_phaser->GetConnections();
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
    // first.
    CSkinWindowTest::TearDown();
    m_phaser.reset();
  }

  bool LoadFactorySkin()
  {
    return Skin::LoadAsTheEditorDoes(SkinWindow(), Host(), Skin::kPath, m_connections, actions, &published);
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
  // The widget of a parameter, and its value text.
  const Skin::SElement* ControlFor(const std::string& paramId) const
  {
    for (const Skin::SElement& element : m_skin.elements)
      if (element.Get("param_id") == paramId && element.name != "PARAM_TEXT")
        return &element;
    return nullptr;
  }
  const Skin::SElement* ValueTextFor(const std::string& paramId) const
  {
    for (const Skin::SElement& element : m_skin.elements)
      if (element.Get("param_id") == paramId && element.name == "PARAM_TEXT")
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
  Skin::CBuiltInActions actions;
  std::vector<std::string> published;
  Audio::Plugin::IPluginGUIConnections* m_connections = nullptr;

private:
  std::unique_ptr<Skin::CHostedPhaser> m_phaser;
  Skin::SReadSkin m_skin;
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
    const int before = actions.Runs(id);
    ASSERT_GE(before, 0) << "not a built-in action";
    Click(Skin::ControlRect(control));
    EXPECT_EQ(actions.Runs(id), before + 1);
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
    const Skin::SElement* text = ValueTextFor(control.Get("param_id"));
    ASSERT_NE(text, nullptr);
    const Skin::SRect textRect = Skin::ControlRect(*text);
    const float before = Input(input);
    const std::vector<std::uint32_t> shown = Pixels(rect);
    const std::vector<std::uint32_t> shownText = Pixels(textRect);
    const auto& info = m_connections->GetInputParams()->GetAt(input).GetInfo();
    // Up from the lower half of the range, down from the upper.
    const bool up = before < (info.GetMin() + info.GetMax()) / 2;
    history.records = 0;
    Drag(rect, 0, up ? -30 : 30);
    EXPECT_TRUE(up ? Input(input) > before : Input(input) < before) << before << " to " << Input(input);
    EXPECT_EQ(history.records, 1);
    ASSERT_TRUE(RunUntilDrawn());
    EXPECT_NE(Pixels(rect), shown);
    EXPECT_NE(Pixels(textRect), shownText) << "the value text follows";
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
    const Skin::SElement* text = ValueTextFor(id);
    ASSERT_NE(text, nullptr);
    const Skin::SRect textRect = Skin::ControlRect(*text);
    ASSERT_EQ(Input(input), 0.0f);
    const std::vector<std::uint32_t> off = Pixels(rect);
    const std::vector<std::uint32_t> offText = Pixels(textRect);
    history.records = 0;
    Click(rect);
    EXPECT_EQ(Input(input), 1.0f);
    EXPECT_EQ(history.records, 1);
    ASSERT_TRUE(RunUntilDrawn());
    EXPECT_NE(Pixels(rect), off);
    EXPECT_NE(Pixels(textRect), offText) << "the value text names the new position";
    Click(rect);
    EXPECT_EQ(Input(input), 0.0f);
  }
}

// The snapshot of the panel: wherever no control or text lies, the
// background picture itself; each value text leaves ink in its rectangle.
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

  int values = 0;
  for (const Skin::SElement& control : Controls())
  {
    if (control.name != "PARAM_TEXT")
      continue;
    ++values;
    SCOPED_TRACE(control.Get("param_id"));
    const Skin::SRect rect = Skin::ControlRect(control);
    int ink = 0;
    for (int y = rect.y; y < rect.y + rect.height; ++y)
      for (int x = rect.x; x < rect.x + rect.width; ++x)
        ink += picture.Pixel(x, y) != (background[static_cast<size_t>(y) * Tools::kBackgroundWidth + x] & 0xFFFFFF);
    EXPECT_GT(ink, 10);
  }
  EXPECT_EQ(values, 10);
}

} // namespace
} // namespace Tessel::SkinEngine
