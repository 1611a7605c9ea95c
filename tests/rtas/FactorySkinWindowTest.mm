#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "datamodel/Objects/CAction.h"
#include "datamodel/Objects/CCaptureCurve.h"
#include "datamodel/Objects/CCaptureParam.h"
#include "datamodel/Objects/CCaptureString.h"
#include "datamodel/Objects/CCaptureSurface.h"
#include "foundation/System/CPollClock.h"
#include "gui/cocoa/OSXGUIUtils.h"
#include "platform/gfx/Context.h"
#include "platform/gfx/ImageFile.h"
#include "tests/Tessel/SkinEngine/UI/SkinWindowFixture.h"
#include "tests/gui/cocoa/COpenPanelAnswers.h"
#include "tests/gui/cocoa/CPopupMenuDriver.h"
#include "tests/platform/cocoa/CXPointer.h"
#include "tests/rtas/FactorySkin.h"
#include "tests/rtas/FactorySkinRig.h"
#include "tests/rtas/ManualGestures.h"

namespace Tessel::SkinEngine {
namespace {

namespace Skin = Tessel::Testing::FactorySkin;

// The factory skin of the built data folder in the plug-in's own editor,
// made and connected by a hosted phaser instance (global settings in the
// window fixture's folder) and opened in the fixture's host view, which is
// sized to the skin. The fixture's skin-window helpers are redirected to
// the editor's skin window.
class CFactorySkinWindowTest : public Testing::CSkinWindowTest
{
protected:
  void SetUp() override
  {
    CSkinWindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    m_phaser = std::make_unique<Skin::CHostedPhaser>(Skin::kDataFolder, Folder().GetRoot());
    m_editor = m_phaser->GetEditor();
    ASSERT_NE(m_editor, nullptr);
    m_connections = m_phaser->GetConnections();
    [Window() setContentSize:NSMakeSize(Tools::kBackgroundWidth, Tools::kBackgroundHeight)];
    Host().SetSize(Core::C2DSize(Tools::kBackgroundWidth, Tools::kBackgroundHeight));
    m_skin = Skin::Read();
    ASSERT_TRUE(m_skin.problems.empty());
  }

  void TearDown() override
  {
    // The instance deletes its editor, whose views are in the host's.
    m_phaser.reset();
    CSkinWindowTest::TearDown();
  }

  // Opens the editor as a host does and shows it: true when the factory
  // skin runs in it.
  bool OpenEditor()
  {
    // A skin that fails makes the editor report it and ask for another: no
    // box may show, and a panel that does is cancelled rather than left
    // waiting.
    GUI::Testing::COpenPanelAnswers none({});
    const bool opened = m_editor->Open(Host().GetNativeView());
    EXPECT_TRUE(none.Panels().empty()) << m_editor->GetSkinFile() << ": " << ::testing::PrintToString(Problems());
    for (const Testing::CShownAlert& alert : TakeAlerts())
      ADD_FAILURE() << "a box: " << alert.title << ": " << alert.text;
    if (!opened)
      return false;
    m_editor->SetVisible(true);
    return EditorSkin().IsLoaded() && std::string(m_editor->GetSkinFile()) == Skin::kPath;
  }
  CGUISkinWindow& EditorSkin() { return m_editor->GetSkinWindow(); }

  // The fixture's helpers, over the editor's skin window.
  template <typename X>
  X* Find(const char* id)
  {
    return FindObjectById<X>(EditorSkin().GetModel().GetObjects(), id, false);
  }
  NSView* SkinView() { return reinterpret_cast<NSView*>(EditorSkin().GetNativeView()); }
  NSPoint At(int x, int y)
  {
    NSView* view = SkinView();
    const CGFloat inView = [view isFlipped] ? y + 0.5 : NSHeight([view bounds]) - y - 0.5;
    return [view convertPoint:NSMakePoint(x + 0.5, inView) toView:nil];
  }
  void Mouse(NSEventType type, int x, int y, NSUInteger flags = 0, NSInteger clicks = 1)
  {
    SendMouse(Window(), type, At(x, y), flags, clicks);
  }
  CPicture Snapshot()
  {
    NSView* view = SkinView();
    return CPicture(view != nil ? Picture(view) : nil);
  }

  // The log's errors and warnings, as "E: " or "W: " and the text.
  std::vector<std::string> Problems()
  {
    std::vector<std::string> problems;
    for (const CoreUtilities::CMemMessageLog::CMessage& message : EditorSkin().GetMessageLog().GetMessages())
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
  // The skin's button of a built-in action.
  const Skin::SElement* ButtonFor(const std::string& action) const
  {
    for (const Skin::SElement& element : m_skin.elements)
      if (element.name == "IMAGE_ACTION_BUTTON" && element.Get("action") == action)
        return &element;
    return nullptr;
  }

  // The pixels of a rectangle of the editor's picture, row by row.
  std::vector<std::uint32_t> Pixels(const Skin::SRect& rect)
  {
    const CPicture picture = Snapshot();
    std::vector<std::uint32_t> pixels;
    for (int y = rect.y; y < rect.y + rect.height; ++y)
      for (int x = rect.x; x < rect.x + rect.width; ++x)
        pixels.push_back(picture.Pixel(x, y));
    return pixels;
  }

  // A PNG file of the panel's size as 0xRRGGBB words, row by row from the
  // top; empty for a file that does not load or has another size.
  static std::vector<std::uint32_t> PanelPixels(const std::string& path)
  {
    namespace Gfx = Platform::Gfx;
    constexpr int width = Tools::kBackgroundWidth, height = Tools::kBackgroundHeight;
    Gfx::ImageRef image = Gfx::ImageCreateWithFile(path.c_str());
    if (!image)
      return {};
    const bool fits = Gfx::ImageGetWidth(image) == width && Gfx::ImageGetHeight(image) == height;
    std::vector<std::uint32_t> pixels(static_cast<size_t>(width) * height);
    if (fits)
    {
      Gfx::ContextRef c =
        Gfx::BitmapContextCreate(pixels.data(), width, height, 8, width * 4u, Gfx::ColorSpace::DeviceRGB,
                                 Gfx::kBitmapByteOrder32Little | Gfx::kImageAlphaPremultipliedFirst);
      Gfx::ContextDrawImage(c, Gfx::RectMake(0, 0, width, height), image);
      Gfx::ContextRelease(c);
    }
    Gfx::ImageRelease(image);
    if (!fits)
      return {};
    for (std::uint32_t& pixel : pixels)
      pixel &= 0xFFFFFF;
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
  void ClickButton(const std::string& action)
  {
    const Skin::SElement* button = ButtonFor(action);
    ASSERT_NE(button, nullptr) << action;
    Click(Skin::ControlRect(*button));
  }

  // A gesture recorded exactly one history step: the skin's Undo button
  // brings the parameter back to its value before the gesture (an earlier
  // step would stop half-way), and Redo forward again. The history actions
  // run on a later pass, and the skin's proxies follow the plug-in on their
  // timer: each step waits until both show the value.
  void ExpectOneStepThroughTheButtons(int input, float before)
  {
    const float after = Input(input);
    const auto& info = m_connections->GetInputParams()->GetAt(input).GetInfo();
    // The state stream keeps values to a few digits.
    const float near = (info.GetMax() - info.GetMin()) * 1e-4f;
    IParamObject* shown = Find<IParamObject>(("dsp.input" + std::to_string(input)).c_str());
    ASSERT_NE(shown, nullptr);
    const auto reaches = [&](float value) {
      return Platform::Cocoa::Testing::RunUntil([&] {
        return std::fabs(Input(input) - value) <= near && std::fabs(shown->GetValue() - value) <= near;
      });
    };
    ClickButton("Undo");
    EXPECT_TRUE(reaches(before)) << "undone to " << Input(input) << ", not " << before;
    ClickButton("Redo");
    EXPECT_TRUE(reaches(after)) << "redone to " << Input(input) << ", not " << after;
  }

  // The plug-in's input set from outside the editor (a host's automation),
  // once the skin's proxy shows it.
  void SetInput(int input, float value)
  {
    m_connections->GetInputParams()->GetAt(input).SetValue(value);
    IParamObject* shown = Find<IParamObject>(("dsp.input" + std::to_string(input)).c_str());
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(Platform::Cocoa::Testing::RunUntil([&] { return std::fabs(shown->GetValue() - value) <= Near(input); }))
      << input << " shows " << shown->GetValue() << ", not " << value;
  }
  // A thousandth of the input's range.
  float Near(int input)
  {
    const auto& info = m_connections->GetInputParams()->GetAt(input).GetInfo();
    return (info.GetMax() - info.GetMin()) * 1e-3f;
  }
  // Waits until the plug-in's input has the value, within a thousandth of
  // its range or the tolerance given.
  bool Reaches(int input, float value, float tolerance = 0.0f)
  {
    const float near = std::max(Near(input), tolerance);
    return Platform::Cocoa::Testing::RunUntil([&] { return std::fabs(Input(input) - value) <= near; });
  }
  // The knobs, in the skin's order.
  std::vector<Skin::SElement> Knobs() const
  {
    std::vector<Skin::SElement> knobs;
    for (const Skin::SElement& control : Controls())
      if (control.name == "IMAGE_PARAM_KNOB")
        knobs.push_back(control);
    return knobs;
  }
  // The visible fine-edit panel of a parameter (titled with its name), nil
  // when none shows.
  static NSWindow* FineEditPanel(const char* name)
  {
    NSArray* windows = [NSApp windows];
    for (NSUInteger i = 0; i < [windows count]; ++i)
    {
      NSWindow* window = [windows objectAtIndex:i];
      if ([window isVisible] && [window isKindOfClass:[NSPanel class]] &&
          std::string([[window title] UTF8String]) == name)
        return window;
    }
    return nil;
  }

  Audio::Plugin::CAudioPluginSkinGUI* m_editor = nullptr;
  const Audio::Plugin::IPluginGUIConnections* m_connections = nullptr;

private:
  std::unique_ptr<Skin::CHostedPhaser> m_phaser;
  Skin::SReadSkin m_skin;
};

TEST_F(CFactorySkinWindowTest, OpensInTheEditorWithNoErrorOrWarningAndEveryNameBound)
{
  ASSERT_TRUE(OpenEditor());
  EXPECT_TRUE(m_editor->IsUsingDefaultSkin());
  EXPECT_TRUE(Problems().empty()) << ::testing::PrintToString(Problems());
  EXPECT_EQ(std::string(EditorSkin().GetSkinAuthor()), "Quorvane");
  EXPECT_EQ(std::string(EditorSkin().GetRequiredEngineVersion()), "1.7");
  // Every input of the plug-in is published and is the plug-in's own.
  for (int input = 0; input <= 9; ++input)
  {
    const std::string id = "dsp.input" + std::to_string(input);
    SCOPED_TRACE(id);
    IParamObject* param = Find<IParamObject>(id.c_str());
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(std::string(param->GetInfo().GetName()),
              std::string(m_connections->GetInputParams()->GetAt(input).GetInfo().GetName()));
  }
  // The skin's buttons find the editor's own actions under their ids; the
  // ids it does not name are not published.
  using Editor = Audio::Plugin::CAudioPluginSkinGUI;
  const struct
  {
    const char* id;
    DataModel::Objects::IConstAction* action;
  } builtIns[] = {
    {Editor::kOpenMenuId, &m_editor->GetMenuAction()},
    {Editor::kDisplayAboutId, &m_editor->GetAboutAction()},
    {Editor::kOpenManualId, &m_editor->GetManualAction()},
    {Editor::kOpenWebsiteId, &m_editor->GetWebsiteAction()},
    {Editor::kUndoId, m_editor->GetUndoAction()},
    {Editor::kRedoId, m_editor->GetRedoAction()},
    {Editor::kLoadPresetId, &m_editor->GetLoadPresetAction()},
    {Editor::kSavePresetId, &m_editor->GetSavePresetAction()},
    {Editor::kResetPresetMIDISettingsId, &m_editor->GetResetMIDIAction()},
  };
  int named = 0;
  for (const auto& builtIn : builtIns)
  {
    SCOPED_TRACE(builtIn.id);
    ASSERT_NE(builtIn.action, nullptr) << "the core has a history";
    const bool hasButton = ButtonFor(builtIn.id) != nullptr;
    named += hasButton;
    EXPECT_EQ(Find<DataModel::Objects::IConstAction>(builtIn.id), hasButton ? builtIn.action : nullptr);
  }
  EXPECT_EQ(named, 7);
  // The About button tells about the plug-in and its skin.
  ASSERT_TRUE(RunUntilDrawn());
  ClickButton("DisplayAbout");
  const std::vector<Testing::CShownAlert> alerts = TakeAlerts();
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0].title, "About Quorvane's Stereo Phaser");
  EXPECT_NE(alerts[0].text.find("Skin design: Quorvane"), std::string::npos) << alerts[0].text;
}

// A vertical drag on each knob moves its parameter, in the plug-in itself,
// as one history step, and the knob and its value text show it.
TEST_F(CFactorySkinWindowTest, AVerticalDragOnEachKnobMovesItsParameterInOneStepAndTurnsItsPicture)
{
  ASSERT_TRUE(OpenEditor());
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
    Drag(rect, 0, up ? -30 : 30);
    EXPECT_TRUE(up ? Input(input) > before : Input(input) < before) << before << " to " << Input(input);
    ASSERT_TRUE(RunUntilDrawn());
    EXPECT_NE(Pixels(rect), shown);
    EXPECT_NE(Pixels(textRect), shownText) << "the value text follows";
    ExpectOneStepThroughTheButtons(input, before);
  }
  EXPECT_EQ(knobs, 7);
}

TEST_F(CFactorySkinWindowTest, ADragAlongTheStagesSliderChangesTheStagesInOneStepAndMovesItsThumb)
{
  ASSERT_TRUE(OpenEditor());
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
  ASSERT_TRUE(RunUntilDrawn());
  EXPECT_NE(Pixels(rect), shown);
  ExpectOneStepThroughTheButtons(5, before);
}

// The two-position switches: a click steps Shape to triangle and back, and
// Bypass on, in the plug-in's own parameters, each click one step.
TEST_F(CFactorySkinWindowTest, ClicksOnShapeAndBypassSwitchThePluginsParameters)
{
  ASSERT_TRUE(OpenEditor());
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
    Click(rect);
    EXPECT_EQ(Input(input), 1.0f);
    ASSERT_TRUE(RunUntilDrawn());
    const std::vector<std::uint32_t> on = Pixels(rect);
    EXPECT_NE(on, off);
    EXPECT_NE(Pixels(textRect), offText) << "the value text names the new position";
    ExpectOneStepThroughTheButtons(input, 0.0f);
    // The switch shows the redone position before it is clicked again.
    EXPECT_TRUE(Platform::Cocoa::Testing::RunUntil([&] { return Pixels(rect) == on; }));
    Click(rect);
    EXPECT_EQ(Input(input), 0.0f);
  }
}

// The snapshot of the panel: wherever no control or text lies, the
// background picture itself; each value text leaves ink in its rectangle.
TEST_F(CFactorySkinWindowTest, TheSnapshotShowsTheBackgroundPictureWhereNoControlCoversIt)
{
  ASSERT_TRUE(OpenEditor());
  ASSERT_TRUE(RunUntilDrawn());
  // The snapshot as a PNG file, read back as any picture is.
  const std::string shot = Folder().Path("factory.png");
  ASSERT_TRUE(Snapshot().WritePNG(shot));
  const std::vector<std::uint32_t> picture = PanelPixels(shot);
  ASSERT_FALSE(picture.empty()) << "not a picture of the panel's size";
  const std::vector<std::uint32_t> background = PanelPixels((Skin::kSkins / "background.png").string());
  ASSERT_FALSE(background.empty());
  const auto at = [](int x, int y) { return static_cast<size_t>(y) * Tools::kBackgroundWidth + x; };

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
      if (picture[at(x, y)] != background[at(x, y)] && differing++ < 5)
        ADD_FAILURE() << "at " << x << ", " << y << ": " << std::hex << picture[at(x, y)] << " for "
                      << background[at(x, y)];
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
        ink += picture[at(x, y)] != background[at(x, y)];
    EXPECT_GT(ink, 10);
  }
  EXPECT_EQ(values, 10);
}

// A skin of the user's chosen for the preset ("Set Preset Skin..."), then
// "Use Global Skin": the factory skin comes back, looking as it did.
TEST_F(CFactorySkinWindowTest, APresetSkinAndBackToTheGlobalSkinShowTheFactorySkinAgainAsItWas)
{
  Platform::Cocoa::Testing::CXDisplayLock display;
  ASSERT_TRUE(OpenEditor());
  ASSERT_TRUE(RunUntilDrawn());
  const Skin::SRect panel{0, 0, Tools::kBackgroundWidth, Tools::kBackgroundHeight};
  const std::vector<std::uint32_t> factory = Pixels(panel);
  const std::string own = WriteSkin(R"(<SKIN background_color="#3060A0" width="200" height="100"/>)", "own.xml");

  {
    GUI::Testing::COpenPanelAnswers answers({own});
    m_editor->SetPresetSkin();
    ASSERT_EQ(answers.Panels().size(), 1u);
    EXPECT_EQ(answers.Panels()[0].title, "Choose skin for current preset");
  }
  EXPECT_FALSE(m_editor->IsUsingDefaultSkin());
  EXPECT_EQ(std::string(m_editor->GetSkinFile()), own);
  ASSERT_TRUE(RunUntilDrawn());
  {
    const CPicture picture = Snapshot();
    EXPECT_EQ(picture.Width(), 200);
    EXPECT_EQ(picture.Height(), 100);
    EXPECT_EQ(picture.Pixel(100, 50), 0x3060A0u);
  }

  m_editor->UseGlobalSkin();
  EXPECT_TRUE(m_editor->IsUsingDefaultSkin());
  EXPECT_EQ(std::string(m_editor->GetSkinFile()), Skin::kPath);
  ASSERT_TRUE(RunUntilDrawn());
  EXPECT_EQ(Snapshot().Width(), Tools::kBackgroundWidth);
  // The same picture, but that Undo is enabled now: the switches were
  // history steps.
  const Skin::SElement* undo = ButtonFor("Undo");
  ASSERT_NE(undo, nullptr);
  const Skin::SRect undoRect = Skin::ControlRect(*undo);
  const std::vector<std::uint32_t> again = Pixels(panel);
  int differing = 0, undoDiffering = 0;
  for (size_t i = 0; i < again.size(); ++i)
  {
    const int x = static_cast<int>(i) % Tools::kBackgroundWidth, y = static_cast<int>(i) / Tools::kBackgroundWidth;
    if (again[i] == factory[i])
      continue;
    if (undoRect.Contains(x, y))
      ++undoDiffering;
    else if (differing++ < 5)
      ADD_FAILURE() << "at " << x << ", " << y << ": " << std::hex << again[i] << " for " << factory[i];
  }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(undoDiffering, 0);
  EXPECT_TRUE(Problems().empty()) << ::testing::PrintToString(Problems());
  EXPECT_TRUE(TakeAlerts().empty());
}

// A knob's lit scale in the editor's picture: lit pixels (the scale's cyan
// light, never the white pointer or the grey metal) left and right of the
// knob's centre column, where the top of the scale lies.
struct SLitHalves
{
  int left = 0;
  int right = 0;
};

// The bipolar knobs (Feedback, Wet, Gain) light their scale from its top:
// none at 0, only the left half at their minimum, only the right at their
// maximum; the others from the start: none at the minimum, both halves at
// the maximum. Read from the editor's own picture.
TEST_F(CFactorySkinWindowTest, BipolarKnobsLightTheirScaleFromTheCentreAndTheOthersFromTheStart)
{
  ASSERT_TRUE(OpenEditor());
  ASSERT_TRUE(RunUntilDrawn());
  const auto lit = [&](const Skin::SRect& rect) {
    SLitHalves halves;
    const std::vector<std::uint32_t> pixels = Pixels(rect);
    for (int y = 0; y < rect.height; ++y)
      for (int x = 0; x < rect.width; ++x)
      {
        const std::uint32_t w = pixels[static_cast<size_t>(y) * rect.width + x];
        const int r = w >> 16 & 255, g = w >> 8 & 255, b = w & 255;
        if (g < 120 || b < 140 || r > 120)
          continue;
        halves.left += x < rect.width / 2 - 3;
        halves.right += x > rect.width / 2 + 3;
      }
    return halves;
  };
  int bipolar = 0;
  for (const Skin::SElement& knob : Knobs())
  {
    const int input = InputIndex(knob);
    SCOPED_TRACE(knob.Get("param_id"));
    const auto& info = m_connections->GetInputParams()->GetAt(input).GetInfo();
    const bool centred = info.GetMin() == -info.GetMax();
    bipolar += centred;
    const Skin::SRect rect = Skin::ControlRect(knob);
    const struct
    {
      float value;
      bool left, right;
    } rows[] = {{info.GetMin(), centred, false}, {(info.GetMin() + info.GetMax()) / 2, !centred, false},
                {info.GetMax(), !centred, true}};
    for (const auto& row : rows)
    {
      SCOPED_TRACE(row.value);
      SetInput(input, row.value);
      // The picture follows on the skin's next frame.
      EXPECT_TRUE(Platform::Cocoa::Testing::RunUntil([&] {
        const SLitHalves halves = lit(rect);
        return (halves.left > 0) == row.left && (halves.right > 0) == row.right;
      })) << "lit left " << lit(rect).left << ", right " << lit(rect).right;
    }
  }
  EXPECT_EQ(bipolar, 3);
}

// The editor left alone sleeps: its skin's polls tick on the process's poll
// clock, which wakes the GUI thread only for a change and itself sleeps
// while nothing changes. A host's automation, set on a thread of the host's
// while the clock sleeps, wakes it and still turns the knob's picture and
// its value text (a lost wake would leave them as they were for good).
TEST_F(CFactorySkinWindowTest, AutomationWhileTheEditorIdlesTurnsTheKnob)
{
  ASSERT_TRUE(OpenEditor());
  ASSERT_TRUE(RunUntilDrawn());
  const Skin::SElement knob = Knobs().front();
  const int input = InputIndex(knob);
  const Skin::SRect rect = Skin::ControlRect(knob);
  const Skin::SElement* text = ValueTextFor(knob.Get("param_id"));
  ASSERT_NE(text, nullptr);
  const Skin::SRect textRect = Skin::ControlRect(*text);
  const auto& info = m_connections->GetInputParams()->GetAt(input).GetInfo();
  SetInput(input, info.GetMin());
  ASSERT_TRUE(RunUntilDrawn());
  const std::vector<std::uint32_t> knobBefore = Pixels(rect);
  const std::vector<std::uint32_t> textBefore = Pixels(textRect);
  System::CPollClock::CClaim claim;
  System::CPollClock* clock = claim.Acquire();
  ASSERT_NE(clock, nullptr);
  ASSERT_TRUE(Platform::Cocoa::Testing::RunUntil([&] { return clock->IsAsleep(); })) << "the idle editor's clock sleeps";
  std::thread host([&] { m_connections->GetInputParams()->GetAt(input).SetValue(info.GetMax()); });
  host.join();
  EXPECT_TRUE(Platform::Cocoa::Testing::RunUntil([&] { return Pixels(rect) != knobBefore; })) << "the knob turns";
  EXPECT_TRUE(Platform::Cocoa::Testing::RunUntil([&] { return Pixels(textRect) != textBefore; }))
    << "its value text follows";
}

// The title bar names the current preset: two factory presets chosen one
// after the other show their own names, in the published string and in the
// text's pixels, which differ from each other and from the bare panel.
TEST_F(CFactorySkinWindowTest, TheTitleBarNamesThePresetChosen)
{
  ASSERT_TRUE(OpenEditor());
  ASSERT_TRUE(RunUntilDrawn());
  Skin::SRect rect;
  for (const Skin::SElement& control : Controls())
    if (control.name == "TEXT" && control.Get("string_id") == Audio::Plugin::CAudioPluginSkinGUI::kPresetNameId)
      rect = Skin::ControlRect(control);
  ASSERT_GT(rect.width, 0) << "no text shows the preset's name";
  EXPECT_LT(rect.y + rect.height, Tools::kTitleHeight) << "in the title bar";
  auto* presets = m_connections->GetFactoryPresets();
  ASSERT_NE(presets, nullptr);
  ASSERT_GE(presets->GetCount(), 2);
  IConstStringObject* shown = Find<IConstStringObject>(Audio::Plugin::CAudioPluginSkinGUI::kPresetNameId);
  ASSERT_NE(shown, nullptr);
  const std::vector<std::uint32_t> bare = PanelPixels((Skin::kSkins / "background.png").string());
  ASSERT_FALSE(bare.empty());
  std::vector<std::vector<std::uint32_t>> pictures;
  for (int index : {1, 5})
  {
    const std::string preset = presets->GetAt(index).GetName();
    SCOPED_TRACE(preset);
    m_editor->LoadFactoryPreset(index);
    EXPECT_EQ(std::string(shown->GetValue()), preset);
    ASSERT_TRUE(RunUntilDrawn());
    pictures.push_back(Pixels(rect));
    int ink = 0;
    for (int y = 0; y < rect.height; ++y)
      for (int x = 0; x < rect.width; ++x)
        ink += pictures.back()[static_cast<size_t>(y) * rect.width + x] !=
               bare[static_cast<size_t>(rect.y + y) * Tools::kBackgroundWidth + rect.x + x];
    EXPECT_GT(ink, 20) << "the name leaves ink";
  }
  EXPECT_NE(pictures[0], pictures[1]);
  // Undo takes the name back with the controls.
  ClickButton("Undo");
  EXPECT_TRUE(Platform::Cocoa::Testing::RunUntil(
    [&] { return std::string(shown->GetValue()) == presets->GetAt(1).GetName(); }))
    << shown->GetValue();
}

// Each gesture of the manual's table (tests/rtas/ManualGestures.h), done on
// the editor's knobs as a hand does it, has the effect the manual tells.
TEST_F(CFactorySkinWindowTest, EveryGestureTheManualNamesDoesWhatItSays)
{
  ASSERT_TRUE(OpenEditor());
  ASSERT_TRUE(RunUntilDrawn());
  const Skin::SElement* feedback = ControlFor("dsp.input4");
  ASSERT_NE(feedback, nullptr);
  constexpr int kFeedback = 4;
  const Skin::SRect knob = Skin::ControlRect(*feedback);
  const auto& info = m_connections->GetInputParams()->GetAt(kFeedback).GetInfo();
  // One step: a frame of the strip, its positions.
  const float step = (info.GetMax() - info.GetMin()) / static_cast<float>(feedback->Int("images_count", 2) - 1);
  const float middle = (info.GetMin() + info.GetMax()) / 2;
  ASSERT_EQ(info.GetDefault(), middle);
  const auto clickKnob = [&] { Click(knob); };
  const auto expectPanel = [&](const char* what) {
    NSWindow* panel = nil;
    EXPECT_TRUE(Platform::Cocoa::Testing::RunUntil([&] { return (panel = FineEditPanel(info.GetName())) != nil; }))
      << what << " opened no fine-edit dialog";
    // Its box shows the value with six decimals.
    std::string boxText;
    NSArray* views = [[panel contentView] subviews];
    for (NSUInteger i = 0; i < [views count]; ++i)
      if ([[views objectAtIndex:i] isKindOfClass:[NSTextField class]])
        boxText = [[static_cast<NSTextField*>([views objectAtIndex:i]) stringValue] UTF8String];
    const std::size_t point = boxText.find('.');
    EXPECT_TRUE(point != std::string::npos && boxText.size() - point == 7) << "the box shows \"" << boxText << "\"";
    [panel close];
  };
  const std::map<std::string, std::function<void()>> performances = {
    {"Drag",
     [&] {
       // Every knob: 200 pixels sweep the whole range, 100 half of it.
       for (const Skin::SElement& control : Knobs())
       {
         const int input = InputIndex(control);
         SCOPED_TRACE(control.Get("param_id"));
         const auto& knobInfo = m_connections->GetInputParams()->GetAt(input).GetInfo();
         SetInput(input, knobInfo.GetMin());
         Drag(Skin::ControlRect(control), 0, -200);
         EXPECT_TRUE(Reaches(input, knobInfo.GetMax())) << Input(input);
         // The middle is a frame of a strip with a centre frame, half a
         // frame from one otherwise.
         Drag(Skin::ControlRect(control), 0, 100);
         const float frame =
           (knobInfo.GetMax() - knobInfo.GetMin()) / static_cast<float>(control.Int("images_count", 2) - 1);
         EXPECT_TRUE(Reaches(input, (knobInfo.GetMin() + knobInfo.GetMax()) / 2, frame / 2 + Near(input)))
           << Input(input);
       }
     }},
    {"Shift-drag",
     [&] {
       SetInput(kFeedback, middle);
       const int x = knob.CentreX(), y = knob.CentreY();
       Mouse(NSLeftMouseDown, x, y, NSShiftKeyMask);
       Mouse(NSLeftMouseDragged, x, y - 50, NSShiftKeyMask);
       Mouse(NSLeftMouseDragged, x, y - 100, NSShiftKeyMask);
       Mouse(NSLeftMouseUp, x, y - 100, NSShiftKeyMask);
       // A tenth of the half range that 100 pixels cover.
       EXPECT_TRUE(Reaches(kFeedback, middle + (info.GetMax() - info.GetMin()) / 20)) << Input(kFeedback);
     }},
    {"Right-click",
     [&] {
       SetInput(kFeedback, 50.0f);
       Mouse(NSRightMouseDown, knob.CentreX(), knob.CentreY());
       Mouse(NSRightMouseUp, knob.CentreX(), knob.CentreY());
       EXPECT_TRUE(Reaches(kFeedback, info.GetDefault())) << Input(kFeedback);
     }},
    {"Alt-click",
     [&] {
       SetInput(kFeedback, 50.0f);
       Mouse(NSLeftMouseDown, knob.CentreX(), knob.CentreY(), NSAlternateKeyMask);
       Mouse(NSLeftMouseUp, knob.CentreX(), knob.CentreY(), NSAlternateKeyMask);
       EXPECT_TRUE(Reaches(kFeedback, info.GetDefault())) << Input(kFeedback);
     }},
    {"Double-click",
     [&] {
       clickKnob();
       Mouse(NSLeftMouseDown, knob.CentreX(), knob.CentreY(), 0, 2);
       Mouse(NSLeftMouseUp, knob.CentreX(), knob.CentreY(), 0, 2);
       expectPanel("a double click");
     }},
    {"Mouse wheel",
     [&] {
       // Once the editor has been clicked, the control under the pointer.
       SetInput(kFeedback, middle);
       Click(knob);
       [Window() sendEvent:ScrollWheelEvent(Window(), At(knob.CentreX(), knob.CentreY()), 2)];
       EXPECT_TRUE(Reaches(kFeedback, middle + 2 * step)) << Input(kFeedback);
     }},
  };
  for (const std::string& gesture : Tessel::Testing::Manual::Gestures())
  {
    SCOPED_TRACE(gesture);
    const auto performance = performances.find(gesture);
    ASSERT_NE(performance, performances.end()) << "the manual names a gesture nobody tried";
    performance->second();
  }
  EXPECT_EQ(performances.size(), Tessel::Testing::Manual::Gestures().size());
}

// The pointer-driven tests: "RealPointer" in their names makes ctest run
// them alone.
class CFactorySkinRealPointerTest : public CFactorySkinWindowTest
{
protected:
  void SetUp() override
  {
    CFactorySkinWindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    if (!m_pointer.IsAvailable())
      TESSEL_SKIP_WITHOUT_DISPLAY("no XTEST on this display");
    ASSERT_NE(GUI::OSXGUIUtils::GetMainScreen(&m_screen), nil);
  }

  // Near the screen's top-left corner, away from a menu that pops up from
  // the skin's buttons, down and to the right.
  NSPoint ParkPoint() const { return NSMakePoint(NSMinX(m_screen) + 10, NSMaxY(m_screen) - 10); }

  Platform::Cocoa::Testing::CXPointer m_pointer;
  NSRect m_screen = NSZeroRect;
};

// The skin's menu button pops the editor's main menu up at the pointer,
// once the click has ended; a timer of the menu's tracking loop dismisses
// it over no item, and nothing runs.
TEST_F(CFactorySkinRealPointerTest, TheMenuButtonPopsUpTheEditorsMainMenu)
{
  ASSERT_TRUE(OpenEditor());
  ASSERT_TRUE(RunUntilDrawn());
  const Skin::SElement* button = ButtonFor("OpenMenu");
  ASSERT_NE(button, nullptr);
  const Skin::SRect rect = Skin::ControlRect(*button);
  m_pointer.MoveTo([Window() convertBaseToScreen:At(rect.CentreX(), rect.CentreY())]);
  GUI::Testing::COpenPanelAnswers noPanel({});
  std::vector<std::string> items;
  GUI::Testing::CPopupMenuDriver driver(m_pointer, ParkPoint(), {}, nil, [&items](NSMenu* menu) {
    for (NSInteger i = 0; i < [menu numberOfItems]; ++i)
      items.push_back([[[menu itemAtIndex:i] title] UTF8String]);
  });
  Click(rect);
  EXPECT_TRUE(Platform::Cocoa::Testing::RunUntil([&] { return driver.IsReleased(); }));
  for (const char* item : {"Factory Presets", "Set Preset Skin...", "Use Global Skin", "Undo", "Redo",
                           "Load Preset...", "Save Preset...", "Global Settings...", "User Manual", "About"})
  {
    SCOPED_TRACE(item);
    EXPECT_EQ(std::count(items.begin(), items.end(), item), 1);
  }
  // The tracking has ended inside that pass; no item ran.
  EXPECT_TRUE(noPanel.Panels().empty());
  EXPECT_TRUE(TakeAlerts().empty());
  EXPECT_TRUE(m_editor->IsUsingDefaultSkin());
  EXPECT_EQ(std::string(m_editor->GetSkinFile()), Skin::kPath);
}

} // namespace
} // namespace Tessel::SkinEngine
