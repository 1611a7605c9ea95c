#include "editor/Dialogs/CAutomationSettingsPane.h"

#include <algorithm>

#include "datamodel/Objects/CCaptureParam.h"
#include "foundation/Core/Align.h"
#include "gui/Layout/ELayoutType.h"

namespace Tessel::Audio::Plugin {

namespace {

using DataModel::Objects::CCaptureParam;

constexpr int kInsetX = 15;
constexpr int kInsetY = 5;
constexpr int kMainSpacing = 15;
constexpr int kRowSpacing = 5;
constexpr int kColumnSpacing = 10;
constexpr int kGapRowHeight = 5;
// The spacer of the "All Parameters " row: the row is at least this high.
constexpr int kAllParametersRowHeight = 15;

} // namespace

CAutomationSettingsPane::CAutomationSettingsPane(Params& params, Settings& settings, DataModel::IBool* useGlobal)
  : CSettingsTablePane(useGlobal), m_params(params), m_settings(settings)
{
}

CAutomationSettingsPane::~CAutomationSettingsPane() { ReleaseContent(); }

void CAutomationSettingsPane::BuildContent()
{
  Layout::CGroupLayoutCell main(0, 0, kInsetX, kInsetY, kMainSpacing, Layout::kLayoutVertical);
  AddUseGlobalRow(main);

  auto* table = new Layout::CTableLayoutCell(0, 0, 0, 0, kColumnSpacing, kRowSpacing);
  main.AddCell(table, Layout::CLayoutOptions(), 1);
  const std::unique_ptr<SFonts> fonts = AddHeaderRow(*table);
  table->AddRow(Layout::CTableLayoutCell::SRowOptions());
  AddAllParametersRow(*table, *fonts);
  table->AddRow(Layout::CTableLayoutCell::SRowOptions{-1.0f, kGapRowHeight});
  const int rows = std::min(m_settings.GetCount(), m_params.GetCount());
  for (int i = 0; i < rows; ++i)
    AddParameterRow(*table, i, *fonts);

  FinishBuild(main);
}

std::unique_ptr<CSettingsTablePane::SFonts> CAutomationSettingsPane::AddHeaderRow(Layout::CTableLayoutCell& table)
{
  table.AddRow(Layout::CTableLayoutCell::SRowOptions());
  GUI::LightWidgets::CTextLightWidget& first = NewLabel("Parameter Name");
  std::unique_ptr<SFonts> fonts = NewFonts(first);
  first.GetGraphics()->SetFont(fonts->title);

  const Layout::CLayoutOptions top = Aligned(Core::Align::kHAlignCenter, Core::Align::kVAlignTop);
  table.AddCell(NewLabelCell(first), top, 1);
  table.AddCell(NewEmptyCell(), Layout::CLayoutOptions(), 1);
  // Both lines in the title font, unlike the MIDI pages' captions.
  auto* enable = new Layout::CGroupLayoutCell(0, 0, 0, 0, 0, Layout::kLayoutVertical);
  enable->SetLayoutType(Layout::kLayoutVertical);
  enable->AddCell(NewLabelCell("Enable", fonts->title), Layout::CLayoutOptions(), 1);
  enable->AddCell(NewLabelCell("Automation", fonts->title), Layout::CLayoutOptions(), 1);
  table.AddCell(enable, top, 1);
  return fonts;
}

void CAutomationSettingsPane::AddAllParametersRow(Layout::CTableLayoutCell& table, const SFonts& fonts)
{
  table.AddRow(Layout::CTableLayoutCell::SRowOptions());
  table.AddCell(NewLabelCell("All Parameters ", fonts.allParameters),
                Aligned(Core::Align::kHAlignLeft, Core::Align::kVAlignCenter), 1);
  table.AddCell(new Layout::CGroupLayoutCell(0, kAllParametersRowHeight, 0, 0, 0, Layout::kLayoutVertical),
                Layout::CLayoutOptions(), 1);

  auto& allEnable = Keep(std::make_unique<CCaptureParam>());
  allEnable.GetParamInfo().CopyFrom(BooleanInfo());
  table.AddCell(NewCheckBox(allEnable), Layout::CLayoutOptions(), 1);
  // Connected before the rows join it, then modify-only: a row added later
  // is never written until the box itself changes.
  m_allEnableLink = &AddMultiLink(false);
  m_allEnableLink->AddSource(&allEnable);
  m_allEnableLink->SetEnabled(true);
  m_allEnableLink->SetModifyOnly(true);
}

void CAutomationSettingsPane::AddParameterRow(Layout::CTableLayoutCell& table, int index, const SFonts& fonts)
{
  table.AddRow(Layout::CTableLayoutCell::SRowOptions());
  table.AddCell(NewLabelCell(m_params.GetAt(index).GetInfo().GetName(), fonts.caption),
                Aligned(Core::Align::kHAlignLeft, Core::Align::kVAlignCenter), 1);
  table.AddCell(NewEmptyCell(), Layout::CLayoutOptions(), 1);
  auto& enable = Keep(std::make_unique<CEnabledBinding>(m_settings.GetAt(index), BooleanInfo()));
  m_allEnableLink->AddTarget(&enable);
  table.AddCell(NewCheckBox(enable), Layout::CLayoutOptions(), 1);
}

void CAutomationSettingsPane::TearDownContent()
{
  CSettingsTablePane::TearDownContent();
  m_allEnableLink = nullptr;
}

} // namespace Tessel::Audio::Plugin
