/*
 * Keeps a native check box in step with a parameter: position changes run Invalidate, which copies
 * the state before the base class redraws.
 */
#include "widgets/CGUISysParamCheckBox.h"

namespace Tessel::DataModel::GUIWidgets {

CGUISysParamCheckBox::CGUISysParamCheckBox(Param& param) : m_control(param)
{
  m_control.GetPositionChangedEvent().AddListener(m_refreshCommand);
}

CGUISysParamCheckBox::~CGUISysParamCheckBox()
{
  m_control.GetPositionChangedEvent().RemoveListener(&m_refreshCommand);
}

void CGUISysParamCheckBox::Invalidate()
{
  // One half itself is unchecked.
  const bool checked = m_control.GetPosition() > 0.5f;
  // An unchanged state is not written to the box again.
  if (IsChecked() != checked)
    SetChecked(checked);
  CCheckBoxBase::Invalidate();
}

} // namespace Tessel::DataModel::GUIWidgets
