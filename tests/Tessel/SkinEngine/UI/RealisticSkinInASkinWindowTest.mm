#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "foundation/Serialization/CMemDataObject.h"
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

} // namespace
} // namespace Tessel::SkinEngine::Testing
