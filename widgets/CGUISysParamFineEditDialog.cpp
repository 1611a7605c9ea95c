/*
 * Fills the shared fine-edit dialog for a parameter: a box for the value and a label for its unit.
 * The base calls the hooks here while the window opens and on Escape, and the info event
 * reconnects both widgets when the control's parameter information changes.
 */
#include "widgets/CGUISysParamFineEditDialog.h"

#include "gui/Layout/CWidgetLayoutCell.h"
#include "gui/Layout/ELayoutType.h"

namespace Tessel::DataModel::GUIWidgets {

namespace {

// The type of a continuous parameter, which shows six decimals.
constexpr int kContinuousType = 2;

} // namespace

// The base receives m_editBox before that member is constructed, so its constructor may only store
// the reference.
CGUISysParamFineEditDialog::CGUISysParamFineEditDialog(Controls::IParamControl& control)
  : CGUISysFineEditDialog(control, m_editBox),
    m_editBox(control.GetEditedParam()),
    m_unitLabel(control.GetParam()),
    m_control(control)
{
  m_unitLabel.GetGraphics()->SetTransparent(true);
  m_control.GetInfoChangedEvent().AddListener(m_infoCommand);
}

// Closing here, not in the base destructor, matters because it ends the edit in m_editBox, a
// member already gone by then.
CGUISysParamFineEditDialog::~CGUISysParamFineEditDialog()
{
  m_control.GetInfoChangedEvent().RemoveListener(&m_infoCommand);
  // The window base would drop an open window without a destroy
  // notification, leaving the gesture open for good.
  Close();
}

void CGUISysParamFineEditDialog::OnParamInfoChanged()
{
  m_unitLabel.GetConnector().Connect(m_control.GetParam());
  // Reconnecting rewrites the box's text, hence the wrapper; the label needs none.
  ChangeEditBox([this] { m_editBox.GetConnector().Connect(m_control.GetEditedParam()); });
}

const char* CGUISysParamFineEditDialog::GetEditedName() { return m_control.GetInfo().GetName(); }

void CGUISysParamFineEditDialog::KeepOpeningValue()
{
  m_openingParam = &m_control.GetEditedParam();
  m_openingValue = m_openingParam->GetValue();
}

void CGUISysParamFineEditDialog::RestoreOpeningValue()
{
  // If the control has moved to another parameter, the kept value belongs to the old one and is
  // not written.
  if (m_openingParam == &m_control.GetEditedParam() && m_openingParam->GetValue() != m_openingValue)
    m_openingParam->SetValue(m_openingValue);
}

void CGUISysParamFineEditDialog::PrepareEditBox()
{
  Objects::CParamDataToText& converter = m_editBox.GetConverter();
  // The box shows the bare number, as the unit has its own label.
  converter.SetTemplate("{value}");
  if (m_control.GetInfo().GetType() == kContinuousType)
    converter.SetFormat("%f");
}

void CGUISysParamFineEditDialog::AddContentBesideEditBox(GUI::IWidget& content, GUI::CWidgetLayoutCell& contentCell)
{
  m_unitLabel.GetConverter().SetTemplate("{unit}");
  m_unitLabel.GetGraphics()->SetAutoSize(true);
  m_labelHost.CreateInWidget(content);
  auto* labelCell = new GUI::CWidgetLayoutCell(&m_labelHost, 0, 0, 0, Layout::kLayoutVertical);
  labelCell->UpdateSize();
  contentCell.AddCell(labelCell, Layout::CLayoutOptions(), 1);
}

} // namespace Tessel::DataModel::GUIWidgets
