#include "widgets/CGUISysParamDropDownListEventsHandler.h"

#include "widgets/CGUISysParamDropDownList.h"

namespace Tessel::DataModel::GUIWidgets {

void CGUISysParamDropDownListEventsHandler::OnBeginChange()
{
  m_list.GetControl().BeginCapture();
}

void CGUISysParamDropDownListEventsHandler::OnChange(int index)
{
  Controls::CParamControl& control = m_list.GetControl();
  const int count = m_list.GetItemCount();
  if (count > 0)
    control.SetPosition(count > 1 ? static_cast<float>(double(index) / (count - 1)) : 0.0f);
  control.EndCapture();
}

void CGUISysParamDropDownListEventsHandler::OnEndChange(int)
{
  m_list.GetControl().EndCapture();
  // A parameter that could not follow (a disabled control, fewer values
  // than items) takes the list back to its own item.
  m_list.Invalidate();
}

} // namespace Tessel::DataModel::GUIWidgets
