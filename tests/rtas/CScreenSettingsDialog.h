#pragma once

// The editor's settings dialog as a user meets it on a desktop: its titles,
// the places of its controls in its content (from the content's top-left
// corner, as the dialog lays itself out for the shipped plug-in) and what its
// Ok leaves in the state the host saves and in the settings every instance
// shares.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "tests/rtas/CScreenUser.h"
#include "tests/rtas/EditorRuns.h"

namespace Tessel::Testing::ScreenSettingsDialog {

inline const char kPresetDialogTitle[] = "Current Preset Settings";
inline const char kGlobalDialogTitle[] = "Global Settings";

inline constexpr SScreenPlace kSkinTab{24, 12};
inline constexpr SScreenPlace kMIDIInputTab{88, 12};
// "Use global skin" on the skin page, "Use global setting" on the MIDI page.
inline constexpr SScreenPlace kUseGlobalBox{27, 36};
// Gain's row of the preset dialog's MIDI page.
inline constexpr SScreenPlace kGainLearn{326, 175};
inline constexpr SScreenPlace kGainEnable{266, 175};
inline constexpr SScreenPlace kGainResponse{422, 175};
// Gain's controller number, left of its enable box, and its channel.
inline constexpr SScreenRect kGainNumber{206, 165, 30, 20};
inline constexpr SScreenRect kGainChannel{149, 165, 30, 20};
// The MIDI page's table rows lie this far apart: Dry's is next below Gain's.
inline constexpr int kRowPitch = 30;
inline constexpr SScreenPlace kOk{556, 562};
inline constexpr SScreenPlace kCancel{635, 562};
// "Browse..." on the skin page; the global dialog's page has no "Use global
// skin" row above it.
inline constexpr SScreenPlace kBrowse{519, 87};
inline constexpr SScreenPlace kGlobalBrowse{519, 64};
// The global dialog's MIDI page has no "Use global setting" row above its
// table.
inline constexpr SScreenPlace kGlobalGainEnable{266, 142};
inline constexpr SScreenRect kGlobalGainNumber{206, 132, 30, 20};
// The global dialog's skin page: the path's text field, left of Browse....
inline constexpr SScreenRect kGlobalPathField{20, 55, 448, 18};
// The global dialog's "All Parameters" row, above Gain's: its channel,
// Enable box and Response.
inline constexpr SScreenRect kGlobalAllChannel{149, 63, 30, 20};
inline constexpr SScreenPlace kGlobalAllEnable{266, 73};
inline constexpr SScreenPlace kGlobalAllResponse{422, 73};
// The page under the tabs, and the row of tabs above it.
inline constexpr SScreenRect kPage{8, 25, 670, 500};
inline constexpr SScreenRect kTabs{0, 0, 200, 25};

// Where Gain's row of the preset dialog's MIDI page shows whether it is
// enabled: its controller number, Learn and Response.
inline std::vector<SScreenRect> GainRow(const SScreenRect& dialog)
{
  return {OnScreen(dialog, kGainNumber), Around(dialog, kGainLearn, 10), Around(dialog, kGainResponse, 10)};
}

// What the screen shows at each place of Gain's row (GainRow).
inline std::vector<std::vector<std::uint32_t>> GrabGainRow(CScreenHand& hand, const SScreenRect& dialog)
{
  std::vector<std::vector<std::uint32_t>> looks;
  for (const SScreenRect& rect : GainRow(dialog))
    looks.push_back(hand.Grab(rect));
  return looks;
}

// Whether the picture holds ink as dark as enabled text is drawn: a
// disabled control's text is grey.
inline bool HoldsEnabledInk(const std::vector<std::uint32_t>& picture)
{
  return std::any_of(picture.begin(), picture.end(), [](std::uint32_t pixel) { return Luminance(pixel) < 48; });
}

// Waits until a click on the preset dialog's MIDI page has shown all it
// does to Gain's row, whose looks before it were those: every place of the
// row differs from before, and its channel, Learn and Response look as
// Dry's row's do (channel 0 and the same curve, so alike whenever the two
// rows are drawn in the same state); a click that enables the row shows
// Response's text dark. The page draws in more than one paint, so a
// place's first change alone can still be mid-paint (the page drawn before
// its table, one row before the other), and both rows can still show the
// disabled look the enabling paint replaces.
inline bool GainRowSettles(CScreenHand& hand, const SScreenRect& dialog,
                           const std::vector<std::vector<std::uint32_t>>& before, bool enables)
{
  const auto below = [](SScreenRect rect) {
    rect.y += kRowPitch;
    return rect;
  };
  const SScreenRect response = Around(dialog, kGainResponse, 10);
  const SScreenRect alike[] = {OnScreen(dialog, kGainChannel), Around(dialog, kGainLearn, 10), response};
  return CScreenHand::WaitFor([&] {
    const std::vector<std::vector<std::uint32_t>> now = GrabGainRow(hand, dialog);
    for (std::size_t i = 0; i < now.size(); ++i)
      if (i >= before.size() || now[i] == before[i])
        return false;
    for (const SScreenRect& rect : alike)
      if (hand.Grab(rect) != hand.Grab(below(rect)))
        return false;
    return !enables || HoldsEnabledInk(hand.Grab(response));
  });
}

// Shows the preset dialog's MIDI page with Gain's row enabled, as a user
// does: a click on the tab "MIDI Input" shows the row drawn disabled, one on
// "Use global setting" enables it. The page can change before its table is
// drawn: each click is handled once the row shows its whole effect.
inline void ShowGainRowEnabled(CScreenUser& user, const SScreenRect& dialog)
{
  const struct
  {
    const char* name;
    SScreenPlace place;
    bool enables;
  } clicks[] = {
    {"the tab \"MIDI Input\" shows Gain's row", kMIDIInputTab, false},
    {"the check box \"Use global setting\" unchecks and enables Gain's row", kUseGlobalBox, true},
  };
  for (const auto& click : clicks)
  {
    SCOPED_TRACE(click.name);
    const std::vector<std::vector<std::uint32_t>> before = GrabGainRow(user.Hand(), dialog);
    user.Click(dialog, click.place);
    EXPECT_TRUE(GainRowSettles(user.Hand(), dialog, before, click.enables));
  }
}

// Whether the state's text has the element with that text, inside the
// element named within when one is.
inline bool StateHas(const std::string& state, const std::string& element, const std::string& value,
                     const std::string& within = "")
{
  std::size_t from = 0, to = state.size();
  if (!within.empty())
  {
    from = state.find("<" + within + ">");
    to = state.find("</" + within + ">");
    if (from == std::string::npos || to == std::string::npos)
      return false;
  }
  const std::size_t at = state.find("<" + element + ">" + value + "</" + element + ">", from);
  return at != std::string::npos && at < to;
}

// The settings every instance shares, as the host's editor stored them under
// the run's configuration folder; empty when there is no such file.
inline std::string StoredGlobalSettings(const CDesktop& desktop)
{
  std::error_code error;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(desktop.File("config"), error))
    if (entry.is_regular_file() && entry.path().extension() == ".pref")
      return ReadFile(entry.path());
  return {};
}

} // namespace Tessel::Testing::ScreenSettingsDialog
