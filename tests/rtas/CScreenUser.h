#pragma once

// A user on one desktop with the host's editor open (CScreenDesktop.h):
// clicks as a hand gives them, the screen watched until it answers, places
// in the host's windows, and the editor's main menu, whose rows are found by
// their titles in the editor's own menu definition. Include this header
// after every other: it brings Xlib's macros (through CScreenDesktop.h).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editor/CEditorMenu.h"
#include "tests/rtas/EditorRuns.h"
#include "tests/rtas/FactorySkin.h"
#include "tests/rtas/CScreenDesktop.h"

namespace Tessel::Testing {

// GNUstep names its menu windows so.
inline const char kScreenMenuWindowName[] = "Window";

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

class CScreenUser
{
public:
  explicit CScreenUser(CDesktop& desktop) : m_desktop(desktop), m_hand(desktop.Hand()) {}

  CScreenHand& Hand() { return m_hand; }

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
    const SScreenRect host = m_hand.FindWindow(kScreenHostTitle).value_or(SScreenRect{});
    const SScreenRect editor = m_desktop.Editor();
    const SScreenRect window = m_hand.FindWindow(name).value_or(SScreenRect{});
    const int left = editor.x - host.x;
    const int top = editor.y - host.y;
    return SScreenRect{window.x + left, window.y + top, window.width - 2 * left, window.height - top - left};
  }

  // The pointer comes to rest at the point, from a pixel beside it.
  void RestAt(int x, int y)
  {
    m_hand.MoveTo(x - 1, y);
    m_hand.MoveTo(x, y);
  }
  // A click as a hand gives it: the pointer comes to rest first.
  void Click(int x, int y, unsigned button = CScreenHand::kLeft)
  {
    RestAt(x, y);
    m_hand.Click(x, y, button);
  }
  void Click(SScreenRect origin, SScreenPlace place) { Click(origin.x + place.x, origin.y + place.y); }

  // Waits until the screen's pixels in the rectangle differ from before;
  // whether they did.
  bool Changes(SScreenRect rect, const std::vector<std::uint32_t>& before)
  {
    return CScreenHand::WaitFor([&] { return m_hand.Grab(rect) != before; });
  }
  // Waits until the screen's pixels in the rectangle are as before.
  bool ComesBack(SScreenRect rect, const std::vector<std::uint32_t>& before)
  {
    return CScreenHand::WaitFor([&] { return m_hand.Grab(rect) == before; });
  }

  // Waits until the rectangle shows something drawn: more than two colours
  // (a text on its background, anti-aliased); whether it did.
  bool Drawn(SScreenRect rect)
  {
    return CScreenHand::WaitFor([&] {
      std::vector<std::uint32_t> words = m_hand.Grab(rect);
      std::sort(words.begin(), words.end());
      return std::unique(words.begin(), words.end()) - words.begin() > 2;
    });
  }

  // The main menu's window once shown.
  std::optional<SScreenRect> Menu()
  {
    std::optional<SScreenRect> menu;
    CScreenHand::WaitFor([&] {
      menu = m_hand.FindWindow(kScreenMenuWindowName);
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
      [&] { return MainColour(m_hand.Grab(inside)) != MainColour(m_hand.Grab(below)); });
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
    const std::vector<std::uint32_t> before = m_hand.Grab(kWholeScreen);
    const SScreenRect editor = m_desktop.Editor();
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
    result.during = m_hand.Grab(*menu);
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
      m_hand.Click(row.x + row.width / 2, row.y + row.height / 2);
    return menu;
  }

private:
  CDesktop& m_desktop;
  CScreenHand& m_hand;
};

} // namespace Tessel::Testing
