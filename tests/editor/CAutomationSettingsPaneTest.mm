#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/Plugin/CAutomationSetting.h"
#include "datamodel/CBool.h"
#include "editor/Dialogs/CAutomationSettingsPane.h"
#include "foundation/CoreUtilities/TDynamicCollection.h"
#include "tests/editor/TParamList.h"
#include "tests/editor/SettingsPaneFixture.h"
#include "tests/editor/TObservedSetting.h"
#include "widgets/CGUISysParamCheckBox.h"

namespace Tessel::Audio::Plugin {
namespace {

using Core::C2DSize;
using DataModel::CBool;
using DataModel::GUIWidgets::CGUISysParamCheckBox;
using GUI::LightWidgets::CTextLightWidget;
using CObservedSetting = Testing::TObservedSetting<CAutomationSetting, IAutomationSetting>;
using ObservedSettings = CoreUtilities::TDynamicCollection<CObservedSetting, IAutomationSetting>;

// What a page shows, found through its views in the order it made them.
struct SShown
{
  CGUISysParamCheckBox* useGlobal = nullptr;
  CGUISysParamCheckBox* all = nullptr;
  std::vector<CGUISysParamCheckBox*> rows;
  std::vector<CTextLightWidget*> labels;

  CTextLightWidget* Label(const std::string& text) const
  {
    for (CTextLightWidget* label : labels)
      if (text == label->GetText().GetValue())
        return label;
    return nullptr;
  }
  std::vector<CGUISysParamCheckBox*> Boxes() const
  {
    std::vector<CGUISysParamCheckBox*> boxes = {all};
    boxes.insert(boxes.end(), rows.begin(), rows.end());
    return boxes;
  }
};

class CAutomationSettingsPaneTest : public Tessel::Testing::CSettingsPaneTest
{
protected:
  void SetUp() override
  {
    CSettingsPaneTest::SetUp();
    CObservedSetting::s_record = &m_record;
  }
  void TearDown() override
  {
      CSettingsPaneTest::TearDown();
    // The settings note their end in the record.
    m_settings.GetVector().SetSize(0, true);
    CObservedSetting::s_record = nullptr;
  }

  static SShown Find(CAutomationSettingsPane& page, bool withFlag)
  {
    SShown shown;
    std::vector<CGUISysParamCheckBox*> boxes = Controls<CGUISysParamCheckBox>(page);
    std::size_t next = 0;
    if (withFlag && next < boxes.size())
      shown.useGlobal = boxes[next++];
    if (next < boxes.size())
      shown.all = boxes[next++];
    shown.rows.assign(boxes.begin() + static_cast<std::ptrdiff_t>(next), boxes.end());
    shown.labels = Labels<CTextLightWidget>(page);
    return shown;
  }

  // Parameters named P0, P1, ... and as many settings, the given ones
  // enabled.
  void Make(int params, int settings, const std::vector<int>& enabled = {})
  {
    for (int i = 0; i < params; ++i)
      m_params.Add(("P" + std::to_string(i)).c_str());
    m_settings.GetVector().SetSize(settings, false);
    for (int i = 0; i < settings; ++i)
      m_settings.GetAt(i).SetEnabled(false);
    for (int i : enabled)
      m_settings.GetAt(i).SetEnabled(true);
    m_record.events = 0;
  }

  std::vector<bool> Enabled()
  {
    std::vector<bool> states;
    for (int i = 0; i < m_settings.GetCount(); ++i)
      states.push_back(m_settings.GetAt(i).IsEnabled());
    return states;
  }
  static std::vector<bool> Checked(const SShown& shown)
  {
    std::vector<bool> states;
    for (CGUISysParamCheckBox* box : shown.rows)
      states.push_back(box->IsChecked());
    return states;
  }

  Testing::SSettingRecord m_record;
  Tessel::Testing::CParamList m_params;
  ObservedSettings m_settings;
};

TEST_F(CAutomationSettingsPaneTest, TheAllParametersBoxSetsEveryRowAndARowKeepsItsOwnClickAfterwards)
{
  Make(3, 3, {0, 2});
  {
    CAutomationSettingsPane page(m_params, m_settings, nullptr);
    Open(page);
    ASSERT_TRUE(ShowWindow());
    const SShown shown = Find(page, false);
    ASSERT_NE(shown.all, nullptr);
    ASSERT_EQ(shown.rows.size(), 3u);

    // The rows show the settings, the box its own state; nothing changed.
    EXPECT_EQ(Checked(shown), (std::vector<bool>{true, false, true}));
    EXPECT_FALSE(shown.all->IsChecked());
    EXPECT_EQ(m_record.events, 0) << "building changed a setting";

    struct SStep
    {
      const char* click;
      int row;
      std::vector<bool> expected;
    };
    const SStep steps[] = {
      {"All Parameters checked", -1, {true, true, true}},
      {"row 2 cleared alone", 1, {true, false, true}},
      {"All Parameters cleared", -1, {false, false, false}},
      {"row 3 checked alone", 2, {false, false, true}},
      {"All Parameters checked again", -1, {true, true, true}},
    };
    for (const SStep& step : steps)
    {
      SCOPED_TRACE(step.click);
      Click(ViewOf(step.row < 0 ? *shown.all : *shown.rows[static_cast<std::size_t>(step.row)]));
      EXPECT_EQ(Enabled(), step.expected);
      EXPECT_EQ(Checked(shown), step.expected);
    }
    // The view goes while the test's pool still holds its clip view, which
    // must not be left pointing at the host's dead view when the pool
    // lets go of it.
    page.Destroy();
  }
  // The page gone, the settings stay as edited and work on their own.
  EXPECT_EQ(Enabled(), (std::vector<bool>{true, true, true}));
  m_record.events = 0;
  m_settings.GetAt(0).SetEnabled(false);
  EXPECT_EQ(m_record.events, 2);
}

TEST_F(CAutomationSettingsPaneTest, TheHeaderIsBoldOnBothLinesAndTheColumnsLineUp)
{
  m_params.AddPhaserInputs();
  Make(0, m_params.GetCount());
  CAutomationSettingsPane page(m_params, m_settings, nullptr);
  Open(page);
  const SShown shown = Find(page, false);
  ASSERT_EQ(shown.rows.size(), 10u);
  auto label = [&](const char* text) -> CTextLightWidget& {
    CTextLightWidget* found = shown.Label(text);
    EXPECT_NE(found, nullptr) << text;
    return found != nullptr ? *found : *shown.labels.front();
  };
  auto font = [&](const char* text) { return label(text).GetGraphics()->GetFont(); };

  for (const char* title : {"Parameter Name", "Enable", "Automation"})
  {
    SCOPED_TRACE(title);
    EXPECT_EQ(font(title)->GetHeight(), 14);
    EXPECT_EQ(font(title)->GetWeight(), 700);
    EXPECT_FALSE(font(title)->GetItalic());
  }
  for (const char* name : {"Bypass", "Gain", "Rate"})
  {
    SCOPED_TRACE(name);
    EXPECT_EQ(font(name)->GetHeight(), 14);
    EXPECT_NE(font(name)->GetWeight(), 700);
  }
  EXPECT_EQ(font("All Parameters ")->GetWeight(), 700);
  EXPECT_TRUE(font("All Parameters ")->GetItalic());

  // The headers at the top, "Automation" under "Enable"; names and "All
  // Parameters " left in the first column, 15 pixels in.
  EXPECT_EQ(label("Parameter Name").GetPosition().y, 5);
  EXPECT_EQ(label("Enable").GetPosition().y, 5);
  EXPECT_GT(label("Automation").GetPosition().y, label("Enable").GetPosition().y);
  EXPECT_EQ(label("All Parameters ").GetPosition().x, 15);
  EXPECT_EQ(label("Bypass").GetPosition().x, 15);
  EXPECT_EQ(label("Rate").GetPosition().x, 15);

  // One column of boxes, right of the names with the empty column between.
  const int x = shown.all->GetPosition().x;
  for (CGUISysParamCheckBox* box : shown.rows)
    EXPECT_EQ(box->GetPosition().x, x);
  EXPECT_GE(x, 15 + label("Parameter Name").GetSize().width + 2 * 10);
  // "All Parameters " stands in a row at least 15 high, then 5 + 5 + 5
  // pixels of gap before the first parameter.
  const int allTop = std::min(shown.all->GetPosition().y, label("All Parameters ").GetPosition().y);
  const int allHeight = std::max(15, std::max(shown.all->GetSize().height, label("All Parameters ").GetSize().height));
  EXPECT_GE(shown.rows[0]->GetPosition().y, allTop + allHeight + 15);
}

TEST_F(CAutomationSettingsPaneTest, UseGlobalDisablesEveryBoxButNoLabel)
{
  Make(2, 2, {1});
  CBool useGlobal(true);
  CAutomationSettingsPane page(m_params, m_settings, &useGlobal);
  Open(page);
  ASSERT_TRUE(ShowWindow());
  const SShown shown = Find(page, true);
  ASSERT_NE(shown.useGlobal, nullptr);
  ASSERT_EQ(shown.rows.size(), 2u);
  ASSERT_NE(shown.Label("Use global setting"), nullptr);
  auto expectEnabled = [&](bool enabled) {
    for (CGUISysParamCheckBox* box : shown.Boxes())
      EXPECT_EQ(box->IsEnabled(), enabled);
    EXPECT_TRUE(shown.useGlobal->IsEnabled());
    for (CTextLightWidget* label : shown.labels)
      EXPECT_TRUE(label->IsEnabled());
  };
  {
    SCOPED_TRACE("opened with the flag set");
    EXPECT_TRUE(shown.useGlobal->IsChecked());
    expectEnabled(false);
    Click(ViewOf(*shown.all));
    EXPECT_EQ(Enabled(), (std::vector<bool>{false, true})) << "a disabled box does not react";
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
  EXPECT_EQ(m_record.events, 0);
}

TEST_F(CAutomationSettingsPaneTest, RowsFollowTheShorterListAndNoFlagMeansNoSwitch)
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
    ObservedSettings settings;
    settings.GetVector().SetSize(c.settings, false);
    CAutomationSettingsPane page(params, settings, nullptr);
    Open(page);
    const SShown shown = Find(page, false);
    ASSERT_NE(shown.all, nullptr);
    EXPECT_EQ(shown.rows.size(), c.rows);
    for (const char* label : {"Parameter Name", "Enable", "Automation", "All Parameters "})
      EXPECT_NE(shown.Label(label), nullptr) << label;
    EXPECT_EQ(shown.Label("Use global setting"), nullptr);
    EXPECT_EQ(shown.labels.size(), 4 + c.rows);
    for (CGUISysParamCheckBox* box : shown.Boxes())
      EXPECT_TRUE(box->IsEnabled());
  }
}

TEST_F(CAutomationSettingsPaneTest, ThePageScrollsByFivePixelsAcrossAndTwentyDown)
{
  Make(40, 40);
  CAutomationSettingsPane page(m_params, m_settings, nullptr);
  page.SetSize(C2DSize(100, 200));
  ASSERT_TRUE(page.CreateInWidget(Host()));
  NSScrollView* scroll = reinterpret_cast<NSScrollView*>(page.GetNativeView());
  EXPECT_EQ([scroll horizontalLineScroll], 5);
  EXPECT_EQ([scroll verticalLineScroll], 20);
  EXPECT_TRUE([scroll hasVerticalScroller]);
  EXPECT_TRUE([scroll hasHorizontalScroller]);
  const C2DSize content = HostOf(page)->GetSize();
  EXPECT_GT(content.width, 100);
  EXPECT_GT(content.height, 200);
}

} // namespace
} // namespace Tessel::Audio::Plugin
