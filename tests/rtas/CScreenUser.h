#pragma once

// A user at the host's editor held open on a desktop (CScreenDesktop.h),
// eyes and a hand. The eyes: where the editor, its controls and their value
// texts are (found in the factory skin at the editor's place), its host's
// frame, whether the screen shows the skin there, whether the editor is in
// front, and whether a tool tip shows. The hand: clicks as a hand gives
// them, on the screen or on the skin's controls, the screen watched until it
// answers, places in the host's windows, and the editor's main menu, whose
// rows are found by their titles in the editor's own menu definition. And
// the screen's geometry the screen tests share.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editor/CEditorMenu.h"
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

// GNUstep names its menu windows so.
inline const char kScreenMenuWindowName[] = "Window";

class CScreenUser
{
public:
  explicit CScreenUser(CDesktop& desktop) : m_desktop(desktop) {}

  // The desktop's hand: valid once the desktop is ready.
  CScreenHand& Hand() { return m_desktop.Hand(); }

  // What the eyes meet.

  // Where the editor is on the screen now.
  SScreenRect Editor() { return m_desktop.Editor(); }

  // The screen rectangle of the skin's control whose attribute has that
  // value ("param_id", "dsp.input6"; "action", "DisplayAbout").
  SScreenRect Control(const std::string& attribute, const std::string& value)
  {
    return OnScreen(Editor(), ControlRect(Skin(), attribute, value));
  }
  // The screen rectangle of the text that shows the parameter's value.
  SScreenRect ValueText(const std::string& parameter)
  {
    return OnScreen(Editor(), ValueTextRect(Skin(), parameter));
  }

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
    const SScreenRect editor = Editor();
    SPicture shown{editor.width, editor.height, Hand().Grab(editor)};
    if (shown.words.size() != static_cast<std::size_t>(editor.width) * editor.height || shown.words.empty())
      return -1;
    return ComparePictures(shown, background, controls).differing;
  }

  // Waits until the screen shows the skin at the editor's place.
  ::testing::AssertionResult SeesTheSkin()
  {
    int off = -1;
    if (CScreenHand::WaitFor([&] { return (off = OffSkinPixels()) == 0; }))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << off << " of the skin's background pixels are not on the screen";
  }

  // The pointer off the editor, right of and below it, where it shows no
  // tool tip: GNUstep gives the moves of the pointer to a tool tip shown,
  // not to the window below.
  void Away()
  {
    const SScreenRect editor = Editor();
    Hand().MoveTo(editor.x + editor.width + 40, editor.y + editor.height + 40);
  }
  // The pointer off the editor, once the screen shows the skin there again:
  // a window that lay over it (a tool tip, a dialog, a menu) is gone and the
  // editor has drawn again where it lay. Taken sooner, a picture of the
  // editor holds the window's pixels or the spot before its redraw, and the
  // redraw, come later, reads as the next action's effect.
  ::testing::AssertionResult AwayOnceRedrawn()
  {
    Away();
    return SeesTheSkin();
  }

  // Waits until the editor's window is in front on the screen wherever it
  // lies (at its corners and its centre): no window, its host's included,
  // covers it.
  bool EditorInFront()
  {
    return CScreenHand::WaitFor([&] {
      const XLib::Window editor = Hand().TopLevelOf(kScreenEditorTitle);
      const SScreenRect rect = Editor();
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

  // What the hand does, and the screen's answers it waits for.

  // The main menu's rows as the shipped plug-in shows them (its state has a
  // history, its data folder factory presets and the manual): titles, ""
  // for a separator.
  static const std::vector<std::string>& MainMenuRows()
  {
    static const std::vector<std::string> rows = Audio::Plugin::CEditorMenu::Rows({});
    return rows;
  }

  // Where a window of the host's draws its content: a window drawn by
  // GNUstep itself (no window manager) has its title and border inside, as
  // the host window has around the editor.
  SScreenRect Content(const std::string& name)
  {
    const SScreenRect host = Hand().FindWindow(kScreenHostTitle).value_or(SScreenRect{});
    const SScreenRect editor = Editor();
    const SScreenRect window = Hand().FindWindow(name).value_or(SScreenRect{});
    const int left = editor.x - host.x;
    const int top = editor.y - host.y;
    return SScreenRect{window.x + left, window.y + top, window.width - 2 * left, window.height - top - left};
  }

  // The pointer comes to rest at the point, from a pixel beside it.
  void RestAt(int x, int y)
  {
    Hand().MoveTo(x - 1, y);
    Hand().MoveTo(x, y);
  }
  // A click as a hand gives it: the pointer comes to rest first.
  void Click(int x, int y, unsigned button = CScreenHand::kLeft) { Hand().ClickAtRest(x, y, button); }
  void Click(SScreenRect origin, SScreenPlace place) { Click(origin.x + place.x, origin.y + place.y); }
  // Clicks the skin's control whose attribute has that value at its centre.
  void Click(const std::string& attribute, const std::string& value)
  {
    const SScreenRect control = Control(attribute, value);
    Click(control.x + control.width / 2, control.y + control.height / 2);
  }

  // Opens the about box with the editor's About button; whether it showed
  // with the keyboard focus.
  bool OpenAboutBox()
  {
    Click("action", "DisplayAbout");
    return CScreenHand::WaitFor([&] { return Hand().HasFocus(kScreenAboutTitle); });
  }

  // A text field with the keys blinks its caret, a bar GNUstep draws one
  // pixel wide and a line of text high: a picture that holds it is fixed
  // only but for it, and a wait for the caret's look in one picture can see
  // both looks in turn and never the one it waits for (a picture taken on a
  // starved machine may hold a caret half drawn). Such pictures are
  // compared but for a caret.
  enum class ECompare
  {
    kExactly,
    kButForACaret,
  };
  // The largest bar taken for a caret (the name field's is 1 by 15): room
  // for one at a place between two pixels, and for a larger font's.
  static constexpr int kCaretWidth = 2;
  static constexpr int kCaretHeight = 24;
  // Whether two pictures of one rectangle, width pixels wide, are alike: the
  // same, or but for a caret, every pixel that differs lying in one bar no
  // larger than a caret. A letter typed or erased moves the caret by the
  // letter's width: the pictures before and after differ wider than that.
  static bool Alike(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, int width,
                    ECompare how)
  {
    if (how == ECompare::kExactly || a.size() != b.size() || width <= 0)
      return a == b;
    const auto columns = static_cast<std::size_t>(width);
    std::size_t left = columns, right = 0, top = a.size(), bottom = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (a[i] != b[i])
      {
        left = std::min(left, i % columns);
        right = std::max(right, i % columns);
        top = std::min(top, i / columns);
        bottom = std::max(bottom, i / columns);
      }
    return top == a.size() || (right - left < kCaretWidth && bottom - top < kCaretHeight);
  }

  // Waits until the screen's pixels in the rectangle differ from before;
  // whether they did.
  bool Changes(SScreenRect rect, const std::vector<std::uint32_t>& before, ECompare how = ECompare::kExactly)
  {
    return CScreenHand::WaitFor([&] { return !Alike(Hand().Grab(rect), before, rect.width, how); });
  }
  // Waits until the screen's pixels in the rectangle are as before.
  bool ComesBack(SScreenRect rect, const std::vector<std::uint32_t>& before, ECompare how = ECompare::kExactly)
  {
    return CScreenHand::WaitFor([&] { return Alike(Hand().Grab(rect), before, rect.width, how); });
  }

  // The rectangle's pixels once two grabs in a row agree (or as they are
  // at the wait's end).
  std::vector<std::uint32_t> Still(SScreenRect rect, ECompare how = ECompare::kExactly)
  {
    std::vector<std::uint32_t> last = Hand().Grab(rect);
    CScreenHand::WaitFor([&] {
      std::vector<std::uint32_t> now = Hand().Grab(rect);
      const bool still = Alike(now, last, rect.width, how);
      last = std::move(now);
      return still;
    });
    return last;
  }
  // The whole screen once still.
  std::vector<std::uint32_t> StillScreen() { return Still(kWholeScreen); }

  // Waits until the rectangle shows something drawn: more than two colours
  // (a text on its background, anti-aliased); whether it did.
  bool Drawn(SScreenRect rect)
  {
    return CScreenHand::WaitFor([&] {
      std::vector<std::uint32_t> words = Hand().Grab(rect);
      std::sort(words.begin(), words.end());
      return std::unique(words.begin(), words.end()) - words.begin() > 2;
    });
  }

  // The main menu's window once shown.
  std::optional<SScreenRect> Menu()
  {
    std::optional<SScreenRect> menu;
    CScreenHand::WaitFor([&] {
      menu = Hand().FindWindow(kScreenMenuWindowName);
      return menu.has_value() && menu->height >= static_cast<int>(MainMenuRows().size()) * 10;
    });
    return menu;
  }

  // The row of a menu showing the title, where the menu's rows are those.
  static SScreenRect RowOf(const SScreenRect& menu, const std::vector<std::string>& rows, const std::string& title)
  {
    const auto row = std::find(rows.begin(), rows.end(), title) - rows.begin();
    EXPECT_LT(static_cast<std::size_t>(row), rows.size()) << "the menu has no item \"" << title << "\"";
    const int rowHeight = rows.empty() ? 0 : menu.height / static_cast<int>(rows.size());
    return SScreenRect{menu.x, menu.y + static_cast<int>(row) * rowHeight, menu.width, rowHeight};
  }
  // The colour most of the pixels have.
  static std::uint32_t MainColour(std::vector<std::uint32_t> words)
  {
    std::sort(words.begin(), words.end());
    std::uint32_t main = 0;
    std::size_t most = 0;
    for (std::size_t i = 0; i < words.size();)
    {
      std::size_t j = i;
      while (j < words.size() && words[j] == words[i])
        ++j;
      if (j - i > most)
      {
        most = j - i;
        main = words[i];
      }
      i = j;
    }
    return main;
  }
  // Rests the pointer on a row of a shown menu or list and waits until the
  // row shows highlighted, as an open menu lights the item under the
  // pointer: its main colour is no longer its neighbour's (the row below
  // it, the one above for the last). False when it never lit: the menu
  // closed, or does not follow the pointer. It chooses nothing.
  bool PointAt(const SScreenRect& menu, const SScreenRect& row)
  {
    const SScreenRect inside{row.x, row.y + 2, row.width, row.height - 4};
    const bool last = row.y + 2 * row.height > menu.y + menu.height;
    const SScreenRect below{inside.x, inside.y + (last ? -row.height : row.height), inside.width, inside.height};
    RestAt(row.x + row.width / 2, row.y + row.height / 2);
    return CScreenHand::WaitFor(
      [&] { return MainColour(Hand().Grab(inside)) != MainColour(Hand().Grab(below)); });
  }

  // What a right-click on the editor's background showed: the menu (shown
  // once its place on the screen changed), and the screen at its place
  // before and while it showed.
  struct SMenuShown
  {
    bool shown = false;
    SScreenRect rect;
    std::vector<std::uint32_t> before;
    std::vector<std::uint32_t> during;
  };

  // Right-clicks on the editor's background, or clicks the button at that
  // point of the screen, and waits for the main menu to show.
  SMenuShown OpenMainMenu() { return OpenMainMenu(std::nullopt); }
  SMenuShown OpenMainMenu(std::optional<std::pair<int, int>> button)
  {
    SMenuShown result;
    // Not before the editor has drawn again where a window just closed (a
    // dialog, a menu, a tool tip) lay: a picture of the spot before its
    // redraw would make the redraw the menu's showing, and the menu's
    // pixels left where the screen shows the editor again. The pointer
    // first onto the editor's background, where it shows no tool tip; the
    // rest of the screen once still.
    const SScreenRect editor = Editor();
    Hand().MoveTo(editor.x + editor.width / 2, editor.y + editor.height - 10);
    if (const ::testing::AssertionResult drawn = SeesTheSkin(); !drawn)
    {
      ADD_FAILURE() << "before the main menu: " << drawn.message();
      return result;
    }
    const std::vector<std::uint32_t> before = StillScreen();
    if (button)
      Click(button->first, button->second);
    else
      Click(editor.x + editor.width / 2, editor.y + editor.height - 10, CScreenHand::kRight);
    const std::optional<SScreenRect> menu = Menu();
    if (!menu)
      return result;
    result.rect = *menu;
    result.before = PartOf(before, *menu);
    if (result.before.empty())
      return result;
    // Mapped, then drawn.
    result.shown = Changes(*menu, result.before);
    result.during = Hand().Grab(*menu);
    return result;
  }

  // Opens the main menu and chooses the item; or, not to click, leaves the
  // pointer on it once it shows highlighted.
  SMenuShown Choose(const std::string& item, bool click = true)
  {
    SMenuShown menu = OpenMainMenu();
    if (!menu.shown)
      return menu;
    const SScreenRect row = RowOf(menu.rect, MainMenuRows(), item);
    PointAt(menu.rect, row);
    if (click)
      Hand().Click(row.x + row.width / 2, row.y + row.height / 2);
    return menu;
  }

private:
  CDesktop& m_desktop;
};

} // namespace Tessel::Testing
