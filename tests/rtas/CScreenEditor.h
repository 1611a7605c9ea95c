#pragma once

// The shipped editor on a desktop's screen (CScreenDesktop.h) as a hand and
// eyes meet it: where its controls and their value texts are, found in the
// factory skin at the editor's place; whether the screen shows the skin
// there, and whether the editor is in front. Include this header after
// every other: it brings Xlib's macros (through CScreenDesktop.h).

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/rtas/EditorRuns.h"
#include "tests/rtas/FactorySkin.h"
#include "tests/rtas/CScreenDesktop.h"

namespace Tessel::Testing {

class CScreenEditor
{
public:
  explicit CScreenEditor(CDesktop& desktop) : m_desktop(desktop) {}

  // Where the editor is on the screen now.
  SScreenRect Rect() { return m_desktop.Editor(); }

  // The screen rectangle of the skin's control whose attribute has that
  // value ("param_id", "dsp.input6"; "action", "DisplayAbout").
  SScreenRect Control(const std::string& attribute, const std::string& value)
  {
    return OnScreen(ControlRect(Skin(), attribute, value));
  }
  // The screen rectangle of the text that shows the parameter's value.
  SScreenRect ValueText(const std::string& parameter)
  {
    for (const FactorySkin::SElement& element : FactorySkin::Controls(Skin()))
      if (element.name == "PARAM_TEXT" && element.Get("param_id") == parameter)
        return OnScreen(FactorySkin::ControlRect(element));
    ADD_FAILURE() << "the skin shows no value of " << parameter;
    return {};
  }

  // The host's window as the screen shows it, with its title bar: the
  // window manager's frame, or GNUstep's own window without one.
  SScreenRect HostFrame()
  {
    CScreenHand& hand = m_desktop.Hand();
    return hand.PlaceOf(hand.TopLevelOf(kScreenHostTitle)).value_or(SScreenRect{});
  }

  // Clicks the skin's control whose attribute has that value at its centre.
  void Click(const std::string& attribute, const std::string& value)
  {
    const SScreenRect control = Control(attribute, value);
    m_desktop.Hand().ClickAtRest(control.x + control.width / 2, control.y + control.height / 2);
  }

  // Opens the about box with the editor's About button; whether it showed
  // with the keyboard focus.
  bool OpenAboutBox()
  {
    Click("action", "DisplayAbout");
    return CScreenHand::WaitFor([&] { return m_desktop.Hand().HasFocus(kScreenAboutTitle); });
  }

  // Whether a window of its own (a tool tip) is in front of the editor
  // where a tool tip of a pointer at that point shows: right of it, level
  // with it.
  bool ToolTipBeside(int x, int y)
  {
    CScreenHand& hand = m_desktop.Hand();
    const Window front = hand.TopLevelAt(x + kToolTipDx + 30, y + kToolTipDy + 6);
    return front != 0 && front != hand.TopLevelOf(kScreenEditorTitle);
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
    SPicture shown{editor.width, editor.height, m_desktop.Hand().Grab(editor)};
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
      CScreenHand& hand = m_desktop.Hand();
      const Window editor = hand.TopLevelOf(kScreenEditorTitle);
      const SScreenRect rect = Rect();
      if (editor == 0 || rect.width == 0)
        return false;
      const int xs[] = {rect.x + 1, rect.x + rect.width / 2, rect.x + rect.width - 2};
      const int ys[] = {rect.y + 1, rect.y + rect.height / 2, rect.y + rect.height - 2};
      for (int x : xs)
        for (int y : ys)
          if (hand.TopLevelAt(x, y) != editor)
            return false;
      return true;
    });
  }

  // Where a tool tip's corner shows from the pointer's point.
  static constexpr int kToolTipDx = 16;
  static constexpr int kToolTipDy = 0;

private:
  static const FactorySkin::SReadSkin& Skin()
  {
    static const FactorySkin::SReadSkin skin = FactorySkin::Read();
    return skin;
  }

  SScreenRect OnScreen(const FactorySkin::SRect& rect)
  {
    const SScreenRect editor = Rect();
    return {editor.x + rect.x, editor.y + rect.y, rect.width, rect.height};
  }

  CDesktop& m_desktop;
};

} // namespace Tessel::Testing
