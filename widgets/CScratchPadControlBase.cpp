#include "widgets/CScratchPadControlBase.h"

namespace Tessel::DataModel::GUIWidgets {

CScratchPadControlBase::~CScratchPadControlBase() = default;

void CScratchPadControlBase::OpenFineEditDialog(const Core::C2DPoint& screenPoint)
{
  if (!m_fineEditEnabled)
    return;
  // The previous dialog goes first: its gesture ends before the new one
  // begins.
  m_fineEditDialog.reset();
  m_fineEditDialog = std::make_unique<CGUISysParamFineEditDialog>(m_z);
  m_fineEditDialog->SetVisible(false);
  if (!m_fineEditDialog->CreateInParentWindow(m_widget.GetNativeWindow()))
    return;
  m_fineEditDialog->SetPosition(screenPoint);
  m_fineEditDialog->BringToFront();
  m_fineEditDialog->SetVisible(true);
}

} // namespace Tessel::DataModel::GUIWidgets
