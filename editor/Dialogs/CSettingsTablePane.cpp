#include "editor/Dialogs/CSettingsTablePane.h"

#include "foundation/Core/Align.h"
#include "graphics/CFontManager.h"
#include "widgets/CGUISysParamCheckBox.h"

namespace Tessel::Audio::Plugin {

namespace {

constexpr int kRowSpacing = 5;
constexpr int kHorizontalLineScroll = 5;
constexpr int kVerticalLineScroll = 20;
constexpr int kCaptionFontHeight = 14;
constexpr int kTitleFontWeight = 700;

} // namespace

CSettingsTablePane::CSettingsTablePane(DataModel::IBool* useGlobal) : m_useGlobal(useGlobal)
{
  SetHorizontalLineScroll(kHorizontalLineScroll);
  SetVerticalLineScroll(kVerticalLineScroll);
}

void CSettingsTablePane::AddUseGlobalRow(Layout::CGroupLayoutCell& main)
{
  m_useGlobalLink = &AddMultiLink(false);
  m_useGlobalLink->SetEnabled(true);
  m_useGlobalLink->SetReverse(true);
  if (m_useGlobal == nullptr)
    return;
  auto& binding = Keep(NewFlagBinding(*m_useGlobal));
  m_useGlobalLink->AddSource(&binding);
  Layout::CGroupLayoutCell* row = NewRow(kRowSpacing);
  main.AddCell(row, Aligned(Core::Align::kHAlignLeft, Core::Align::kVAlignCenter), 1);
  auto& box = AddWidget(std::make_unique<DataModel::GUIWidgets::CGUISysParamCheckBox>(binding));
  box.Invalidate();
  row->AddCell(NewWidgetCell(box), Layout::CLayoutOptions(), 1);
  row->AddCell(NewLabelCell(NewLabel("Use global setting")), Layout::CLayoutOptions(), 1);
}

std::unique_ptr<CSettingsTablePane::SFonts> CSettingsTablePane::NewFonts(GUI::LightWidgets::CTextLightWidget& first)
{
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

void CSettingsTablePane::FinishBuild(Layout::CGroupLayoutCell& main)
{
  FitHost(main);
  SetHasVerticalScroller(true);
  SetHasHorizontalScroller(true);
}

Layout::ILayoutCell* CSettingsTablePane::NewCheckBox(EditedParam& value)
{
  auto& box = AddWidget(std::make_unique<DataModel::GUIWidgets::CGUISysParamCheckBox>(value));
  box.Invalidate();
  AddControlSwitch(box);
  return NewWidgetCell(box);
}

CSettingsTablePane::CMultiLink& CSettingsTablePane::AddMultiLink(bool modifyOnly)
{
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
  for (const auto& link : m_multiLinks)
    link->Disconnect();
  m_multiLinks.clear();
  m_widgets.clear();
  RemoveLabels();
  while (!m_values.empty())
    m_values.pop_front();
  m_useGlobalLink = nullptr;
}

} // namespace Tessel::Audio::Plugin
