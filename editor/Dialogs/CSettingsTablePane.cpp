/*
 * Builds a scrolling settings page from the top down: a use-global row, then a table whose columns
 * after the first are filled by the derived page's hooks. Controls, values and links made on the
 * way go into three owning lists, because the outer layout cell is only a local of the build. The
 * use-global link is made first, since the control switches added later hang on it. Teardown runs
 * through the lists with links first and values last.
 */
#include "editor/Dialogs/CSettingsTablePane.h"

#include <algorithm>

#include "datamodel/IBool.h"
#include "datamodel/Objects/CCaptureParam.h"
#include "datamodel/Objects/CMultipleCaptureParamLink.h"
#include "datamodel/Objects/CParamInfo.h"
#include "editor/Settings/CEnabledBinding.h"
#include "editor/Settings/CFlagBinding.h"
#include "foundation/Core/Align.h"
#include "graphics/CFontManager.h"
#include "gui/Layout/CGroupLayoutCell.h"
#include "gui/Layout/CLayoutOptions.h"
#include "gui/Layout/CLightWidgetLayoutCell.h"
#include "gui/Layout/CTableLayoutCell.h"
#include "gui/Layout/CWidgetLayoutCell.h"
#include "gui/Layout/ELayoutType.h"
#include "gui/LightWidgets/CTextLightWidget.h"
#include "widgets/CGUISysParamCheckBox.h"

namespace Tessel::Audio::Plugin {

namespace {

constexpr int kInsetX = 15;
constexpr int kInsetY = 5;
constexpr int kMainSpacing = 15;
constexpr int kRowSpacing = 5;
constexpr int kColumnSpacing = 10;
constexpr int kGapRowHeight = 5;
constexpr int kHorizontalLineScroll = 5;
constexpr int kVerticalLineScroll = 20;
constexpr int kCaptionFontHeight = 14;
constexpr int kTitleFontWeight = 700;

} // namespace

CSettingsTablePane::CSettingsTablePane(Params& params, DataModel::IBool* useGlobal)
  : m_params(params), m_useGlobal(useGlobal)
{
  SetHorizontalLineScroll(kHorizontalLineScroll);
  SetVerticalLineScroll(kVerticalLineScroll);
}

// Here, where the link class is known: the header only names it.
CSettingsTablePane::~CSettingsTablePane() = default;

void CSettingsTablePane::BuildContent()
{
  const Layout::CLayoutOptions left = Aligned(Core::Align::kHAlignLeft, Core::Align::kVAlignCenter);
  Layout::CGroupLayoutCell main(0, 0, kInsetX, kInsetY, kMainSpacing, Layout::kLayoutVertical);
  // Must come before the table: with a flag, AddControlSwitch dereferences the link made in this
  // call, and NewCheckBox leads there.
  AddUseGlobalRow(main);
  auto* table = new Layout::CTableLayoutCell(0, 0, 0, 0, kColumnSpacing, kRowSpacing);
  main.AddCell(table, Layout::CLayoutOptions(), 1);

  std::unique_ptr<SFonts> fonts;
  // fonts is null until this call fills it, so the label cells below, which need a font, cannot be
  // added earlier.
  AddHeaderRow(*table, fonts);
  table->AddRow(Layout::CTableLayoutCell::SRowOptions());
  table->AddRow(Layout::CTableLayoutCell::SRowOptions());
  table->AddCell(NewLabelCell("All Parameters ", fonts->allParameters), left, 1);
  AddAllParametersCells(*table, *fonts);
  table->AddRow(Layout::CTableLayoutCell::SRowOptions{-1.0f, kGapRowHeight});
  // The smaller count keeps i valid for both the settings and the parameters: 3 settings and 5
  // parameters give 3 rows, and a count of 0 gives none.
  const int rows = std::min(GetSettingsCount(), m_params.GetCount());
  for (int i = 0; i < rows; ++i)
  {
    table->AddRow(Layout::CTableLayoutCell::SRowOptions());
    table->AddCell(NewLabelCell(m_params.GetAt(i).GetInfo().GetName(), fonts->caption), left, 1);
    AddParameterCells(*table, i, *fonts);
  }

  FitHost(main);
  SetHasVerticalScroller(true);
  SetHasHorizontalScroller(true);
}

void CSettingsTablePane::AddHeaderRow(Layout::CTableLayoutCell& table, std::unique_ptr<SFonts>& fonts)
{
  table.AddRow(Layout::CTableLayoutCell::SRowOptions());
  // The label comes before the fonts because its own font is the template they are derived from;
  // only then can it take the title font.
  GUI::LightWidgets::CTextLightWidget& first = NewLabel("Parameter Name");
  fonts = NewFonts(first);
  first.GetGraphics()->SetFont(fonts->title);
  table.AddCell(NewLabelCell(first), Aligned(Core::Align::kHAlignCenter, Core::Align::kVAlignTop), 1);
  AddHeaderCells(table, *fonts);
}

void CSettingsTablePane::AddUseGlobalRow(Layout::CGroupLayoutCell& main)
{
  // Made even without a flag, but then it gets no source and AddControlSwitch adds no targets to
  // it.
  m_useGlobalLink = &AddMultiLink(false);
  m_useGlobalLink->SetEnabled(true);
  m_useGlobalLink->SetReverse(true);
  if (m_useGlobal == nullptr)
    return;
  auto& binding = Keep(NewFlagBinding(*m_useGlobal));
  m_useGlobalLink->AddSource(&binding);
  Layout::CGroupLayoutCell* row = NewRow(kRowSpacing);
  main.AddCell(row, Aligned(Core::Align::kHAlignLeft, Core::Align::kVAlignCenter), 1);
  // Made directly, not with NewCheckBox, which would add a switch: the box would then disable
  // itself when checked and could not be unchecked.
  auto& box = AddWidget(std::make_unique<DataModel::GUIWidgets::CGUISysParamCheckBox>(binding));
  box.Invalidate();
  row->AddCell(NewWidgetCell(box), Layout::CLayoutOptions(), 1);
  row->AddCell(NewLabelCell(NewLabel("Use global setting")), Layout::CLayoutOptions(), 1);
}

std::unique_ptr<CSettingsTablePane::SFonts> CSettingsTablePane::NewFonts(GUI::LightWidgets::CTextLightWidget& first)
{
  // Each font starts as a copy of the one before, so the height must be set before title is
  // copied, and the weight before allParameters.
  Graphics::CSharedFont caption(Graphics::CFontManager::GetInstance(), *first.GetGraphics()->GetFont());
  caption.SetHeight(kCaptionFontHeight);
  Graphics::CSharedFont title(caption);
  title.SetWeight(kTitleFontWeight);
  Graphics::CSharedFont allParameters(title);
  allParameters.SetItalic(true);
  return std::unique_ptr<SFonts>(new SFonts{caption, title, allParameters});
}

Layout::ILayoutCell* CSettingsTablePane::NewLabelCell(const char* text, const Graphics::CSharedFont& font)
{
  GUI::LightWidgets::CTextLightWidget& label = NewLabel(text);
  label.GetGraphics()->SetFont(font);
  return NewLabelCell(label);
}

Layout::ILayoutCell* CSettingsTablePane::NewCheckBox(EditedParam& value)
{
  // The box refers to the value without owning it, so the value must stay alive until the widget
  // list is cleared.
  auto& box = AddWidget(std::make_unique<DataModel::GUIWidgets::CGUISysParamCheckBox>(value));
  box.Invalidate();
  AddControlSwitch(box);
  return NewWidgetCell(box);
}

CSettingsTablePane::CMultiLink& CSettingsTablePane::AddAllEnableCell(Layout::CTableLayoutCell& table)
{
  auto& allEnable = Keep(std::make_unique<DataModel::Objects::CCaptureParam>());
  allEnable.GetParamInfo().CopyFrom(BooleanInfo());
  table.AddCell(NewCheckBox(allEnable), Layout::CLayoutOptions(), 1);
  CMultiLink& link = AddMultiLink(false);
  link.AddSource(&allEnable);
  link.SetEnabled(true);
  link.SetModifyOnly(true);
  return link;
}

CSettingsTablePane::CMultiLink& CSettingsTablePane::AddMultiLink(bool modifyOnly)
{
  // The list holds pointers, so the returned reference stays valid when the vector grows; it ends
  // with TearDownContent.
  m_multiLinks.push_back(std::make_unique<CMultiLink>());
  CMultiLink& link = *m_multiLinks.back();
  link.SetModifyOnly(modifyOnly);
  return link;
}

void CSettingsTablePane::AddControlSwitch(Core::IEnable& control)
{
  if (m_useGlobal != nullptr)
    Keep(NewControlSwitch(control, *m_useGlobalLink));
}

void CSettingsTablePane::TearDownContent()
{
  // All links disconnect before the first is deleted, while the values they use as sources still
  // exist.
  for (const auto& link : m_multiLinks)
    link->Disconnect();
  m_multiLinks.clear();
  // The check boxes refer to values in m_values, so they go before that list is emptied.
  m_widgets.clear();
  RemoveLabels();
  // Popping one by one fixes the order of deletion: after Keep(a), Keep(b) and KeepFirst(c), c
  // goes first, then a, then b.
  while (!m_values.empty())
    m_values.pop_front();
  m_useGlobalLink = nullptr;
}

} // namespace Tessel::Audio::Plugin
