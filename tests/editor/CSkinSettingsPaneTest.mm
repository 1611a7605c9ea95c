#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>

#include "datamodel/CBool.h"
#include "datamodel/CCaptureText.h"
#include "editor/Dialogs/CSkinSettingsPane.h"
#include "gui/Layout/CGroupLayoutCell.h"
#include "gui/Layout/CLightWidgetLayoutCell.h"
#include "gui/cocoa/CButton.h"
#include "gui/cocoa/CTextEditBoxBase.h"
#include "tests/editor/SettingsPaneFixture.h"
#include "tests/gui/cocoa/CModeTimer.h"
#include "tests/gui/cocoa/COpenPanelAnswers.h"
#include "tests/platform/cocoa/CXPointer.h"
#include "tests/support/CFunctionCommand.h"
#include "tests/support/TemporaryFolder.h"
#include "widgets/CGUISysParamCheckBox.h"

namespace Tessel::Audio::Plugin {
namespace {

using Core::C2DPoint;
using Core::C2DSize;
using DataModel::CBool;
using DataModel::CCaptureText;
using DataModel::GUIWidgets::CGUISysParamCheckBox;
using GUI::LightWidgets::CTextLightWidget;
using GUI::Widgets::CButton;
using GUI::Widgets::CTextEditBoxBase;

// What a page shows, found through its views.
struct SShownSkinPane
{
  CTextEditBoxBase* field = nullptr;
  CButton* browse = nullptr;
  CGUISysParamCheckBox* useGlobal = nullptr;
  CTextLightWidget* pathLabel = nullptr;
  CTextLightWidget* useGlobalLabel = nullptr;
};

class CSkinSettingsPaneTest : public Tessel::Testing::CSettingsPaneTest
{
protected:
  SShownSkinPane Find(CSkinSettingsPane& page)
  {
    SShownSkinPane shown;
    auto fields = Controls<CTextEditBoxBase>(page);
    auto buttons = Controls<CButton>(page);
    auto boxes = Controls<CGUISysParamCheckBox>(page);
    EXPECT_EQ(fields.size(), 1u);
    EXPECT_EQ(buttons.size(), 1u);
    EXPECT_LE(boxes.size(), 1u);
    shown.field = fields.empty() ? nullptr : fields[0];
    shown.browse = buttons.empty() ? nullptr : buttons[0];
    shown.useGlobal = boxes.empty() ? nullptr : boxes[0];
    for (CTextLightWidget* label : Labels<CTextLightWidget>(page))
    {
      const std::string text = label->GetText().GetValue();
      if (text == "Skin file path:")
        shown.pathLabel = label;
      else if (text == "Use global skin")
        shown.useGlobalLabel = label;
      else
        ADD_FAILURE() << "unexpected label \"" << text << "\"";
    }
    return shown;
  }

  static C2DSize SizeOf(GUI::ILightWidget& label) { return label.GetGraphics()->GetSize(); }
};

TEST_F(CSkinSettingsPaneTest, WithoutAFlagThereIsNoSwitchRowButTheGapStays)
{
  CCaptureText path("/nowhere/skin.xml");
  CSkinSettingsPane page(path, nullptr);
  Open(page);
  const SShownSkinPane shown = Find(page);
  ASSERT_NE(shown.field, nullptr);
  ASSERT_NE(shown.browse, nullptr);
  ASSERT_NE(shown.pathLabel, nullptr);
  EXPECT_EQ(shown.useGlobal, nullptr);
  EXPECT_EQ(shown.useGlobalLabel, nullptr);

  // Margin 5, the empty cell, spacing 5 twice around the label.
  const C2DSize label = SizeOf(*shown.pathLabel);
  EXPECT_EQ(shown.pathLabel->GetPosition(), C2DPoint(15, 10));
  const int row = 10 + label.height + 5;
  // The row is as high as the button; the field is centred in it.
  EXPECT_EQ(shown.field->GetPosition(), C2DPoint(15, row + 2));
  EXPECT_EQ(shown.field->GetSize(), C2DSize(450, 20));
  EXPECT_EQ(shown.browse->GetPosition(), C2DPoint(475, row));
  EXPECT_EQ(shown.browse->GetSize(), C2DSize(80, 25));
  EXPECT_EQ(HostOf(page)->GetSize(), C2DSize(15 + 450 + 10 + 80 + 15, row + 25 + 5));

  EXPECT_TRUE(shown.field->IsEnabled());
  EXPECT_TRUE(shown.browse->IsEnabled());
  EXPECT_EQ(std::string([[reinterpret_cast<NSButton*>(shown.browse->GetNativeView()) title] UTF8String]), "Browse...");
  EXPECT_EQ(std::string([[reinterpret_cast<NSTextField*>(shown.field->GetNativeView()) stringValue] UTF8String]),
            "/nowhere/skin.xml");
}

TEST_F(CSkinSettingsPaneTest, TheUseGlobalSwitchDisablesFieldAndButtonButNeverTheLabels)
{
  CCaptureText path("");
  CBool useGlobal(true);
  CSkinSettingsPane page(path, &useGlobal);
  Open(page);
  const SShownSkinPane shown = Find(page);
  ASSERT_NE(shown.useGlobal, nullptr);
  ASSERT_NE(shown.useGlobalLabel, nullptr);
  ASSERT_NE(shown.pathLabel, nullptr);
  ASSERT_NE(shown.field, nullptr);
  ASSERT_NE(shown.browse, nullptr);

  // The switch row first, then the same gap and rows as without it.
  const C2DSize box = shown.useGlobal->GetSize();
  const C2DSize useGlobalLabel = SizeOf(*shown.useGlobalLabel);
  const int switchRow = std::max(box.height, useGlobalLabel.height);
  EXPECT_EQ(shown.useGlobal->GetPosition(), C2DPoint(15, 5 + (switchRow - box.height) / 2));
  EXPECT_EQ(shown.useGlobalLabel->GetPosition(),
            C2DPoint(15 + box.width + 5, 5 + (switchRow - useGlobalLabel.height) / 2));
  const int labelTop = 5 + switchRow + 5 + 5;
  EXPECT_EQ(shown.pathLabel->GetPosition(), C2DPoint(15, labelTop));
  EXPECT_EQ(shown.browse->GetPosition(), C2DPoint(475, labelTop + SizeOf(*shown.pathLabel).height + 5));

  ASSERT_TRUE(ShowWindow());
  NSView* boxView = ViewOf(*shown.useGlobal);
  struct SStep
  {
    const char* what;
    bool flag;
  };
  const SStep steps[] = {{"opened with the flag set", true}, {"unchecked", false}, {"checked again", true}};
  for (const SStep& step : steps)
  {
    SCOPED_TRACE(step.what);
    if (&step != &steps[0])
      Click(boxView);
    EXPECT_EQ(useGlobal.GetValue(), step.flag);
    EXPECT_EQ(shown.useGlobal->IsChecked(), step.flag);
    EXPECT_EQ(shown.field->IsEnabled(), !step.flag);
    EXPECT_EQ(shown.browse->IsEnabled(), !step.flag);
    EXPECT_EQ([reinterpret_cast<NSControl*>(ViewOf(*shown.field)) isEnabled], step.flag ? NO : YES);
    EXPECT_TRUE(shown.useGlobal->IsEnabled());
    EXPECT_TRUE(shown.pathLabel->IsEnabled());
    EXPECT_TRUE(shown.useGlobalLabel->IsEnabled());
  }
}

TEST_F(CSkinSettingsPaneTest, TheBackgroundHasTheTextBackgroundColourOutsideTheControls)
{
  CCaptureText path("");
  CBool useGlobal(false);
  CSkinSettingsPane page(path, &useGlobal);
  Open(page);
  ASSERT_TRUE(ShowWindow());
  const SShownSkinPane shown = Find(page);
  ASSERT_NE(shown.browse, nullptr);
  // The page as a PNG snapshot, read back.
  const Tessel::Testing::CTemporaryFolder folder("tessel_skin_pane");
  const std::string file = folder.Path("page.png");
  NSBitmapImageRep* shot = Picture(Document(page));
  ASSERT_TRUE(WritePNG(shot, file));
  [shot release];
  NSBitmapImageRep* picture =
    [NSBitmapImageRep imageRepWithData:[NSData dataWithContentsOfFile:[NSString stringWithUTF8String:file.c_str()]]];
  ASSERT_NE(picture, nil);

  // The corners, the left inset, and the gap between field and button.
  const C2DSize host = HostOf(page)->GetSize();
  const C2DPoint gap(shown.browse->GetPosition().x - 5, shown.browse->GetPosition().y + 12);
  const C2DPoint points[] = {
    {0, 0}, {host.width - 1, 0}, {0, host.height - 1}, {host.width - 1, host.height - 1}, {7, host.height / 2}, gap};
  for (const C2DPoint& point : points)
  {
    SCOPED_TRACE(testing::Message() << point.x << ", " << point.y);
    EXPECT_EQ(Pixel(picture, point.x, point.y), TextBackground());
  }
}

// The Browse button, with the open panel answered from inside its modal
// loop.
class CSkinSettingsPaneBrowseTest : public CSkinSettingsPaneTest
{
protected:
  std::string File(const char* name)
  {
    const std::string path = m_folder.Path(name);
    std::ofstream(path) << "<SKIN/>";
    return path;
  }

  struct SPanel
  {
    bool shown = false;
    std::string title;
    std::string directory;
    std::string name;
  };

  // Clicks Browse; the panel, once up, is recorded, the named file of the
  // folder selected when one is given, and answered with OK or Cancel.
  SPanel Browse(CSkinSettingsPane& page, bool ok, const std::string& name = "")
  {
    SPanel panel;
    CButton* browse = Find(page).browse;
    if (browse == nullptr)
      return panel;
    GUI::Testing::CModeTimer timer(NSModalPanelRunLoopMode, [&] {
      NSSavePanel* open = (NSSavePanel*)[NSApp modalWindow];
      if (panel.shown || ![open isKindOfClass:[NSOpenPanel class]] || ![open isVisible])
        return;
      panel.shown = true;
      panel.title = [open title] != nil ? [[open title] UTF8String] : "";
      panel.directory = [open directory] != nil ? [[open directory] UTF8String] : "";
      panel.name = [open nameFieldStringValue] != nil ? [[open nameFieldStringValue] UTF8String] : "";
      if (!name.empty())
        GUI::Testing::COpenPanelAnswers::Select(open, m_folder.Path(name.c_str()));
      if (ok)
        [open ok:nil];
      else
        [open cancel:nil];
      GUI::Testing::WakeEventLoop();
    });
    Click(ViewOf(*browse));
    return panel;
  }

  Platform::Cocoa::Testing::CXDisplayLock m_display;
  Tessel::Testing::CTemporaryFolder m_folder{"tessel_skin_pane"};
};

TEST_F(CSkinSettingsPaneBrowseTest, BrowseStartsOnTheNamedFileAndAPickReplacesTheText)
{
  const std::string current = File("current.xml");
  const std::string other = File("other.xml");
  CCaptureText path(current.c_str());
  int changes = 0;
  Tessel::Testing::CFunctionCommand counter([&] { ++changes; });
  path.GetValueChangedEvent().AddListener(counter);
  CSkinSettingsPane page(path, nullptr);
  Open(page);
  ASSERT_TRUE(ShowWindow());

  // Cancel changes nothing.
  SPanel panel = Browse(page, false);
  ASSERT_TRUE(panel.shown);
  EXPECT_EQ(panel.directory, m_folder.Path());
  EXPECT_EQ(panel.name, "current.xml");
  EXPECT_EQ(std::string(path.GetValue()), current);
  EXPECT_EQ(changes, 0);

  // A pick goes through the field's text object into the caller's text.
  panel = Browse(page, true, "other.xml");
  ASSERT_TRUE(panel.shown);
  EXPECT_EQ(std::string(path.GetValue()), other);
  EXPECT_EQ(changes, 1);
  CTextEditBoxBase* field = Find(page).field;
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(std::string([[reinterpret_cast<NSTextField*>(ViewOf(*field)) stringValue] UTF8String]), other);
  path.GetValueChangedEvent().RemoveListener(&counter);
}

// The panel says what it is for, as the menu's skin panels do: the preset's
// dialog has the use-global flag, the global dialog none.
TEST_F(CSkinSettingsPaneBrowseTest, ThePanelIsTitledForTheSkinItChooses)
{
  CBool useGlobal(false);
  const std::pair<DataModel::IBool*, std::string> cases[] = {{&useGlobal, "Choose skin for current preset"},
                                                             {nullptr, "Choose global skin"}};
  for (const auto& [flag, title] : cases)
  {
    SCOPED_TRACE(title);
    CCaptureText path("");
    CSkinSettingsPane page(path, flag);
    Open(page);
    ASSERT_TRUE(ShowWindow());
    const SPanel panel = Browse(page, false);
    ASSERT_TRUE(panel.shown);
    EXPECT_EQ(panel.title, title);
  }
}

TEST_F(CSkinSettingsPaneBrowseTest, AFieldNamingNoFileLeavesThePanelWhereItIs)
{
  const char* texts[] = {"", "no such file.xml", "/tmp/tessel_no_such_folder/skin.xml"};
  for (const char* text : texts)
  {
    SCOPED_TRACE(text);
    CCaptureText path(text);
    CSkinSettingsPane page(path, nullptr);
    Open(page);
    ASSERT_TRUE(ShowWindow());
    const SPanel panel = Browse(page, false);
    ASSERT_TRUE(panel.shown);
    EXPECT_NE(panel.directory, "/tmp/tessel_no_such_folder");
    EXPECT_EQ(panel.name, "");
    EXPECT_EQ(std::string(path.GetValue()), text);
  }
}

// A page that adds one label it allocates and one it keeps as a member.
class CLabelPane : public CSettingsPane
{
public:
  ~CLabelPane() override { ReleaseContent(); }

  GUI::LightWidgets::CTextLightWidget member{false};
  int* allocatedAlive = nullptr;

private:
  struct CCountedLabel : GUI::LightWidgets::CTextLightWidget
  {
    explicit CCountedLabel(int& alive) : CTextLightWidget(false), alive(alive) { ++alive; }
    ~CCountedLabel() override { --alive; }
    int& alive;
  };

  void BuildContent() override
  {
    auto* label = new CCountedLabel(*allocatedAlive);
    AddLabel(*label, "allocated", true);
    AddLabel(member, "member", false);
    Layout::CGroupLayoutCell main(0, 0, 15, 5, 5, 1);
    main.AddCell(NewLabelCell(*label), Layout::CLayoutOptions(), 1);
    main.AddCell(NewLabelCell(member), Layout::CLayoutOptions(), 1);
    FitHost(main);
  }
  void TearDownContent() override { RemoveLabels(); }
};

TEST_F(CSkinSettingsPaneTest, ClosingTheViewDeletesAllocatedLabelsAndKeepsMemberOnes)
{
  int alive = 0;
  auto page = std::make_unique<CLabelPane>();
  page->allocatedAlive = &alive;
  Open(*page);
  EXPECT_EQ(alive, 1);
  EXPECT_EQ(Labels<CTextLightWidget>(*page).size(), 2u);
  GUI::ILightWidget* background = HostOf(*page)->GetRootWidget();
  page->Destroy();
  EXPECT_EQ(alive, 0);
  EXPECT_TRUE(Children(*background).empty());
  // The member label lives on with the page.
  EXPECT_EQ(std::string(page->member.GetText().GetValue()), "member");
  page.reset();
}

TEST_F(CSkinSettingsPaneTest, PagesGoCleanlyShownOrNotWithTheirViewOrWithout)
{
  CCaptureText path("skin.xml");
  CBool useGlobal(true);
  for (DataModel::IBool* flag : {static_cast<DataModel::IBool*>(nullptr), static_cast<DataModel::IBool*>(&useGlobal)})
  {
    SCOPED_TRACE(flag != nullptr ? "with a flag" : "without a flag");
    // Never shown.
    {
      CSkinSettingsPane page(path, flag);
    }
    // Destroyed with its view alive.
    {
      CSkinSettingsPane page(path, flag);
      Open(page);
    }
    // Its view closed first, then the page.
    {
      CSkinSettingsPane page(path, flag);
      Open(page);
      page.Destroy();
      EXPECT_TRUE(Controls<CTextEditBoxBase>(page).empty());
    }
  }
  // The caller's objects are as they were.
  EXPECT_EQ(std::string(path.GetValue()), "skin.xml");
  EXPECT_TRUE(useGlobal.GetValue());
}

} // namespace
} // namespace Tessel::Audio::Plugin
