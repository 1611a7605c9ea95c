#pragma once

// The shipped editor held open on a desktop's screen (CScreenDesktop.h), as
// eyes meet it: where it, its controls and their value texts are (found in
// the factory skin at the editor's place), its host's frame, whether the
// screen shows the skin there, whether the editor is in front, and whether
// a tool tip shows; and the screen's geometry the screen tests share. What
// a hand does is CScreenUser.h's.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/rtas/CScreenDesktop.h"
#include "tests/rtas/EditorRuns.h"
#include "tests/rtas/FactorySkin.h"

namespace Tessel::Testing {

// A place in a window's content, from its top-left corner.
struct SScreenPlace
{
  int x;
  int y;
};

inline SScreenRect Around(SScreenRect origin, SScreenPlace place, int half)
{
  return SScreenRect{origin.x + place.x - half, origin.y + place.y - half, 2 * half, 2 * half};
}

// A rectangle of a window (the editor, a dialog's content) on the screen.
inline SScreenRect OnScreen(const SScreenRect& origin, const SScreenRect& rect)
{
  return SScreenRect{origin.x + rect.x, origin.y + rect.y, rect.width, rect.height};
}
inline SScreenRect OnScreen(const SScreenRect& origin, const FactorySkin::SRect& rect)
{
  return SScreenRect{origin.x + rect.x, origin.y + rect.y, rect.width, rect.height};
}

inline bool Overlap(const SScreenRect& a, const SScreenRect& b)
{
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The whole screen of a desktop's display.
inline constexpr SScreenRect kWholeScreen{0, 0, 1280, 1024};

// How light a grabbed pixel is: the mean of its red, green and blue, 0 to
// 255.
inline int Luminance(std::uint32_t pixel)
{
  return static_cast<int>(((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF)) / 3;
}

// The pixels of part of a grab of the whole screen.
inline std::vector<std::uint32_t> PartOf(const std::vector<std::uint32_t>& screen, const SScreenRect& rect)
{
  std::vector<std::uint32_t> part;
  if (screen.size() != static_cast<std::size_t>(kWholeScreen.width) * kWholeScreen.height)
    return part;
  for (int y = std::max(rect.y, 0); y < std::min(rect.y + rect.height, kWholeScreen.height); ++y)
    for (int x = std::max(rect.x, 0); x < std::min(rect.x + rect.width, kWholeScreen.width); ++x)
      part.push_back(screen[static_cast<std::size_t>(y) * kWholeScreen.width + x]);
  return part;
}

class CScreenEditor
{
public:
  explicit CScreenEditor(CDesktop& desktop) : m_desktop(desktop) {}

  // The desktop's hand: valid once the desktop is ready.
  CScreenHand& Hand() { return m_desktop.Hand(); }

  // Where the editor is on the screen now.
  SScreenRect Rect() { return m_desktop.Editor(); }

  // The screen rectangle of the skin's control whose attribute has that
  // value ("param_id", "dsp.input6"; "action", "DisplayAbout").
  SScreenRect Control(const std::string& attribute, const std::string& value)
  {
    return OnScreen(Rect(), ControlRect(Skin(), attribute, value));
  }
  // The screen rectangle of the text that shows the parameter's value.
  SScreenRect ValueText(const std::string& parameter) { return OnScreen(Rect(), ValueTextRect(Skin(), parameter)); }

  // The host's window as the screen shows it, with its title bar: the
  // window manager's frame, or GNUstep's own window without one.
  SScreenRect HostFrame() { return Hand().PlaceOf(Hand().TopLevelOf(kScreenHostTitle)).value_or(SScreenRect{}); }

  // Where a tool tip's corner shows from the pointer's point.
  static constexpr int kToolTipDx = 16;
  static constexpr int kToolTipDy = 0;

  // A part of the screen that a tool tip of a pointer at that point covers
  // (right of the pointer, level with it), clear of its border.
  static SScreenRect ToolTipInside(int x, int y) { return {x + kToolTipDx + 8, y + kToolTipDy + 3, 40, 8}; }

  // Whether a window of its own (a tool tip) is in front of the editor
  // where a tool tip of a pointer at that point shows.
  bool ToolTipBeside(int x, int y)
  {
    const SScreenRect tip = ToolTipInside(x, y);
    const XLib::Window front = Hand().TopLevelAt(tip.x + tip.width / 2, tip.y + tip.height / 2);
    return front != 0 && front != Hand().TopLevelOf(kScreenEditorTitle);
  }

  // How many pixels of the skin's background (wherever no control or text
  // lies) the screen shows otherwise at the editor's place; -1 when the
  // screen cannot be read there.
  int OffSkinPixels()
  {
    static const SPicture background =
      LoadPicture(FactorySkin::kSkins / Skin().elements.front().Get("background_image"));
    static const std::vector<FactorySkin::SRect> controls = [] {
      std::vector<FactorySkin::SRect> rects;
      for (const FactorySkin::SElement& element : FactorySkin::Controls(Skin()))
        rects.push_back(FactorySkin::ControlRect(element));
      return rects;
    }();
    const SScreenRect editor = Rect();
    SPicture shown{editor.width, editor.height, Hand().Grab(editor)};
    if (shown.words.size() != static_cast<std::size_t>(editor.width) * editor.height || shown.words.empty())
      return -1;
    return ComparePictures(shown, background, controls).differing;
  }

  // Waits until the screen shows the skin at the editor's place.
  ::testing::AssertionResult ShowsTheSkin()
  {
    int off = -1;
    if (CScreenHand::WaitFor([&] { return (off = OffSkinPixels()) == 0; }))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << off << " of the skin's background pixels are not on the screen";
  }

  // Waits until the editor's window is in front on the screen wherever it
  // lies (at its corners and its centre): no window, its host's included,
  // covers it.
  bool InFront()
  {
    return CScreenHand::WaitFor([&] {
      const XLib::Window editor = Hand().TopLevelOf(kScreenEditorTitle);
      const SScreenRect rect = Rect();
      if (editor == 0 || rect.width == 0)
        return false;
      const int xs[] = {rect.x + 1, rect.x + rect.width / 2, rect.x + rect.width - 2};
      const int ys[] = {rect.y + 1, rect.y + rect.height / 2, rect.y + rect.height - 2};
      for (int x : xs)
        for (int y : ys)
          if (Hand().TopLevelAt(x, y) != editor)
            return false;
      return true;
    });
  }

  // The shipped skin, read once.
  static const FactorySkin::SReadSkin& Skin()
  {
    static const FactorySkin::SReadSkin skin = FactorySkin::Read();
    return skin;
  }

private:
  CDesktop& m_desktop;
};

} // namespace Tessel::Testing
