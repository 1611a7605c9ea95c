/*
 * Supplies the page's own cells for the settings table: a heading, the box for all rows and a
 * check box per parameter. Each row's check box edits an enabled binding over one setting, and a
 * shared link carries a change of the upper box into these bindings. The upper row has to be built
 * before the parameter rows, which register with its link.
 */
#include "editor/Dialogs/CAutomationSettingsPane.h"

#include "datamodel/IBool.h"
#include "datamodel/Objects/CMultipleCaptureParamLink.h"
#include "datamodel/Objects/CParamInfo.h"
#include "editor/Settings/CEnabledBinding.h"
#include "foundation/Core/Align.h"
#include "gui/Layout/CGroupLayoutCell.h"
#include "gui/Layout/CLayoutOptions.h"
#include "gui/Layout/CLightWidgetLayoutCell.h"
#include "gui/Layout/CTableLayoutCell.h"
#include "gui/Layout/ELayoutType.h"

namespace Tessel::Audio::Plugin {

namespace {

// The spacer of the "All Parameters " row: the row is at least this high.
constexpr int kAllParametersRowHeight = 15;

} // namespace

CAutomationSettingsPane::CAutomationSettingsPane(Params& params, Settings& settings, DataModel::IBool* useGlobal)
  : CSettingsTablePane(params, useGlobal), m_settings(settings)
{
}

// Released here because a virtual call made from the base destructor would no longer reach this
// class's TearDownContent.
CAutomationSettingsPane::~CAutomationSettingsPane() { ReleaseContent(); }

void CAutomationSettingsPane::AddHeaderCells(Layout::CTableLayoutCell& table, const SFonts& fonts)
{
  // The three row functions fill the same two columns, an empty or spacer cell and then the enable
  // column; a cell added to one needs a counterpart in the others, or the columns shift.
  table.AddCell(NewEmptyCell(), Layout::CLayoutOptions(), 1);
  // Both lines in the title font, unlike the MIDI pages' captions.
  auto* enable = new Layout::CGroupLayoutCell(0, 0, 0, 0, 0, Layout::kLayoutVertical);
  enable->SetLayoutType(Layout::kLayoutVertical);
  enable->AddCell(NewLabelCell("Enable", fonts.title), Layout::CLayoutOptions(), 1);
  enable->AddCell(NewLabelCell("Automation", fonts.title), Layout::CLayoutOptions(), 1);
  table.AddCell(enable, Aligned(Core::Align::kHAlignCenter, Core::Align::kVAlignTop), 1);
}

void CAutomationSettingsPane::AddAllParametersCells(Layout::CTableLayoutCell& table, const SFonts&)
{
  table.AddCell(new Layout::CGroupLayoutCell(0, kAllParametersRowHeight, 0, 0, 0, Layout::kLayoutVertical),
                Layout::CLayoutOptions(), 1);
  m_allEnableLink = &AddAllEnableCell(table);
}

void CAutomationSettingsPane::AddParameterCells(Layout::CTableLayoutCell& table, int index, const SFonts&)
{
  table.AddCell(NewEmptyCell(), Layout::CLayoutOptions(), 1);
  auto& enable = Keep(std::make_unique<CEnabledBinding>(m_settings.GetAt(index), BooleanInfo()));
  m_allEnableLink->AddTarget(&enable);
  table.AddCell(NewCheckBox(enable), Layout::CLayoutOptions(), 1);
}

void CAutomationSettingsPane::TearDownContent()
{
  CSettingsTablePane::TearDownContent();
  // The link belongs to the content just torn down, so the pointer must not outlive it.
  m_allEnableLink = nullptr;
}

} // namespace Tessel::Audio::Plugin
