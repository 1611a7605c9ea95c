#pragma once

// The pictures of the stereo phaser's skin that make_skin_images draws into
// the data folder's Skins/, with their sizes and frame counts. The skin names
// the same files and repeats these figures ("images_count", sizes), and a
// test holds the two together.

#include <string>
#include <vector>

namespace Tessel::Tools {

// One picture file: frames of width x frameHeight pixels stacked from top to
// bottom (a single picture is one frame).
struct SkinImage
{
  std::string file;
  int width = 0;
  int frameHeight = 0;
  int frames = 1;
};

// Knobs: film strips whose pointer sweeps kKnobSweep radians clockwise from
// kKnobStartAngle (radians counter-clockwise from +x in y-up space, the
// lower left) at the first frame to the lower right at the last. The lit
// arc of a plain strip runs from the start to the pointer; that of a
// bipolar strip ("_bipolar", for controls whose range is centred on 0) from
// the top of the scale to the pointer, so that its middle frame, which
// shows 0, has none. Bipolar strips have an odd number of frames: the
// middle one is exactly the centre.
constexpr double kKnobStartAngle = 1.25 * 3.14159265358979323846;
constexpr double kKnobSweep = 1.5 * 3.14159265358979323846;
constexpr int kKnobSide = 64;
constexpr int kSmallKnobSide = 44;
constexpr int kKnobFrames = 128;
constexpr int kBipolarKnobFrames = 129;

// The horizontal slider: a track and its filled part of the same size, and
// a thumb centred on the value.
constexpr int kSliderWidth = 184;
constexpr int kSliderHeight = 14;
constexpr int kSliderThumbWidth = 18;
constexpr int kSliderThumbHeight = 26;

// Two-frame switches, frame i showing the value i: the bypass and the LFO
// shape (0 sine, 1 triangle).
constexpr int kSwitchFrames = 2;
constexpr int kBypassWidth = 56;
constexpr int kBypassHeight = 26;
constexpr int kShapeWidth = 72;
constexpr int kShapeHeight = 26;

// Action buttons: "button_<symbol><state>.png" for every symbol and state,
// square; the state suffixes are those the skin finds beside "image".
constexpr int kButtonSide = 28;
inline const std::vector<std::string>& ButtonSymbols()
{
  static const std::vector<std::string> symbols = {"menu", "load", "save", "undo", "redo", "manual", "about"};
  return symbols;
}
inline const std::vector<std::string>& ButtonStates()
{
  static const std::vector<std::string> states = {"", "_disabled", "_hover", "_focus", "_pushed"};
  return states;
}

// The background panel: a title bar kTitleHeight high over three grouping
// frames (x, y, width, height from the top-left): the phaser, its LFO and
// the output mix.
constexpr int kBackgroundWidth = 600;
constexpr int kBackgroundHeight = 320;
constexpr int kTitleHeight = 48;
constexpr int kGroupFrames[3][4] = {{12, 60, 216, 248}, {238, 60, 170, 248}, {418, 60, 170, 248}};

inline std::string ButtonFile(const std::string& symbol, const std::string& state)
{
  return "button_" + symbol + state + ".png";
}

// Every file the tool writes.
inline std::vector<SkinImage> SkinImages()
{
  std::vector<SkinImage> images = {
    {"background.png", kBackgroundWidth, kBackgroundHeight, 1},
    {"knob_bipolar.png", kKnobSide, kKnobSide, kBipolarKnobFrames},
    {"knob_bipolar_hover.png", kKnobSide, kKnobSide, kBipolarKnobFrames},
    {"knob_small.png", kSmallKnobSide, kSmallKnobSide, kKnobFrames},
    {"knob_small_hover.png", kSmallKnobSide, kSmallKnobSide, kKnobFrames},
    {"knob_small_bipolar.png", kSmallKnobSide, kSmallKnobSide, kBipolarKnobFrames},
    {"knob_small_bipolar_hover.png", kSmallKnobSide, kSmallKnobSide, kBipolarKnobFrames},
    {"slider.png", kSliderWidth, kSliderHeight, 1},
    {"slider_selected.png", kSliderWidth, kSliderHeight, 1},
    {"slider_thumb.png", kSliderThumbWidth, kSliderThumbHeight, 1},
    {"slider_thumb_hover.png", kSliderThumbWidth, kSliderThumbHeight, 1},
    {"bypass.png", kBypassWidth, kBypassHeight, kSwitchFrames},
    {"lfo_shape.png", kShapeWidth, kShapeHeight, kSwitchFrames},
  };
  for (const std::string& symbol : ButtonSymbols())
    for (const std::string& state : ButtonStates())
      images.push_back({ButtonFile(symbol, state), kButtonSide, kButtonSide, 1});
  return images;
}

} // namespace Tessel::Tools
