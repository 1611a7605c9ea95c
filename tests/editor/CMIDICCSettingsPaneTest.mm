#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/Plugin/CConstMIDICCMessageTimerProxy.h"
#include "audio/Plugin/CMIDICCMessage.h"
#include "audio/Plugin/CMIDICCSetting.h"
#include "datamodel/CBool.h"
#include "editor/Dialogs/CMIDICCSettingsPane.h"
#include "foundation/CoreUtilities/TDynamicCollection.h"
#include "tests/editor/TParamList.h"
#include "tests/editor/CCountedMessage.h"
#include "tests/editor/SettingsPaneFixture.h"
#include "tests/editor/TObservedSetting.h"
#include "tests/support/CHandTimerProvider.h"
#include "widgets/CGUIParamTextControl.h"
#include "widgets/CGUISysParamCheckBox.h"
#include "widgets/CGUISysParamDropDownList.h"
#include "widgets/CGUISysParamTextEditBox.h"

namespace Tessel::Audio::Plugin {
namespace {

using Core::C2DSize;
using DataModel::CBool;
using DataModel::GUIWidgets::CGUIParamTextControl;
using DataModel::GUIWidgets::CGUISysParamCheckBox;
using DataModel::GUIWidgets::CGUISysParamDropDownList;
using DataModel::GUIWidgets::CGUISysParamTextEditBox;
using GUI::LightWidgets::CTextLightWidget;
using Settings = CoreUtilities::TDynamicCollection<CMIDICCSetting, IMIDICCSetting>;

// The controls of one parameter row, left to right.
struct SRow
{
  CGUISysParamTextEditBox* channel = nullptr;
  CGUISysParamTextEditBox* controller = nullptr;
  CGUISysParamCheckBox* enable = nullptr;
  CGUISysParamCheckBox* learn = nullptr;
  CGUISysParamDropDownList* response = nullptr;
  CGUIParamTextControl* min = nullptr;
  CGUIParamTextControl* max = nullptr;
};

// What a page shows, found through its views in the order it made them.
struct SShownMIDIPane
{
  CGUISysParamCheckBox* useGlobal = nullptr;
  CGUISysParamTextEditBox* allChannel = nullptr;
  CGUISysParamCheckBox* allEnable = nullptr;
  CGUISysParamDropDownList* allResponse = nullptr;
  std::vector<SRow> rows;
  std::vector<std::string> labels;
  std::vector<CTextLightWidget*> labelWidgets;

  bool HasLabel(const std::string& text) const
  {
    for (const std::string& label : labels)
      if (label == text)
        return true;
    return false;
  }
  // Every control of the table, value texts included.
  std::vector<Core::IEnable*> TableControls() const
  {
    std::vector<Core::IEnable*> controls = {allChannel, allEnable, allResponse};
    for (const SRow& row : rows)
      controls.insert(controls.end(),
                      {row.channel, row.controller, row.enable, row.learn, row.response, row.min, row.max});
    return controls;
  }
};

class CMIDICCSettingsPaneTest : public Tessel::Testing::CSettingsPaneTest
{
protected:
  void Settings(int count) { m_settings.GetVector().SetSize(count, false); }

  SShownMIDIPane Find(CMIDICCSettingsPane& page, bool withFlag)
  {
    SShownMIDIPane shown;
    const std::vector<GUI::CWidget*> widgets = Controls<GUI::CWidget>(page);
    std::size_t next = 0;
    auto take = [&](auto*& control) {
      using T = std::remove_reference_t<decltype(*control)>;
      control = next < widgets.size() ? dynamic_cast<T*>(widgets[next]) : nullptr;
      ++next;
      EXPECT_NE(control, nullptr) << "control " << next - 1;
    };
    if (withFlag)
      take(shown.useGlobal);
    take(shown.allChannel);
    take(shown.allEnable);
    take(shown.allResponse);
    while (next < widgets.size())
    {
      SRow row;
      take(row.channel);
      take(row.controller);
      take(row.enable);
      take(row.learn);
      take(row.response);
      shown.rows.push_back(row);
    }
    std::vector<CGUIParamTextControl*> texts = Labels<CGUIParamTextControl>(page);
    EXPECT_EQ(texts.size(), 2 * shown.rows.size());
    for (std::size_t i = 0; i < shown.rows.size() && 2 * i + 1 < texts.size(); ++i)
    {
      shown.rows[i].min = texts[2 * i];
      shown.rows[i].max = texts[2 * i + 1];
    }
    for (CTextLightWidget* label : Labels<CTextLightWidget>(page))
    {
      shown.labels.push_back(label->GetText().GetValue());
      shown.labelWidgets.push_back(label);
    }
    return shown;
  }

  static std::string Shown(CGUISysParamTextEditBox& box)
  {
    return [[reinterpret_cast<NSTextField*>(box.GetNativeView()) stringValue] UTF8String];
  }

  // Replaces the box's text by typing and Return.
  void TypeInto(CGUISysParamTextEditBox& box, const char* text)
  {
    box.SelectAll();
    for (const char* c = text; *c != 0; ++c)
      Type([NSString stringWithFormat:@"%c", *c]);
    Type(@"\r");
  }

  // The user's choice as Cocoa delivers it.
  static void Choose(CGUISysParamDropDownList& list, int index)
  {
    [[reinterpret_cast<NSPopUpButton*>(list.GetNativeView()) menu] performActionForItemAtIndex:index];
  }

  // A control change arrives and the GUI side hears of it.
  void Receive(int channel, int controller)
  {
    m_message.SetChannel(channel);
    m_message.SetNumber(controller);
    m_message.SetValue(64);
    m_timers.Advance(CConstMIDICCMessageTimerProxy::kDefaultRefreshTime);
  }

  CMIDICCMessage m_message;
  Tessel::Testing::CHandTimerProvider m_timers;
  CConstMIDICCMessageTimerProxy m_proxy{&m_message, &m_timers};
  Tessel::Testing::CParamList m_params;
  Audio::Plugin::Settings m_settings;
};

TEST_F(CMIDICCSettingsPaneTest, InputAndOutputPagesDifferInTheirChannelRange)
{
  struct SCase
  {
    bool output;
    const char* caption;
    const char* start;
    const char* typedBelow;
    int clampedBelow;
  };
  const SCase cases[] = {{false, "(0-16)", "0", "-3", 0}, {true, "(1-16)", "1", "0", 1}};
  m_params.Add("Rate");
  m_params.Add("Depth");
  Settings(2);
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.caption);
    CMIDICCSettingsPane page(m_proxy, m_params, m_settings, nullptr);
    page.SetOutput(c.output);
    EXPECT_EQ(page.IsOutput(), c.output);
    Open(page);
    ASSERT_TRUE(ShowWindow());
    const SShownMIDIPane shown = Find(page, false);
    ASSERT_EQ(shown.rows.size(), 2u);
    EXPECT_TRUE(shown.HasLabel(c.caption));
    EXPECT_FALSE(shown.HasLabel(c.output ? "(0-16)" : "(1-16)"));
    EXPECT_EQ(Shown(*shown.allChannel), c.start);
    // The "All Parameters " field keeps to the range and so do the rows.
    TypeInto(*shown.allChannel, "99");
    EXPECT_EQ(m_settings.GetAt(0).GetChannel(), 16);
    EXPECT_EQ(m_settings.GetAt(1).GetChannel(), 16);
    TypeInto(*shown.allChannel, c.typedBelow);
    EXPECT_EQ(Shown(*shown.allChannel), c.start);
    EXPECT_EQ(m_settings.GetAt(0).GetChannel(), c.clampedBelow);
    EXPECT_EQ(Shown(*shown.rows[1].channel), c.start);
    TypeInto(*shown.rows[0].channel, "40");
    EXPECT_EQ(m_settings.GetAt(0).GetChannel(), 16);
  }
}

TEST_F(CMIDICCSettingsPaneTest, TheTableLaysOutItsColumnsRowsAndFonts)
{
  m_params.AddPhaserInputs();
  ASSERT_EQ(m_params.GetCount(), 10);
  Settings(10);
  CMIDICCSettingsPane page(m_proxy, m_params, m_settings, nullptr);
  Open(page);
  const SShownMIDIPane shown = Find(page, false);
  ASSERT_EQ(shown.rows.size(), 10u);
  auto label = [&](const std::string& text) -> CTextLightWidget& {
    for (std::size_t i = 0; i < shown.labels.size(); ++i)
      if (shown.labels[i] == text)
        return *shown.labelWidgets[i];
    ADD_FAILURE() << "no label " << text;
    return *shown.labelWidgets.front();
  };
  auto font = [&](const std::string& text) { return label(text).GetGraphics()->GetFont(); };

  // Titles bold, captions and names plain, "All Parameters " bold italic;
  // all 14 high.
  for (const char* title : {"Parameter Name", "Channel", "CC", "Enable", "Response", "Min", "Max"})
  {
    SCOPED_TRACE(title);
    EXPECT_EQ(font(title)->GetHeight(), 14);
    EXPECT_EQ(font(title)->GetWeight(), 700);
    EXPECT_FALSE(font(title)->GetItalic());
  }
  for (const char* plain : {"(0-16)", "(0-127)", "MIDI", "Gain", "Rate"})
  {
    SCOPED_TRACE(plain);
    EXPECT_EQ(font(plain)->GetHeight(), 14);
    EXPECT_NE(font(plain)->GetWeight(), 700);
  }
  EXPECT_EQ(font("All Parameters ")->GetWeight(), 700);
  EXPECT_TRUE(font("All Parameters ")->GetItalic());

  // Headers at the top of their row; names and "All Parameters " left in
  // the first column, 15 pixels in.
  const int top = label("Parameter Name").GetPosition().y;
  EXPECT_EQ(top, 5);
  for (const char* header : {"Channel", "CC", "Enable", "Response", "Min", "Max"})
    EXPECT_EQ(label(header).GetPosition().y, top) << header;
  EXPECT_EQ(label("All Parameters ").GetPosition().x, 15);
  EXPECT_EQ(label("Gain").GetPosition().x, 15);

  // The controls' sizes, and the columns in their order.
  for (const SRow& row : shown.rows)
  {
    EXPECT_EQ(row.channel->GetSize(), C2DSize(30, 20));
    EXPECT_EQ(row.controller->GetSize(), C2DSize(30, 20));
    EXPECT_EQ(row.learn->GetSize(), C2DSize(60, 25));
    EXPECT_EQ(row.response->GetSize(), C2DSize(72, 22));
    EXPECT_EQ(row.min->GetGraphics()->GetSize().width, 70);
    const int xs[] = {row.channel->GetPosition().x, row.controller->GetPosition().x, row.enable->GetPosition().x,
                      row.learn->GetPosition().x,   row.response->GetPosition().x,   row.min->GetPosition().x,
                      row.max->GetPosition().x};
    for (std::size_t i = 1; i < std::size(xs); ++i)
      EXPECT_LT(xs[i - 1], xs[i]) << "column " << i;
  }
  EXPECT_EQ(shown.allChannel->GetPosition().x, shown.rows[0].channel->GetPosition().x);
  EXPECT_EQ(shown.allResponse->GetPosition().x, shown.rows[0].response->GetPosition().x);
  // Two rows with empty cells in between: the column spacing adds up.
  EXPECT_GE(shown.rows[0].response->GetPosition().x - shown.rows[0].learn->GetPosition().x, 60 + 3 * 10);

  // Parameter rows are as high as the Learn toggle, 5 apart; the empty
  // 5-pixel row and its spacing lie between "All Parameters " and the first.
  for (std::size_t i = 1; i < shown.rows.size(); ++i)
    EXPECT_EQ(shown.rows[i].learn->GetPosition().y - shown.rows[i - 1].learn->GetPosition().y, 25 + 5);
  const int allBottom = shown.allResponse->GetPosition().y + 22;
  EXPECT_GE(shown.rows[0].learn->GetPosition().y - allBottom, 5 + 5 + 5);
  EXPECT_EQ(HostOf(page)->GetSize().height, shown.rows.back().learn->GetPosition().y + 25 + 5);
}

TEST_F(CMIDICCSettingsPaneTest, LearnTakesTheLastMessageAndOnlyOneRowLearns)
{
  for (const char* name : {"Gain", "Dry", "Wet", "Feedback", "Stages", "Depth"})
    m_params.Add(name);
  Settings(6);
  Receive(2, 20);
  CMIDICCSettingsPane page(m_proxy, m_params, m_settings, nullptr);
  Open(page);
  ASSERT_TRUE(ShowWindow());
  const SShownMIDIPane shown = Find(page, false);
  ASSERT_EQ(shown.rows.size(), 6u);
  const SRow& third = shown.rows[2];
  const SRow& fifth = shown.rows[4];
  auto learned = [&](int row) {
    return std::make_pair(m_settings.GetAt(row).GetChannel(), m_settings.GetAt(row).GetNumber());
  };
  EXPECT_EQ(learned(2), std::make_pair(0, 0)) << "building changes nothing";

  // Row 3 takes the message there at once, then follows.
  Click(ViewOf(*third.learn));
  EXPECT_TRUE(third.learn->IsChecked());
  EXPECT_EQ(learned(2), std::make_pair(2, 20));
  EXPECT_EQ(Shown(*third.channel), "2");
  EXPECT_EQ(Shown(*third.controller), "20");
  Receive(3, 30);
  EXPECT_EQ(learned(2), std::make_pair(3, 30));

  // Row 5 takes over: row 3 stops, keeping what it learned.
  Receive(4, 40);
  Click(ViewOf(*fifth.learn));
  EXPECT_FALSE(third.learn->IsChecked());
  EXPECT_TRUE(fifth.learn->IsChecked());
  EXPECT_EQ(learned(4), std::make_pair(4, 40));
  Receive(5, 50);
  EXPECT_EQ(learned(4), std::make_pair(5, 50));
  EXPECT_EQ(learned(2), std::make_pair(4, 40));

  // Off again: row 5 keeps its values; no other row ever moved.
  Click(ViewOf(*fifth.learn));
  EXPECT_FALSE(fifth.learn->IsChecked());
  Receive(6, 60);
  EXPECT_EQ(learned(4), std::make_pair(5, 50));
  for (int row : {0, 1, 3, 5})
  {
    SCOPED_TRACE(row);
    EXPECT_EQ(learned(row), std::make_pair(0, 0));
  }
}

// With no message received (channel 0), Learn waits: the row keeps its
// mapping, which Ok would otherwise store as controller 0, until the first
// message, which it then takes. A row switched off while waiting takes none.
TEST_F(CMIDICCSettingsPaneTest, LearnBeforeAnyMessageWaitsForTheFirstOne)
{
  for (const char* name : {"Gain", "Dry", "Wet"})
    m_params.Add(name);
  Settings(3);
  for (int row : {1, 2})
  {
    m_settings.GetAt(row).SetChannel(1);
    m_settings.GetAt(row).SetNumber(7);
  }
  CMIDICCSettingsPane page(m_proxy, m_params, m_settings, nullptr);
  Open(page);
  ASSERT_TRUE(ShowWindow());
  const SShownMIDIPane shown = Find(page, false);
  ASSERT_EQ(shown.rows.size(), 3u);
  auto learned = [&](int row) {
    return std::make_pair(m_settings.GetAt(row).GetChannel(), m_settings.GetAt(row).GetNumber());
  };

  Click(ViewOf(*shown.rows[1].learn));
  EXPECT_TRUE(shown.rows[1].learn->IsChecked());
  EXPECT_EQ(learned(1), std::make_pair(1, 7));
  EXPECT_EQ(Shown(*shown.rows[1].controller), "7");
  // Row 3 takes over and lets go before anything arrives.
  Click(ViewOf(*shown.rows[2].learn));
  Click(ViewOf(*shown.rows[2].learn));
  EXPECT_FALSE(shown.rows[1].learn->IsChecked());
  Click(ViewOf(*shown.rows[1].learn));

  Receive(4, 40);
  EXPECT_EQ(learned(1), std::make_pair(4, 40));
  EXPECT_EQ(Shown(*shown.rows[1].controller), "40");
  Receive(5, 50);
  EXPECT_EQ(learned(1), std::make_pair(5, 50));
  EXPECT_EQ(learned(2), std::make_pair(1, 7));
  EXPECT_EQ(learned(0), std::make_pair(0, 0));
}

TEST_F(CMIDICCSettingsPaneTest, TheAllParametersRowSetsAColumnInEveryRow)
{
  for (const char* name : {"Gain", "Dry", "Wet"})
    m_params.Add(name);
  Settings(3);
  CMIDICCSettingsPane page(m_proxy, m_params, m_settings, nullptr);
  Open(page);
  ASSERT_TRUE(ShowWindow());
  const SShownMIDIPane shown = Find(page, false);
  ASSERT_EQ(shown.rows.size(), 3u);
  EXPECT_TRUE(shown.HasLabel("All Parameters "));

  Choose(*shown.allResponse, 9);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(m_settings.GetAt(i).GetCurve(), DataModel::Objects::EParamValueCurve(9)) << "Slow 2, row " << i;
  // A row chosen afterwards keeps its choice until the column changes again.
  Choose(*shown.rows[1].response, 0);
  Choose(*shown.allResponse, 9);
  EXPECT_EQ(m_settings.GetAt(1).GetCurve(), DataModel::Objects::EParamValueCurve(0));
  EXPECT_EQ(m_settings.GetAt(2).GetCurve(), DataModel::Objects::EParamValueCurve(9));
  Choose(*shown.allResponse, 5);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(m_settings.GetAt(i).GetCurve(), DataModel::Objects::EParamValueCurve(5)) << "row " << i;

  TypeInto(*shown.allChannel, "7");
  Click(ViewOf(*shown.allEnable));
  for (int i = 0; i < 3; ++i)
  {
    SCOPED_TRACE(i);
    EXPECT_EQ(m_settings.GetAt(i).GetChannel(), 7);
    EXPECT_TRUE(m_settings.GetAt(i).IsEnabled());
    EXPECT_TRUE(shown.rows[static_cast<std::size_t>(i)].enable->IsChecked());
    EXPECT_EQ(Shown(*shown.rows[static_cast<std::size_t>(i)].channel), "7");
  }
  // A row's own box still decides for its row alone.
  Click(ViewOf(*shown.rows[0].enable));
  EXPECT_FALSE(m_settings.GetAt(0).IsEnabled());
  EXPECT_TRUE(m_settings.GetAt(1).IsEnabled());
}

TEST_F(CMIDICCSettingsPaneTest, MinAndMaxShowTheParametersOwnValueAndUnit)
{
  m_params.Add("Gain", "dB", -60.0f, 12.0f);
  m_params.Add("Mix");
  Settings(2);
  m_settings.GetAt(0).SetMin(-60.0f);
  m_settings.GetAt(0).SetMax(6.0f);
  m_settings.GetAt(1).SetMin(0.25f);
  m_settings.GetAt(1).SetMax(1.0f);
  CMIDICCSettingsPane page(m_proxy, m_params, m_settings, nullptr);
  Open(page);
  const SShownMIDIPane shown = Find(page, false);
  ASSERT_EQ(shown.rows.size(), 2u);
  EXPECT_EQ(std::string(shown.rows[0].min->GetViewer().GetValue()), "-60.00 dB");
  EXPECT_EQ(std::string(shown.rows[0].max->GetViewer().GetValue()), "6.00 dB");
  EXPECT_EQ(std::string(shown.rows[1].min->GetViewer().GetValue()), "0.25");
  EXPECT_EQ(std::string(shown.rows[1].max->GetViewer().GetValue()), "1.00");
  // 70 wide; the height is the text's, whatever the starting height.
  const C2DSize min = shown.rows[0].min->GetGraphics()->GetSize();
  const C2DSize max = shown.rows[0].max->GetGraphics()->GetSize();
  EXPECT_EQ(min.width, 70);
  EXPECT_EQ(max, min);
  EXPECT_GT(min.height, 10);
  // The rows' own names label them, and the "Min"/"Max" infos carry them.
  EXPECT_TRUE(shown.HasLabel("Gain"));
  EXPECT_TRUE(shown.HasLabel("Mix"));
}

TEST_F(CMIDICCSettingsPaneTest, UseGlobalDisablesEveryControlOfTheTableButNoLabel)
{
  for (const char* name : {"Gain", "Dry"})
    m_params.Add(name);
  Settings(2);
  CBool useGlobal(true);
  CMIDICCSettingsPane page(m_proxy, m_params, m_settings, &useGlobal);
  Open(page);
  ASSERT_TRUE(ShowWindow());
  const SShownMIDIPane shown = Find(page, true);
  ASSERT_NE(shown.useGlobal, nullptr);
  ASSERT_EQ(shown.rows.size(), 2u);
  EXPECT_TRUE(shown.HasLabel("Use global setting"));
  auto expectEnabled = [&](bool enabled) {
    for (Core::IEnable* control : shown.TableControls())
      EXPECT_EQ(control->IsEnabled(), enabled);
    EXPECT_TRUE(shown.useGlobal->IsEnabled());
    for (CTextLightWidget* label : shown.labelWidgets)
      EXPECT_TRUE(label->IsEnabled());
  };
  {
    SCOPED_TRACE("opened with the flag set");
    EXPECT_TRUE(shown.useGlobal->IsChecked());
    expectEnabled(false);
    // A disabled toggle does not react.
    Click(ViewOf(*shown.rows[0].learn));
    EXPECT_FALSE(shown.rows[0].learn->IsChecked());
    Receive(3, 33);
    EXPECT_EQ(m_settings.GetAt(0).GetChannel(), 0);
  }
  {
    SCOPED_TRACE("unchecked");
    Click(ViewOf(*shown.useGlobal));
    EXPECT_FALSE(useGlobal.GetValue());
    expectEnabled(true);
  }
  {
    SCOPED_TRACE("checked again");
    Click(ViewOf(*shown.useGlobal));
    EXPECT_TRUE(useGlobal.GetValue());
    expectEnabled(false);
  }
}

TEST_F(CMIDICCSettingsPaneTest, ThePageScrollsByFivePixelsAcrossAndTwentyDown)
{
  m_params.AddPhaserInputs();
  Settings(m_params.GetCount());
  CMIDICCSettingsPane page(m_proxy, m_params, m_settings, nullptr);
  page.SetSize(C2DSize(300, 200));
  ASSERT_TRUE(page.CreateInWidget(Host()));
  NSScrollView* scroll = reinterpret_cast<NSScrollView*>(page.GetNativeView());
  EXPECT_EQ([scroll horizontalLineScroll], 5);
  EXPECT_EQ([scroll verticalLineScroll], 20);
  // The table is larger than the pane both ways: both scroll bars show.
  const C2DSize content = HostOf(page)->GetSize();
  EXPECT_GT(content.width, 300);
  EXPECT_GT(content.height, 200);
  // They stay switched on when the pane is tiled again.
  for (int width : {300, 320})
  {
    SCOPED_TRACE(width);
    page.SetSize(C2DSize(width, 200));
    [scroll tile];
    EXPECT_TRUE([scroll hasVerticalScroller]);
    EXPECT_TRUE([scroll hasHorizontalScroller]);
  }
}

TEST_F(CMIDICCSettingsPaneTest, RowsFollowTheShorterListAndNoFlagMeansNoSwitch)
{
  struct SCase
  {
    int params;
    int settings;
    std::size_t rows;
  };
  const SCase cases[] = {{3, 5, 3}, {5, 2, 2}, {0, 4, 0}, {2, 0, 0}};
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(testing::Message() << c.params << " parameters, " << c.settings << " settings");
    Tessel::Testing::CParamList params;
    for (int i = 0; i < c.params; ++i)
      params.Add(("P" + std::to_string(i)).c_str());
    Audio::Plugin::Settings settings;
    settings.GetVector().SetSize(c.settings, false);
    CMIDICCSettingsPane page(m_proxy, params, settings, nullptr);
    Open(page);
    const SShownMIDIPane shown = Find(page, false);
    EXPECT_EQ(shown.rows.size(), c.rows);
    // The header and the "All Parameters " row always; no switch.
    for (const char* label : {"Parameter Name", "Channel", "(0-16)", "CC", "(0-127)", "Enable", "MIDI", "Response",
                              "Min", "Max", "All Parameters "})
      EXPECT_TRUE(shown.HasLabel(label)) << label;
    EXPECT_FALSE(shown.HasLabel("Use global setting"));
    for (Core::IEnable* control : shown.TableControls())
      EXPECT_TRUE(control->IsEnabled());
  }
}

using CObservedMIDISetting = Testing::TObservedSetting<CMIDICCSetting, IMIDICCSetting>;

using CCountedMessage = Testing::CCountedMessage;

TEST_F(CMIDICCSettingsPaneTest, BuildingChangesNoSettingAndTeardownLeavesNoListener)
{
  Testing::SSettingRecord record;
  CObservedMIDISetting::s_record = &record;
  {
    CoreUtilities::TDynamicCollection<CObservedMIDISetting, IMIDICCSetting> settings;
    settings.GetVector().SetSize(3, false);
    for (int i = 0; i < 3; ++i)
    {
      IMIDICCSetting& setting = settings.GetAt(i);
      setting.SetChannel(i + 1);
      setting.SetNumber(10 + i);
      setting.SetEnabled(i == 1);
      setting.SetCurve(DataModel::Objects::EParamValueCurve(i));
      setting.SetMin(0.1f * float(i));
      setting.SetMax(0.9f);
    }
    for (const char* name : {"Gain", "Dry", "Wet"})
      m_params.Add(name);
    CCountedMessage message;
    CBool useGlobal(false);
    record.events = 0;
    {
      CMIDICCSettingsPane page(message, m_params, settings, &useGlobal);
      Open(page);
      EXPECT_EQ(record.events, 0) << "building changed a setting";
      EXPECT_GT(message.event.GetListenerCount(), 0);
      page.Destroy();
      EXPECT_EQ(message.event.GetListenerCount(), 0);
    }
    for (int i = 0; i < 3; ++i)
    {
      SCOPED_TRACE(i);
      const IMIDICCSetting& setting = settings.GetAt(i);
      EXPECT_EQ(setting.GetChannel(), i + 1);
      EXPECT_EQ(setting.GetNumber(), 10 + i);
      EXPECT_EQ(setting.IsEnabled(), i == 1);
      EXPECT_EQ(setting.GetCurve(), DataModel::Objects::EParamValueCurve(i));
    }
    {
      // Destroyed with its view alive.
      CMIDICCSettingsPane page(message, m_params, settings, &useGlobal);
      Open(page);
    }
    EXPECT_EQ(message.event.GetListenerCount(), 0);
    // The settings still work and nothing heard of them is left.
    settings.GetAt(0).SetChannel(9);
    EXPECT_EQ(record.events, 1);
  }
  CObservedMIDISetting::s_record = nullptr;
}

} // namespace
} // namespace Tessel::Audio::Plugin
