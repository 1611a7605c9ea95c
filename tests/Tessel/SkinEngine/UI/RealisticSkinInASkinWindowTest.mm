#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/Serialization/CMemDataObject.h"
#include "gui/cocoa/OSXGUIUtils.h"
#include "tests/gui/cocoa/CPopupMenuDriver.h"
#include "tests/platform/cocoa/CXPointer.h"
#include "tests/Tessel/SkinEngine/UI/CCountingHistory.h"
#include "tests/Tessel/SkinEngine/UI/CPhaserInstance.h"
#include "tests/Tessel/SkinEngine/UI/RealisticSkin.h"
#include "tests/Tessel/SkinEngine/UI/SkinWindowFixture.h"

namespace Tessel::SkinEngine::Testing {
namespace {

namespace Skin = RealisticSkin;
using Tessel::Testing::FrameOfColor;

// A box of pixels, inclusive; empty when right < left.
struct SBox
{
  int left = 0, top = 0, right = -1, bottom = -1;

  bool IsEmpty() const { return right < left; }
  void Add(int x, int y)
  {
    if (IsEmpty())
    {
      *this = {x, y, x, y};
      return;
    }
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  }
  bool Within(const Skin::SPlace& place) const
  {
    return !IsEmpty() && left >= place.x && top >= place.y && right < place.x + place.width &&
           bottom < place.y + place.height;
  }
  bool Overlaps(const SBox& other) const
  {
    return !IsEmpty() && !other.IsEmpty() && left <= other.right && other.left <= right && top <= other.bottom &&
           other.top <= bottom;
  }
};

std::ostream& operator<<(std::ostream& out, const SBox& box)
{
  return out << "(" << box.left << ", " << box.top << ") - (" << box.right << ", " << box.bottom << ")";
}

// The realistic skin over a running stereo phaser core, built as the editor
// builds it: pre-parse, the core's objects and the built-in actions
// published, load into a skin window in a real window, drawn. Its window
// records its history steps.
class RealisticSkinInASkinWindowTest : public CSkinWindowTest
{
protected:
  void SetUp() override
  {
    CSkinWindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    [Window() setContentSize:NSMakeSize(Skin::kWidth, Skin::kHeight)];
    Host().SetSize(Core::C2DSize(Skin::kWidth, Skin::kHeight));
    path = Skin::WriteRealisticSkin(Folder().GetRoot());
    ASSERT_FALSE(path.empty());
    SkinWindow().SetHistoryManager(&history);
    ASSERT_TRUE(Open(SkinWindow()));
  }

  void TearDown() override
  {
    if (!IsSkipped())
      SkinWindow().SetHistoryManager(nullptr);
    CSkinWindowTest::TearDown();
  }

  // The editor's road into the window; every alert is a failure.
  bool Open(CGUISkinWindow& window)
  {
    ISkinModelExposure* exposure = window.PreParse(path.c_str());
    if (exposure == nullptr)
      return false;
    phaser.Publish(window, *exposure);
    const bool loaded = window.LoadSkin(Host(), path.c_str(), true);
    for (const CShownAlert& alert : TakeAlerts())
      ADD_FAILURE() << alert.title << ": " << alert.text;
    return loaded && RunUntilDrawn();
  }

  CPicture Drawn()
  {
    EXPECT_TRUE(RunUntilDrawn());
    [SkinView() displayIfNeeded];
    return Snapshot();
  }
  // The box around the pixels for which match holds.
  static SBox BoxOf(const CPicture& picture, const std::function<bool(std::uint32_t)>& match)
  {
    SBox box;
    for (int y = 0; y < picture.Height(); ++y)
      for (int x = 0; x < picture.Width(); ++x)
        if (match(picture.Pixel(x, y)))
          box.Add(x, y);
    return box;
  }
  static SBox BoxOf(const CPicture& picture, std::uint32_t rgb)
  {
    return BoxOf(picture, [rgb](std::uint32_t pixel) { return pixel == rgb; });
  }
  // The pixels of the place that differ from the other picture's.
  static int Changed(const CPicture& before, const CPicture& after, const Skin::SPlace& place)
  {
    int changed = 0;
    for (int y = place.y; y < place.y + place.height; ++y)
      for (int x = place.x; x < place.x + place.width; ++x)
        changed += before.Pixel(x, y) != after.Pixel(x, y);
    return changed;
  }
  // The frame a strip knob shows at its middle.
  static int KnobFrame(const CPicture& picture, const Skin::SPlace& knob)
  {
    return FrameOfColor(picture.Pixel(knob.x + knob.width / 2, knob.y + knob.height / 2));
  }
  // The frame a knob over a parameter of that normalised position shows.
  static int FrameFor(float position)
  {
    return static_cast<int>(position * (Skin::kKnobFrames - 1) + 0.5f) % Tessel::Testing::kFrameColorCount;
  }
  static int MidX(const Skin::SPlace& place) { return place.x + place.width / 2; }
  static int MidY(const Skin::SPlace& place) { return place.y + place.height / 2; }

  void Drag(int fromX, int fromY, int toX, int toY)
  {
    Mouse(NSLeftMouseDown, fromX, fromY);
    Mouse(NSLeftMouseDragged, (fromX + toX) / 2, (fromY + toY) / 2);
    Mouse(NSLeftMouseDragged, toX, toY);
    Mouse(NSLeftMouseUp, toX, toY);
  }

  // The host's parameter object behind "dsp.input<index>", as the core sees
  // it, and the skin's view of it.
  float HostValue(int index) { return phaser.Input(index).GetValue(); }
  IParamObject& Input(int index)
  {
    IParamObject* param = Find<IParamObject>(("dsp.input" + std::to_string(index)).c_str());
    EXPECT_NE(param, nullptr) << index;
    return *param;
  }
  float Position(int index)
  {
    IParamObject& param = Input(index);
    const float min = param.GetInfo().GetMin();
    const float max = param.GetInfo().GetMax();
    return (param.GetValue() - min) / (max - min);
  }

  // The text field under the middle of the place, nil if none.
  NSTextField* FieldAt(NSView* view, const Skin::SPlace& place)
  {
    if ([view isKindOfClass:[NSTextField class]])
    {
      const NSRect frame = [[view superview] convertRect:[view frame] toView:SkinView()];
      const NSPoint mid = [SkinView() convertPoint:At(MidX(place), MidY(place)) fromView:nil];
      if (NSPointInRect(mid, frame))
        return (NSTextField*)view;
    }
    NSArray* subviews = [view subviews];
    for (NSUInteger i = 0; i < [subviews count]; ++i)
      if (NSTextField* field = FieldAt([subviews objectAtIndex:i], place))
        return field;
    return nil;
  }
  // The edit box at the place, its whole text typed over, and Return.
  void TypeInto(const Skin::SPlace& place, const char* text)
  {
    NSTextField* field = FieldAt(SkinView(), place);
    ASSERT_NE(field, nil) << place.name;
    CSkinWindowTest::TypeInto(field, text);
    Key(@"\r");
  }

  CPhaserInstance phaser;
  // Outlives the skin window, which the fixture's TearDown destroys.
  CCountingHistory history;
  std::string path;
};

TEST_F(RealisticSkinInASkinWindowTest, TheSkinLoadsOverThePhasersParametersWithoutAMessage)
{
  EXPECT_TRUE(SkinWindow().IsLoaded());
  EXPECT_STREQ(SkinWindow().GetSkinName(), "Realistic Phaser");
  // Every input of the core resolved, read-write.
  for (int index = 0; index < 10; ++index)
  {
    SCOPED_TRACE(index);
    IParamObject& param = Input(index);
    EXPECT_EQ(param.GetValue(), HostValue(index));
  }
  for (const char* id : {"band[0].gain", "band[2].gain", "band.count", "graph.x_zoom", "logo.opacity"})
    EXPECT_NE(Find<IConstParamObject>(id), nullptr) << id;
  EXPECT_NE(Find<IConstStringObject>("note"), nullptr);
  EXPECT_EQ(Find<IParamObject>("band[3].gain"), nullptr);
  EXPECT_EQ(history.records, 0);
}

TEST_F(RealisticSkinInASkinWindowTest, EveryPictureIsDrawnInItsPlaceAloneOverTheBackgroundAndShowsItsValue)
{
  const CPicture picture = Drawn();
  ASSERT_EQ(picture.Width(), Skin::kWidth);
  ASSERT_EQ(picture.Height(), Skin::kHeight);
  const auto is = [](std::uint32_t rgb) { return [rgb](std::uint32_t pixel) { return pixel == rgb; }; };
  const auto either = [](std::uint32_t a, std::uint32_t b) {
    return [=](std::uint32_t pixel) { return pixel == a || pixel == b; };
  };
  const auto knobFrame = [](std::uint32_t pixel) { return FrameOfColor(pixel) >= 0; };
  const auto meterFrame = [](std::uint32_t pixel) {
    for (int frame = 0; frame < Skin::kMeterFrames; ++frame)
      if (pixel == Skin::MeterColor(frame))
        return true;
    return false;
  };
  const auto bandFrame = [](std::uint32_t pixel) {
    for (int frame = 0; frame < Skin::kBandFrames; ++frame)
      if (pixel == Skin::BandColor(frame))
        return true;
    return false;
  };
  struct SShown
  {
    Skin::SPlace place;
    std::function<bool(std::uint32_t)> match;
  };
  std::vector<SShown> shown = {
    {Skin::kLogoPlace, is(Skin::kLogo)},
    {Skin::kFeedbackKnob, knobFrame},
    {Skin::kDryKnob, knobFrame},
    {Skin::kWetKnob, knobFrame},
    {Skin::kGainKnob, knobFrame},
    {Skin::kDepthMeter, meterFrame},
    {Skin::kWetBar, either(Skin::kBar, Skin::kBarSelected)},
    {Skin::kStagesTrack, either(Skin::kTrack, Skin::kTrackSelected)},
    {Skin::kShapeButton, either(Skin::kShapeFrames[0], Skin::kShapeFrames[1])},
    {Skin::kShapeMenu, is(Skin::kMenuButton)},
    {Skin::kHoldSwitch, is(Skin::kHoldOff)},
  };
  for (int i = 0; i < 5; ++i)
    shown.push_back({{"action", Skin::kActionsX + i * Skin::kActionSide, Skin::kActionsY, Skin::kActionSide,
                      Skin::kActionSide},
                     is(Skin::kActionColors[i])});
  // The bands' knobs side by side, filling their row.
  shown.push_back({{"bands", Skin::kBandsX, Skin::kBandsY, Skin::kBandSide * Skin::kBandCount, Skin::kBandSide},
                   bandFrame});

  // Each picture fills its place, looked for a few pixels around it.
  std::vector<SBox> boxes;
  for (const SShown& item : shown)
  {
    SCOPED_TRACE(item.place.name);
    const Skin::SPlace& place = item.place;
    SBox box;
    for (int y = std::max(0, place.y - 6); y < std::min(Skin::kHeight, place.y + place.height + 6); ++y)
      for (int x = std::max(0, place.x - 6); x < std::min(Skin::kWidth, place.x + place.width + 6); ++x)
        if (item.match(picture.Pixel(x, y)))
          box.Add(x, y);
    EXPECT_TRUE(box.Within(place)) << box;
    EXPECT_EQ(box.right - box.left + 1, place.width) << box;
    EXPECT_EQ(box.bottom - box.top + 1, place.height) << box;
    for (const SBox& other : boxes)
      EXPECT_FALSE(box.Overlaps(other)) << box << " and " << other;
    boxes.push_back(box);
  }
  // The slider's thumb stands on its track.
  const SBox thumb = BoxOf(picture, Skin::kThumb);
  const Skin::SPlace slider{"slider", Skin::kStagesTrack.x - (Skin::kThumbWidth - 1) / 2, 0,
                            Skin::kStagesTrack.width + Skin::kThumbWidth - 1, Skin::kHeight};
  EXPECT_TRUE(thumb.Within(slider)) << thumb;
  EXPECT_EQ(thumb.bottom - thumb.top + 1, Skin::kThumbHeight);
  EXPECT_EQ((thumb.top + thumb.bottom) / 2, Skin::kStagesTrack.y + (Skin::kStagesTrack.height - 1) / 2) << thumb;

  // What each shows follows its parameter.
  EXPECT_EQ(KnobFrame(picture, Skin::kFeedbackKnob), FrameFor(Position(4)));
  EXPECT_EQ(KnobFrame(picture, Skin::kDryKnob), FrameFor(Position(2)));
  EXPECT_EQ(KnobFrame(picture, Skin::kWetKnob), FrameFor(Position(3)));
  EXPECT_EQ(KnobFrame(picture, Skin::kGainKnob), FrameFor(Position(1)));
  EXPECT_EQ(picture.Pixel(MidX(Skin::kDepthMeter), MidY(Skin::kDepthMeter)),
            Skin::MeterColor(static_cast<int>(Position(6) * (Skin::kMeterFrames - 1) + 0.5f)));
  for (int i = 0; i < Skin::kBandCount; ++i)
    EXPECT_EQ(picture.Pixel(Skin::kBandsX + i * Skin::kBandSide + Skin::kBandSide / 2, Skin::kBandsY + 16),
              Skin::BandColor(4))
      << "band " << i << " at its default, 0.5";
  EXPECT_EQ(picture.Pixel(MidX(Skin::kShapeButton), MidY(Skin::kShapeButton)),
            Skin::kShapeFrames[Input(8).GetValue() > 0.5f ? 1 : 0]);

  // Nothing outside the cells.
  const std::vector<Skin::SPlace> cells = Skin::Cells();
  int strays = 0;
  for (int y = 0; y < Skin::kHeight; ++y)
    for (int x = 0; x < Skin::kWidth; ++x)
    {
      const bool inCell = std::any_of(cells.begin(), cells.end(), [=](const Skin::SPlace& cell) {
        return x >= cell.x && y >= cell.y && x < cell.x + cell.width && y < cell.y + cell.height;
      });
      if (!inCell && picture.Pixel(x, y) != Skin::kBackground && strays++ < 5)
        ADD_FAILURE() << "at " << x << ", " << y << ": " << std::hex << picture.Pixel(x, y);
    }
  EXPECT_EQ(strays, 0);
  // The cells themselves keep apart.
  for (size_t i = 0; i < cells.size(); ++i)
    for (size_t j = i + 1; j < cells.size(); ++j)
    {
      const SBox a{cells[i].x, cells[i].y, cells[i].x + cells[i].width - 1, cells[i].y + cells[i].height - 1};
      const SBox b{cells[j].x, cells[j].y, cells[j].x + cells[j].width - 1, cells[j].y + cells[j].height - 1};
      EXPECT_FALSE(a.Overlaps(b)) << cells[i].name << " and " << cells[j].name;
    }
}

// Each gesture through the window moves what its widget is bound to (the
// phaser's parameter, as the host sees it too, or the skin's own), every
// widget that shows it draws anew, and the whole gesture is one step of
// history.
TEST_F(RealisticSkinInASkinWindowTest, EachGestureMovesItsObjectRepaintsItsViewersAndIsOneHistoryRecord)
{
  const Skin::SPlace feedbackValue{"feedback value", 14, 122, 80, 16};
  const Skin::SPlace stagesValue{"stages value", 10, 196, 170, 16};
  const Skin::SPlace lfoTable{"lfo table", 200, 50, 220, 140};
  const Skin::SPlace secondBand{"band 1", Skin::kBandsX + Skin::kBandSide, Skin::kBandsY, Skin::kBandSide,
                                Skin::kBandSide};
  const Skin::SPlace bandsText{"bands text", 570, 170, 60, 20};
  const Skin::SPlace fourthBand{"band 3", Skin::kBandsX + 3 * Skin::kBandSide, Skin::kBandsY, Skin::kBandSide,
                                Skin::kBandSide};
  const struct
  {
    const char* gesture;
    // The objects it moves: dsp.input<index>, or a parameter of the skin.
    std::vector<int> inputs;
    const char* skinParam;
    std::function<void()> run;
    std::vector<Skin::SPlace> viewers;
  } rows[] = {
    {"a drag up the feedback knob", {4}, nullptr,
     [&] { Drag(MidX(Skin::kFeedbackKnob), MidY(Skin::kFeedbackKnob), MidX(Skin::kFeedbackKnob),
                MidY(Skin::kFeedbackKnob) - 30); },
     {Skin::kFeedbackKnob, feedbackValue}},
    {"a drag of the slider's thumb to the right", {5}, nullptr,
     [&] {
       const SBox thumb = BoxOf(Drawn(), Skin::kThumb);
       const int x = (thumb.left + thumb.right) / 2, y = (thumb.top + thumb.bottom) / 2;
       Drag(x, y, x + 60, y);
     },
     {Skin::kStagesTrack, stagesValue}},
    {"a drag across the scratch pad, down: the stereo spread starts at its top", {6, 9}, nullptr,
     [&] { Drag(MidX(Skin::kScratchPad), MidY(Skin::kScratchPad), MidX(Skin::kScratchPad) + 25,
                MidY(Skin::kScratchPad) + 20); },
     {Skin::kDepthMeter, lfoTable}},
    {"a click on the shape button", {8}, nullptr,
     [&] {
       Mouse(NSLeftMouseDown, MidX(Skin::kShapeButton), MidY(Skin::kShapeButton));
       Mouse(NSLeftMouseUp, MidX(Skin::kShapeButton), MidY(Skin::kShapeButton));
     },
     {Skin::kShapeButton}},
    {"a drag up the second band's knob", {}, "band[1].gain",
     [&] { Drag(MidX(secondBand), MidY(secondBand), MidX(secondBand), MidY(secondBand) - 20); }, {secondBand}},
    {"a gain typed into its box", {1}, nullptr, [&] { TypeInto(Skin::kGainBox, "-6"); }, {Skin::kGainKnob}},
    {"a click on the bands' count", {}, "band.count",
     [&] {
       Mouse(NSLeftMouseDown, 600, 180);
       Mouse(NSLeftMouseUp, 600, 180);
     },
     {bandsText, fourthBand}},
  };
  // The pointer comes in over the skin, away from its widgets.
  Mouse(NSMouseMoved, 636, 236);
  for (const auto& row : rows)
  {
    SCOPED_TRACE(row.gesture);
    std::vector<float> before;
    for (int index : row.inputs)
      before.push_back(Input(index).GetValue());
    const float skinBefore = row.skinParam != nullptr ? Value(row.skinParam) : 0.0f;
    const int records = history.records;
    const CPicture was = Drawn();

    row.run();
    Mouse(NSMouseMoved, 636, 236);

    for (size_t i = 0; i < row.inputs.size(); ++i)
    {
      SCOPED_TRACE(row.inputs[i]);
      EXPECT_NE(Input(row.inputs[i]).GetValue(), before[i]);
      EXPECT_EQ(HostValue(row.inputs[i]), Input(row.inputs[i]).GetValue()) << "the core has it";
    }
    if (row.skinParam != nullptr)
    {
      EXPECT_NE(Value(row.skinParam), skinBefore);
    }
    const CPicture is = Drawn();
    for (const Skin::SPlace& viewer : row.viewers)
      EXPECT_GT(Changed(was, is, viewer), 0) << viewer.name << " was not drawn anew";
    EXPECT_EQ(history.records, records + 1);
  }
  // The meters show their parameters and take no gesture.
  const float depth = Input(6).GetValue();
  Drag(MidX(Skin::kDepthMeter), MidY(Skin::kDepthMeter), MidX(Skin::kDepthMeter), MidY(Skin::kDepthMeter) - 30);
  Drag(MidX(Skin::kWetBar), MidY(Skin::kWetBar), MidX(Skin::kWetBar), MidY(Skin::kWetBar) - 30);
  EXPECT_EQ(Input(6).GetValue(), depth);
  EXPECT_EQ(history.records, static_cast<int>(std::size(rows)));
  // The knobs show their new values' frames.
  const CPicture picture = Drawn();
  EXPECT_EQ(KnobFrame(picture, Skin::kFeedbackKnob), FrameFor(Position(4)));
  EXPECT_EQ(KnobFrame(picture, Skin::kGainKnob), FrameFor(Position(1)));
  EXPECT_EQ(HostValue(1), -6.0f);
}

// The skin's persistent values, its collection's count and its 3D
// viewpoint come back from the window's saved state, in a second window as
// a new editor makes it and in the same window after its view was closed.
TEST_F(RealisticSkinInASkinWindowTest, TheSavedStateComesBackInASecondWindowAndAfterAReload)
{
  const struct
  {
    const char* id;
    float value;
  } values[] = {
    {"brightness", 0.4f}, {"tilt", -0.5f}, {"pad_x", 0.125f}, {"pad_y", 0.875f}, {"band.count", 4.0f},
    {"band[0].gain", 0.25f}, {"band[3].gain", 0.75f}, {"view.transform.ry", 30.0f}, {"view.transform.tz", -3.0f},
  };
  for (const auto& value : values)
    Set(value.id, value.value);
  IStringObject* note = Find<IStringObject>("note");
  ASSERT_NE(note, nullptr);
  note->SetValue("Slow and deep");
  const auto expectRestored = [&](const char* where) {
    SCOPED_TRACE(where);
    for (const auto& value : values)
      EXPECT_NEAR(Value(value.id), value.value, 1e-4) << value.id;
    IStringObject* restored = Find<IStringObject>("note");
    ASSERT_NE(restored, nullptr);
    EXPECT_STREQ(restored->GetValue(), "Slow and deep");
    EXPECT_EQ(Value("logo.opacity"), 0.4f) << "the model drives the logo's published opacity";
    const CPicture picture = Drawn();
    EXPECT_NE(picture.Pixel(MidX(Skin::kLogoPlace), MidY(Skin::kLogoPlace)), Skin::kLogo) << "the logo is dimmed";
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(picture.Pixel(Skin::kBandsX + i * Skin::kBandSide + Skin::kBandSide / 2, Skin::kBandsY + 16),
                Skin::BandColor(static_cast<int>(Value(("band[" + std::to_string(i) + "].gain").c_str()) *
                                                   (Skin::kBandFrames - 1) + 0.5f)))
        << "band " << i;
    EXPECT_EQ(history.records, 0) << "restoring is no gesture";
  };

  Serialization::CMemDataObject saved;
  ASSERT_TRUE(SkinWindow().Serialize(saved));
  SkinWindow().SetHistoryManager(nullptr);
  CGUISkinWindow& second = NewSkinWindow();
  second.SetHistoryManager(&history);
  ASSERT_TRUE(second.DeSerialize(saved));
  ASSERT_TRUE(Open(second));
  expectRestored("a second window");

  CloseView();
  EXPECT_FALSE(SkinWindow().IsLoaded());
  ASSERT_TRUE(Open(SkinWindow()));
  expectRestored("reloaded");
}

// The window near the screen's top-right corner, where the real pointer
// chooses menu entries (CPopupMenuDriver) away from where other tests open
// windows.
class RealisticSkinInASkinWindowRealPointerTest : public RealisticSkinInASkinWindowTest
{
protected:
  void SetUp() override
  {
    RealisticSkinInASkinWindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    if (!m_pointer.IsAvailable())
      GTEST_SKIP() << "no XTEST on this display";
    ASSERT_NE(GUI::OSXGUIUtils::GetMainScreen(&m_screen), nil);
    [Window() setFrameTopLeftPoint:NSMakePoint(NSMaxX(m_screen) - Skin::kWidth - 20, NSMaxY(m_screen) - 40)];
    ASSERT_TRUE(RunUntilDrawn());
  }

  void TearDown() override
  {
    if (m_pointer.IsAvailable())
      m_pointer.MoveTo(ParkPoint());
    RealisticSkinInASkinWindowTest::TearDown();
  }

  // Clicks the middle of the place while a driver releases the button over
  // the entry at choice; the titles of the menu that showed.
  std::vector<std::string> ChooseAt(const Skin::SPlace& place, int choice)
  {
    std::vector<std::string> titles;
    GUI::Testing::CPopupMenuDriver driver(m_pointer, ParkPoint(), {choice}, nil, [&](NSMenu* menu) {
      for (NSInteger index = 0; index < [menu numberOfItems]; ++index)
        titles.push_back([[[menu itemAtIndex:index] title] UTF8String]);
    });
    Mouse(NSLeftMouseDown, MidX(place), MidY(place));
    Mouse(NSLeftMouseUp, MidX(place), MidY(place));
    return titles;
  }

private:
  NSPoint ParkPoint() const { return NSMakePoint(NSMaxX(m_screen) - 10, NSMaxY(m_screen) - 10); }

  Platform::Cocoa::Testing::CXPointer m_pointer;
  NSRect m_screen = NSZeroRect;
};

TEST_F(RealisticSkinInASkinWindowRealPointerTest, AMenuChoiceSetsTheShapeTheButtonShowsItInOneHistoryRecord)
{
  ASSERT_EQ(Input(8).GetValue(), 0.0f);
  const CPicture was = Drawn();
  const std::vector<std::string> titles = ChooseAt(Skin::kShapeMenu, 1);
  EXPECT_EQ(titles.size(), 2u) << "one entry per shape";
  EXPECT_EQ(Input(8).GetValue(), 1.0f);
  EXPECT_EQ(HostValue(8), 1.0f);
  const CPicture is = Drawn();
  EXPECT_EQ(is.Pixel(MidX(Skin::kShapeButton), MidY(Skin::kShapeButton)), Skin::kShapeFrames[1]);
  EXPECT_GT(Changed(was, is, Skin::kShapeButton), 0);
  EXPECT_EQ(history.records, 1);
}

} // namespace
} // namespace Tessel::SkinEngine::Testing
