#include "editor/Dialogs/CSettingsPane.h"

#include "datamodel/Objects/CMultipleCaptureParamLink.h"
#include "editor/Settings/CEnabledBinding.h"
#include "editor/Settings/CFlagBinding.h"
#include "graphics/CColorDrawer.h"
#include "gui/GUI/NativeSystem.h"
#include "gui/Layout/CGroupLayoutCell.h"
#include "gui/Layout/CLayoutOptions.h"
#include "gui/Layout/CLightWidgetLayoutCell.h"
#include "gui/Layout/CWidgetLayoutCell.h"
#include "gui/Layout/ELayoutType.h"
#include "gui/LightWidgets/CGraphicsLightWidget.h"
#include "gui/LightWidgets/CTextLightWidget.h"

namespace Tessel::Audio::Plugin {

namespace {

// The system colour kind of a text's background: the page's colour.
constexpr int kTextBackgroundColor = 2;

} // namespace

CSettingsPane::CSettingsPane()
  : CWidgetEventsTarget(CScrollablePane::GetWidgetEventsTarget()),
    m_background(new GUI::LightWidgets::CGraphicsLightWidget(
      new Graphics::CColorDrawer(GUI::NativeSystem::GetSystemColor(kTextBackgroundColor), false), true)),
    m_host(m_background, true)
{
}

CSettingsPane::~CSettingsPane()
{
  // Normally done by the derived page already; the pane must never keep a
  // host that goes before it.
  SetContentWidget(nullptr, false);
}

bool CSettingsPane::OnOpen(const GUI::IWindowCreateEvent& event)
{
  CWidgetEventsTarget::OnOpen(event);
  m_host.CreateInWidget(*this);
  SetContentWidget(&m_host, false);
  // The page is as large as the tab view makes it, the content as its
  // layout: around the content the page shows the content's colour.
  SetBackgroundColor(GUI::NativeSystem::GetSystemColor(kTextBackgroundColor));
  BuildContent();
  return true;
}

void CSettingsPane::OnDestroy(const GUI::IEvent& event)
{
  // Out of the pane while its view still exists: the clip view would keep
  // pointing at the host's view after that view's end, and a clip view
  // that outlives its scroll view (held by an event's pool, for one) then
  // messages the dead view.
  SetContentWidget(nullptr, false);
  TearDownContent();
  CWidgetEventsTarget::OnDestroy(event);
}

void CSettingsPane::ReleaseContent()
{
  SetContentWidget(nullptr, false);
  TearDownContent();
}

void CSettingsPane::AddLabel(GUI::LightWidgets::CTextLightWidget& label, const char* text, bool owned)
{
  label.GetText().SetValue(text);
  m_background->AddChild(&label, owned);
}

void CSettingsPane::RemoveLabels()
{
  m_background->RemoveAllChildren();
}

GUI::LightWidgets::CTextLightWidget& CSettingsPane::NewLabel(const char* text)
{
  auto* label = new GUI::LightWidgets::CTextLightWidget(false);
  AddLabel(*label, text, true);
  return *label;
}

void CSettingsPane::FitHost(Layout::ILayoutCell& top)
{
  top.UpdateLayout();
  m_host.SetSize(top.GetSize());
}

Layout::CGroupLayoutCell* CSettingsPane::NewRow(int spacing)
{
  return new Layout::CGroupLayoutCell(0, 0, 0, 0, spacing, Layout::kLayoutHorizontal);
}

Layout::CGroupLayoutCell* CSettingsPane::NewEmptyCell()
{
  return new Layout::CGroupLayoutCell(0, 0, 0, 0, 0, Layout::kLayoutVertical);
}

GUI::CWidgetLayoutCell* CSettingsPane::NewWidgetCell(GUI::IWidget& widget)
{
  return new GUI::CWidgetLayoutCell(&widget, 0, 0, 0, Layout::kLayoutVertical);
}

GUI::CLightWidgetLayoutCell* CSettingsPane::NewLabelCell(GUI::ILightWidget& label)
{
  return new GUI::CLightWidgetLayoutCell(&label, 0, 0, 0, Layout::kLayoutVertical);
}

Layout::CLayoutOptions CSettingsPane::Aligned(int hAlign, int vAlign)
{
  Layout::CLayoutOptions options;
  options.SetHAlign(hAlign);
  options.SetVAlign(vAlign);
  return options;
}

DataModel::Objects::CParamInfo CSettingsPane::BooleanInfo()
{
  DataModel::Objects::CParamInfo info;
  info.SetMin(0.0f);
  info.SetMax(1.0f);
  info.SetDefault(0.0f);
  info.SetType(0);
  return info;
}

std::unique_ptr<DataModel::Objects::CMultipleCaptureParamLink> CSettingsPane::NewUseGlobalLink()
{
  auto link = std::make_unique<DataModel::Objects::CMultipleCaptureParamLink>();
  link->SetEnabled(true);
  link->SetReverse(true);
  return link;
}

std::unique_ptr<CFlagBinding> CSettingsPane::NewFlagBinding(DataModel::IBool& flag)
{
  return std::make_unique<CFlagBinding>(flag, BooleanInfo());
}

std::unique_ptr<CEnabledBinding> CSettingsPane::NewControlSwitch(Core::IEnable& control,
                                                                 DataModel::Objects::CMultipleCaptureParamLink& link)
{
  auto binding = std::make_unique<CEnabledBinding>(control, BooleanInfo());
  link.AddTarget(binding.get());
  return binding;
}

} // namespace Tessel::Audio::Plugin
