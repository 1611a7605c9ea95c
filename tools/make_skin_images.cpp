// Draws the pictures of the stereo phaser's skin (tools/SkinImage.h lists
// them) as PNG files into a folder; the build writes them into the data
// folder's Skins/ beside the skin. One look throughout: a dark panel, brushed
// grey controls and cyan light for what is on.
//
//   make_skin_images <output folder>
//
// The pictures are drawn the same way every time, and PNG files carry no
// time, so two runs write the same bytes. Each file is written beside its
// target and renamed over it, so a failed run leaves no partial file; a
// missing folder or a target that may not be replaced is reported, naming
// the path, before anything is written.

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/gfx/Context.h"
#include "platform/gfx/ImageFile.h"
#include "tools/SkinImage.h"

using namespace Tessel::Platform::Gfx;
using namespace Tessel::Tools;

namespace {

constexpr double kPi = 3.14159265358979323846;

// The palette.
constexpr Color kAccent{0.30, 0.86, 0.96, 1.0};
constexpr Color kAccentDeep{0.10, 0.52, 0.62, 1.0};
constexpr Color kPointer{1.0, 1.0, 1.0, 1.0};
constexpr Color kGroove{0.045, 0.05, 0.06, 1.0};
constexpr Color kOutline{0.03, 0.035, 0.04, 1.0};
constexpr Color kPanelTop{0.165, 0.175, 0.20, 1.0};
constexpr Color kPanelBottom{0.085, 0.09, 0.105, 1.0};
constexpr Color kSymbol{0.80, 0.82, 0.86, 1.0};
constexpr Color kSymbolDim{0.40, 0.42, 0.46, 1.0};

// A metal surface lit from above.
struct Metal
{
  Color top;
  Color bottom;
};
constexpr Metal kMetal{{0.34, 0.36, 0.40, 1.0}, {0.15, 0.16, 0.18, 1.0}};
constexpr Metal kMetalLit{{0.42, 0.44, 0.49, 1.0}, {0.20, 0.21, 0.24, 1.0}};
constexpr Metal kMetalPushed{{0.11, 0.12, 0.13, 1.0}, {0.20, 0.21, 0.24, 1.0}};
constexpr Metal kMetalFlat{{0.17, 0.18, 0.20, 1.0}, {0.13, 0.135, 0.15, 1.0}};

Color WithAlpha(Color color, double alpha)
{
  color.alpha = alpha;
  return color;
}

void SetFill(ContextRef c, const Color& k)
{
  ContextSetRGBFillColor(c, k.red, k.green, k.blue, k.alpha);
}

void SetStroke(ContextRef c, const Color& k, double width)
{
  ContextSetRGBStrokeColor(c, k.red, k.green, k.blue, k.alpha);
  ContextSetLineWidth(c, width);
}

void AddCircle(ContextRef c, double x, double y, double r)
{
  ContextMoveToPoint(c, x + r, y);
  ContextAddArc(c, x, y, r, 0, 2 * kPi, false);
  ContextClosePath(c);
}

void AddRect(ContextRef c, double x, double y, double w, double h)
{
  ContextMoveToPoint(c, x, y);
  ContextAddLineToPoint(c, x + w, y);
  ContextAddLineToPoint(c, x + w, y + h);
  ContextAddLineToPoint(c, x, y + h);
  ContextClosePath(c);
}

void AddRoundedRect(ContextRef c, double x, double y, double w, double h, double r)
{
  ContextMoveToPoint(c, x + r, y);
  ContextAddArc(c, x + w - r, y + r, r, -kPi / 2, 0, false);
  ContextAddArc(c, x + w - r, y + h - r, r, 0, kPi / 2, false);
  ContextAddArc(c, x + r, y + h - r, r, kPi / 2, kPi, false);
  ContextAddArc(c, x + r, y + r, r, kPi, 1.5 * kPi, false);
  ContextClosePath(c);
}

// Fills the current path with a gradient from the top (y-up: the larger y)
// to the bottom.
void FillVertical(ContextRef c, double top, double bottom, const Color& topColor, const Color& bottomColor)
{
  ContextSaveGState(c);
  ContextClip(c);
  const GradientStop stops[] = {{0.0, topColor}, {1.0, bottomColor}};
  ContextDrawLinearGradient(c, stops, 2, Point{0, top}, Point{0, bottom});
  ContextRestoreGState(c);
}

void StrokeLine(ContextRef c, double x0, double y0, double x1, double y1)
{
  ContextBeginPath(c);
  ContextMoveToPoint(c, x0, y0);
  ContextAddLineToPoint(c, x1, y1);
  ContextStrokePath(c);
}

// A lit stroke: a soft halo under the line itself.
void StrokeLit(ContextRef c, const std::function<void()>& addPath, const Color& color, double width)
{
  for (const auto& [scale, alpha] : {std::pair{3.2, 0.10}, std::pair{2.0, 0.22}, std::pair{1.0, 1.0}})
  {
    SetStroke(c, WithAlpha(color, alpha), width * scale);
    ContextBeginPath(c);
    addPath();
    ContextStrokePath(c);
  }
}

// ---- Knobs

// A knob of the side at value (0 to 1), its centre at the frame's centre.
// The lit arc starts at the scale's start, or at its top for a bipolar knob.
void DrawKnob(ContextRef c, double side, double value, bool hover, bool bipolar)
{
  const double centre = side / 2;
  const double ringRadius = side * 0.43;
  const double ringWidth = side * 0.055;
  const double bodyRadius = side * 0.31;
  const double end = kKnobStartAngle - kKnobSweep;
  const double angle = kKnobStartAngle - value * kKnobSweep;
  ContextSetLineCap(c, LineCap::Round);
  ContextSetLineJoin(c, LineJoin::Round);

  // The scale's groove and the lit part up to the value.
  SetStroke(c, kGroove, ringWidth * 1.5);
  ContextBeginPath(c);
  ContextAddArc(c, centre, centre, ringRadius, kKnobStartAngle, end, true);
  ContextStrokePath(c);
  const double origin = bipolar ? 0.5 : 0.0;
  if (value != origin)
  {
    // Clockwise from the origin's angle when the value lies above it.
    const double from = kKnobStartAngle - origin * kKnobSweep;
    StrokeLit(
      c, [&] { ContextAddArc(c, centre, centre, ringRadius, from, angle, value > origin); },
      hover ? kAccent : WithAlpha(kAccent, 0.85), ringWidth * 0.8);
  }

  // The body: a drop shadow, the brushed cap with a rim and a recessed centre.
  SetFill(c, WithAlpha(kOutline, 0.55));
  ContextBeginPath(c);
  AddCircle(c, centre, centre - side * 0.02, bodyRadius + side * 0.025);
  ContextFillPath(c);
  const Metal& metal = hover ? kMetalLit : kMetal;
  ContextBeginPath(c);
  AddCircle(c, centre, centre, bodyRadius);
  FillVertical(c, centre + bodyRadius, centre - bodyRadius, metal.top, metal.bottom);
  ContextBeginPath(c);
  AddCircle(c, centre, centre, bodyRadius * 0.74);
  FillVertical(c, centre + bodyRadius, centre - bodyRadius, metal.bottom, metal.top);
  // A sheen over its upper half.
  ContextBeginPath(c);
  AddCircle(c, centre, centre, bodyRadius);
  FillVertical(c, centre + bodyRadius, centre, Color{1, 1, 1, hover ? 0.14 : 0.09}, Color{1, 1, 1, 0});
  SetStroke(c, kOutline, 1.0);
  ContextBeginPath(c);
  AddCircle(c, centre, centre, bodyRadius);
  ContextStrokePath(c);

  // The pointer, the brightest thing on the knob.
  const double dx = std::cos(angle), dy = std::sin(angle);
  SetStroke(c, kPointer, std::fmax(2.0, side * 0.05));
  StrokeLine(c, centre + dx * bodyRadius * 0.35, centre + dy * bodyRadius * 0.35, centre + dx * bodyRadius * 0.9,
             centre + dy * bodyRadius * 0.9);
}

// ---- Slider

void AddSliderTrack(ContextRef c)
{
  AddRoundedRect(c, 0.5, 0.5, kSliderWidth - 1, kSliderHeight - 1, (kSliderHeight - 1) / 2.0);
}

void DrawSliderTrack(ContextRef c)
{
  ContextBeginPath(c);
  AddSliderTrack(c);
  FillVertical(c, kSliderHeight, 0, kGroove, Color{0.10, 0.105, 0.12, 1.0});
  // Marks every four stages.
  SetFill(c, Color{0.26, 0.28, 0.32, 1.0});
  const double inset = kSliderHeight / 2.0;
  for (int i = 0; i <= 8; ++i)
  {
    ContextBeginPath(c);
    AddCircle(c, inset + (kSliderWidth - 2 * inset) * i / 8.0, kSliderHeight / 2.0, 1.2);
    ContextFillPath(c);
  }
  SetStroke(c, Color{0.26, 0.28, 0.32, 0.9}, 1.0);
  ContextBeginPath(c);
  AddSliderTrack(c);
  ContextStrokePath(c);
}

// The track filled with light: the slider shows it up to the thumb.
void DrawSliderSelected(ContextRef c)
{
  DrawSliderTrack(c);
  ContextBeginPath(c);
  AddRoundedRect(c, 2.5, 2.5, kSliderWidth - 5, kSliderHeight - 5, (kSliderHeight - 5) / 2.0);
  FillVertical(c, kSliderHeight - 2.5, 2.5, Color{0.55, 0.94, 1.0, 1.0}, kAccentDeep);
}

void DrawSliderThumb(ContextRef c, bool hover)
{
  const Metal& metal = hover ? kMetalLit : kMetal;
  ContextBeginPath(c);
  AddRoundedRect(c, 1, 1, kSliderThumbWidth - 2, kSliderThumbHeight - 2, 4);
  FillVertical(c, kSliderThumbHeight, 0, metal.top, metal.bottom);
  SetStroke(c, kOutline, 1.0);
  ContextBeginPath(c);
  AddRoundedRect(c, 1.5, 1.5, kSliderThumbWidth - 3, kSliderThumbHeight - 3, 3.5);
  ContextStrokePath(c);
  ContextSetLineCap(c, LineCap::Round);
  const double x = kSliderThumbWidth / 2.0;
  StrokeLit(
    c,
    [&] {
      ContextMoveToPoint(c, x, kSliderThumbHeight * 0.3);
      ContextAddLineToPoint(c, x, kSliderThumbHeight * 0.7);
    },
    hover ? kPointer : kAccent, 2.0);
}

// ---- Switches

// The body of a switch or button; pushed or lit ones sit lower.
void DrawBody(ContextRef c, double width, double height, double radius, const Metal& metal)
{
  SetFill(c, WithAlpha(kOutline, 0.5));
  ContextBeginPath(c);
  AddRoundedRect(c, 0, 0, width, height - 1, radius);
  ContextFillPath(c);
  ContextBeginPath(c);
  AddRoundedRect(c, 1, 1, width - 2, height - 2, radius - 1);
  FillVertical(c, height - 1, 1, metal.top, metal.bottom);
  SetStroke(c, kOutline, 1.0);
  ContextBeginPath(c);
  AddRoundedRect(c, 1.5, 1.5, width - 3, height - 3, radius - 1.5);
  ContextStrokePath(c);
}

void DrawLamp(ContextRef c, double x, double y, bool on)
{
  if (on)
  {
    for (const auto& [radius, alpha] : {std::pair{7.0, 0.10}, std::pair{5.0, 0.25}})
    {
      SetFill(c, WithAlpha(kAccent, alpha));
      ContextBeginPath(c);
      AddCircle(c, x, y, radius);
      ContextFillPath(c);
    }
  }
  SetFill(c, on ? kAccent : Color{0.06, 0.13, 0.15, 1.0});
  ContextBeginPath(c);
  AddCircle(c, x, y, 3);
  ContextFillPath(c);
  SetStroke(c, kOutline, 1.0);
  ContextBeginPath(c);
  AddCircle(c, x, y, 3.5);
  ContextStrokePath(c);
}

// Frame 1 is on: a lit power symbol and lamp.
void DrawBypass(ContextRef c, bool on)
{
  DrawBody(c, kBypassWidth, kBypassHeight, 6, on ? kMetalPushed : kMetal);
  const double x = 17, y = kBypassHeight / 2.0;
  ContextSetLineCap(c, LineCap::Round);
  auto symbol = [&] {
    ContextMoveToPoint(c, x + 6 * std::cos(kPi / 2 - 0.65), y + 6 * std::sin(kPi / 2 - 0.65));
    ContextAddArc(c, x, y, 6, kPi / 2 - 0.65, kPi / 2 + 0.65, true);
    ContextMoveToPoint(c, x, y + 1);
    ContextAddLineToPoint(c, x, y + 8);
  };
  if (on)
  {
    StrokeLit(c, symbol, kAccent, 2.0);
  }
  else
  {
    SetStroke(c, kSymbolDim, 2.0);
    ContextBeginPath(c);
    symbol();
    ContextStrokePath(c);
  }
  DrawLamp(c, kBypassWidth - 15, y, on);
}

void AddSine(ContextRef c, double x0, double x1, double y, double amplitude)
{
  constexpr int kSteps = 32;
  for (int i = 0; i <= kSteps; ++i)
  {
    const double t = static_cast<double>(i) / kSteps;
    const double px = x0 + (x1 - x0) * t, py = y + amplitude * std::sin(2 * kPi * t);
    if (i == 0)
      ContextMoveToPoint(c, px, py);
    else
      ContextAddLineToPoint(c, px, py);
  }
}

void AddTriangle(ContextRef c, double x0, double x1, double y, double amplitude)
{
  const double quarter = (x1 - x0) / 4;
  ContextMoveToPoint(c, x0, y);
  ContextAddLineToPoint(c, x0 + quarter, y + amplitude);
  ContextAddLineToPoint(c, x0 + 3 * quarter, y - amplitude);
  ContextAddLineToPoint(c, x1, y);
}

// Frame 0 lights the sine, frame 1 the triangle.
void DrawShape(ContextRef c, bool triangle)
{
  DrawBody(c, kShapeWidth, kShapeHeight, 6, kMetalFlat);
  const double y = kShapeHeight / 2.0 + 0.5, half = kShapeWidth / 2.0;
  SetStroke(c, WithAlpha(kOutline, 0.8), 1.0);
  StrokeLine(c, half, 5, half, kShapeHeight - 5);
  ContextSetLineCap(c, LineCap::Round);
  ContextSetLineJoin(c, LineJoin::Round);
  const std::function<void()> shapes[] = {[&] { AddSine(c, 8, half - 7, y, 6); },
                                          [&] { AddTriangle(c, half + 7, kShapeWidth - 8, y, 6); }};
  for (int i = 0; i < 2; ++i)
  {
    if (i == static_cast<int>(triangle))
    {
      StrokeLit(c, shapes[i], kAccent, 1.8);
    }
    else
    {
      SetStroke(c, kSymbolDim, 1.6);
      ContextBeginPath(c);
      shapes[i]();
      ContextStrokePath(c);
    }
  }
}

// ---- Action buttons

enum ButtonState
{
  kNormal,
  kDisabled,
  kHover,
  kFocus,
  kPushed,
};

// The symbols, drawn around the centre of a kButtonSide square (y-up).
void AddUndoArrow(ContextRef c)
{
  ContextMoveToPoint(c, 14 + 6 * std::cos(-kPi / 3), 12 + 6 * std::sin(-kPi / 3));
  ContextAddArc(c, 14, 12, 6, -kPi / 3, kPi, false);
}

// The path that add makes, stroked.
void Stroke(ContextRef c, const std::function<void()>& add)
{
  ContextBeginPath(c);
  add();
  ContextStrokePath(c);
}

void DrawLoad(ContextRef c)
{
  Stroke(c, [&] {
    ContextMoveToPoint(c, 7, 8);
    ContextAddLineToPoint(c, 21, 8);
    ContextAddLineToPoint(c, 21, 17);
    ContextAddLineToPoint(c, 14, 17);
    ContextAddLineToPoint(c, 12, 19.5);
    ContextAddLineToPoint(c, 7, 19.5);
    ContextClosePath(c);
  });
  StrokeLine(c, 7, 14.5, 21, 14.5);
}

void DrawSave(ContextRef c)
{
  Stroke(c, [&] {
    ContextMoveToPoint(c, 7, 12);
    ContextAddLineToPoint(c, 7, 7.5);
    ContextAddLineToPoint(c, 21, 7.5);
    ContextAddLineToPoint(c, 21, 12);
  });
  StrokeLine(c, 14, 21, 14, 11);
  Stroke(c, [&] {
    ContextMoveToPoint(c, 10.5, 14.5);
    ContextAddLineToPoint(c, 14, 11);
    ContextAddLineToPoint(c, 17.5, 14.5);
  });
}

// The undo arrow, or its mirror image for redo.
void DrawUndo(ContextRef c, bool redo)
{
  ContextSaveGState(c);
  if (redo)
  {
    ContextTranslateCTM(c, kButtonSide, 0);
    ContextScaleCTM(c, -1, 1);
  }
  Stroke(c, [&] { AddUndoArrow(c); });
  ContextBeginPath(c);
  ContextMoveToPoint(c, 8, 7.5);
  ContextAddLineToPoint(c, 4, 12.5);
  ContextAddLineToPoint(c, 12, 12.5);
  ContextClosePath(c);
  ContextFillPath(c);
  ContextRestoreGState(c);
}

void DrawManual(ContextRef c)
{
  for (double side : {-1.0, 1.0})
    Stroke(c, [&] {
      ContextMoveToPoint(c, 14, 8);
      ContextAddLineToPoint(c, 14 + side * 7, 10);
      ContextAddLineToPoint(c, 14 + side * 7, 20.5);
      ContextAddLineToPoint(c, 14, 18.5);
      ContextClosePath(c);
    });
}

void DrawAbout(ContextRef c)
{
  ContextSetLineWidth(c, 1.6);
  Stroke(c, [&] { AddCircle(c, 14, 14, 8.5); });
  ContextSetLineWidth(c, 2.0);
  StrokeLine(c, 14, 9.5, 14, 14.5);
  ContextBeginPath(c);
  AddCircle(c, 14, 18.3, 1.3);
  ContextFillPath(c);
}

void DrawSymbol(ContextRef c, const std::string& symbol)
{
  if (symbol == "menu")
  {
    for (double y : {9.0, 14.0, 19.0})
      StrokeLine(c, 8, y, 20, y);
  }
  else if (symbol == "load")
  {
    DrawLoad(c);
  }
  else if (symbol == "save")
  {
    DrawSave(c);
  }
  else if (symbol == "undo" || symbol == "redo")
  {
    DrawUndo(c, symbol == "redo");
  }
  else if (symbol == "manual")
  {
    DrawManual(c);
  }
  else if (symbol == "about")
  {
    DrawAbout(c);
  }
}

void DrawButton(ContextRef c, const std::string& symbol, int state)
{
  const Metal* metal = &kMetal;
  Color ink = kSymbol;
  switch (state)
  {
  case kDisabled: metal = &kMetalFlat; ink = kSymbolDim; break;
  case kHover: metal = &kMetalLit; ink = kPointer; break;
  case kPushed: metal = &kMetalPushed; ink = kAccent; break;
  default: break;
  }
  DrawBody(c, kButtonSide, kButtonSide, 6, *metal);
  if (state == kFocus)
  {
    SetStroke(c, kAccent, 1.5);
    ContextBeginPath(c);
    AddRoundedRect(c, 1.75, 1.75, kButtonSide - 3.5, kButtonSide - 3.5, 4.5);
    ContextStrokePath(c);
  }
  ContextSaveGState(c);
  if (state == kPushed)
    ContextTranslateCTM(c, 0, -0.75);
  ContextSetLineCap(c, LineCap::Round);
  ContextSetLineJoin(c, LineJoin::Round);
  SetStroke(c, ink, 2.0);
  SetFill(c, ink);
  DrawSymbol(c, symbol);
  ContextRestoreGState(c);
}

// ---- Background

void DrawBackground(ContextRef c)
{
  constexpr double w = kBackgroundWidth, h = kBackgroundHeight;
  ContextBeginPath(c);
  AddRect(c, 0, 0, w, h);
  FillVertical(c, h, 0, kPanelTop, kPanelBottom);
  // Brushed: faint alternate lines.
  for (int y = 0; y < kBackgroundHeight - kTitleHeight; y += 2)
  {
    SetFill(c, Color{1, 1, 1, y % 4 == 0 ? 0.012 : 0.0});
    ContextFillRect(c, RectMake(0, y, w, 1));
  }

  // The title bar, with a small emblem at its left.
  ContextBeginPath(c);
  AddRect(c, 0, h - kTitleHeight, w, kTitleHeight);
  FillVertical(c, h, h - kTitleHeight, Color{0.22, 0.23, 0.26, 1.0}, Color{0.15, 0.16, 0.18, 1.0});
  SetFill(c, kOutline);
  ContextFillRect(c, RectMake(0, h - kTitleHeight - 1, w, 1));
  SetFill(c, Color{1, 1, 1, 0.05});
  ContextFillRect(c, RectMake(0, h - kTitleHeight - 2, w, 1));
  const double ex = 28, ey = h - kTitleHeight / 2.0;
  ContextSetLineCap(c, LineCap::Round);
  ContextSetLineJoin(c, LineJoin::Round);
  SetStroke(c, WithAlpha(kAccent, 0.9), 1.6);
  ContextBeginPath(c);
  AddCircle(c, ex, ey, 12);
  ContextStrokePath(c);
  StrokeLit(c, [&] { AddSine(c, ex - 8, ex + 8, ey, 5); }, kAccent, 1.6);

  // The grouping frames, each with a label strip along its top.
  for (const auto& frame : kGroupFrames)
  {
    const double x = frame[0], y = h - frame[1] - frame[3], fw = frame[2], fh = frame[3];
    SetFill(c, Color{0, 0, 0, 0.22});
    ContextBeginPath(c);
    AddRoundedRect(c, x, y, fw, fh, 8);
    ContextFillPath(c);
    ContextSaveGState(c);
    ContextBeginPath(c);
    AddRoundedRect(c, x, y, fw, fh, 8);
    ContextClip(c);
    SetFill(c, Color{1, 1, 1, 0.04});
    ContextFillRect(c, RectMake(x, y + fh - 24, fw, 24));
    SetFill(c, Color{0, 0, 0, 0.35});
    ContextFillRect(c, RectMake(x, y + fh - 25, fw, 1));
    ContextRestoreGState(c);
    SetFill(c, kAccent);
    ContextBeginPath(c);
    AddRoundedRect(c, x + 10, y + fh - 17, 3, 10, 1.5);
    ContextFillPath(c);
    SetStroke(c, Color{0.29, 0.31, 0.36, 1.0}, 1.0);
    ContextBeginPath(c);
    AddRoundedRect(c, x + 0.5, y + 0.5, fw - 1, fh - 1, 7.5);
    ContextStrokePath(c);
  }
}

// ---- The files

using Painter = std::function<void(ContextRef, int frame, int frames)>;

double FrameValue(int frame, int frames)
{
  return frames > 1 ? static_cast<double>(frame) / (frames - 1) : 0.0;
}

std::map<std::string, Painter> Painters()
{
  std::map<std::string, Painter> painters = {
    {"background.png", [](ContextRef c, int, int) { DrawBackground(c); }},
    {"knob_bipolar.png",
     [](ContextRef c, int f, int n) { DrawKnob(c, kKnobSide, FrameValue(f, n), false, true); }},
    {"knob_bipolar_hover.png",
     [](ContextRef c, int f, int n) { DrawKnob(c, kKnobSide, FrameValue(f, n), true, true); }},
    {"knob_small.png",
     [](ContextRef c, int f, int n) { DrawKnob(c, kSmallKnobSide, FrameValue(f, n), false, false); }},
    {"knob_small_hover.png",
     [](ContextRef c, int f, int n) { DrawKnob(c, kSmallKnobSide, FrameValue(f, n), true, false); }},
    {"knob_small_bipolar.png",
     [](ContextRef c, int f, int n) { DrawKnob(c, kSmallKnobSide, FrameValue(f, n), false, true); }},
    {"knob_small_bipolar_hover.png",
     [](ContextRef c, int f, int n) { DrawKnob(c, kSmallKnobSide, FrameValue(f, n), true, true); }},
    {"slider.png", [](ContextRef c, int, int) { DrawSliderTrack(c); }},
    {"slider_selected.png", [](ContextRef c, int, int) { DrawSliderSelected(c); }},
    {"slider_thumb.png", [](ContextRef c, int, int) { DrawSliderThumb(c, false); }},
    {"slider_thumb_hover.png", [](ContextRef c, int, int) { DrawSliderThumb(c, true); }},
    {"bypass.png", [](ContextRef c, int f, int) { DrawBypass(c, f == 1); }},
    {"lfo_shape.png", [](ContextRef c, int f, int) { DrawShape(c, f == 1); }},
  };
  for (const std::string& symbol : ButtonSymbols())
    for (size_t state = 0; state < ButtonStates().size(); ++state)
      painters[ButtonFile(symbol, ButtonStates()[state])] = [symbol, state](ContextRef c, int, int) {
        DrawButton(c, symbol, static_cast<int>(state));
      };
  return painters;
}

// Draws the picture's frames top to bottom into a transparent bitmap and
// writes it beside path, then renames it over path.
bool WritePicture(const SkinImage& image, const Painter& paint, const std::string& path)
{
  const int height = image.frameHeight * image.frames;
  std::vector<uint32_t> pixels(static_cast<size_t>(image.width) * height, 0);
  ContextRef c = BitmapContextCreate(pixels.data(), image.width, height, 8, image.width * 4u,
                                     ColorSpace::DeviceRGB, kBitmapByteOrder32Little | kImageAlphaPremultipliedFirst);
  if (!c)
  {
    std::fprintf(stderr, "make_skin_images: cannot draw %s\n", path.c_str());
    return false;
  }
  for (int frame = 0; frame < image.frames; ++frame)
  {
    ContextSaveGState(c);
    ContextTranslateCTM(c, 0, height - (frame + 1) * image.frameHeight);
    paint(c, frame, image.frames);
    ContextRestoreGState(c);
  }
  const std::string part = path + ".part";
  // Strips are written so that a frame is read without the frames above.
  const bool written = image.frames > 1 ? BitmapContextWritePNGStrip(c, part.c_str(), image.frameHeight)
                                        : BitmapContextWritePNG(c, part.c_str());
  ContextRelease(c);
  if (!written)
  {
    std::fprintf(stderr, "make_skin_images: cannot write %s\n", path.c_str());
    return false;
  }
  if (std::rename(part.c_str(), path.c_str()) != 0)
  {
    std::fprintf(stderr, "make_skin_images: cannot replace %s: %s\n", path.c_str(), std::strerror(errno));
    std::remove(part.c_str());
    return false;
  }
  return true;
}

// Whether the target may be written: absent, or a file with a write
// permission. The bits are read rather than asked for, so that a build run
// as root does not replace a file marked read-only either.
bool MayReplace(const std::string& path)
{
  struct stat status;
  if (lstat(path.c_str(), &status) != 0)
  {
    if (errno == ENOENT)
      return true;
    std::fprintf(stderr, "make_skin_images: cannot use %s: %s\n", path.c_str(), std::strerror(errno));
    return false;
  }
  if (!S_ISREG(status.st_mode))
  {
    std::fprintf(stderr, "make_skin_images: %s is in the way: not a regular file\n", path.c_str());
    return false;
  }
  if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
  {
    std::fprintf(stderr, "make_skin_images: %s is read-only\n", path.c_str());
    return false;
  }
  return true;
}

} // namespace

int main(int argc, char** argv)
{
  if (argc != 2)
  {
    std::fprintf(stderr, "usage: %s <output folder>\n", argc > 0 ? argv[0] : "make_skin_images");
    return 2;
  }
  const std::string folder = argv[1];
  struct stat status;
  if (stat(folder.c_str(), &status) != 0)
  {
    std::fprintf(stderr, "make_skin_images: cannot use the output folder %s: %s\n", folder.c_str(),
                 std::strerror(errno));
    return 1;
  }
  if (!S_ISDIR(status.st_mode))
  {
    std::fprintf(stderr, "make_skin_images: the output folder %s is not a folder\n", folder.c_str());
    return 1;
  }

  const std::vector<SkinImage> images = SkinImages();
  const std::map<std::string, Painter> painters = Painters();
  // Every target is checked before the first is written.
  for (const SkinImage& image : images)
  {
    if (!painters.count(image.file))
    {
      std::fprintf(stderr, "make_skin_images: nothing draws %s\n", image.file.c_str());
      return 1;
    }
    if (!MayReplace(folder + "/" + image.file))
      return 1;
  }
  for (const SkinImage& image : images)
    if (!WritePicture(image, painters.at(image.file), folder + "/" + image.file))
      return 1;
  return 0;
}
