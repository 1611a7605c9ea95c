#include "widgets/CGUISysParamCheckBoxEventsHandler.h"

#include "widgets/CGUISysParamCheckBox.h"

namespace Tessel::DataModel::GUIWidgets {

void CGUISysParamCheckBoxEventsHandler::OnClicked()
{
  Controls::CParamControl& control = m_box.GetControl();
  control.BeginCapture();
  // The gesture opens on the value it starts from, as a drag's first step
  // does, so that whoever records it (a host's automation) has both ends.
  control.SetPosition(control.GetPosition());
  control.SetPosition(m_box.IsChecked() ? 1.0f : 0.0f);
  control.EndCapture();
  // A parameter that could not follow (a disabled control, an empty range)
  // takes the box back to its own state.
  m_box.Invalidate();
}

} // namespace Tessel::DataModel::GUIWidgets
