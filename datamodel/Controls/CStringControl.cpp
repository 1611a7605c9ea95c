/*
 * Opens and closes the edited object's gesture in step with the control's own; the captured flag
 * drops repeated begins and stray ends.
 */
#include "datamodel/Controls/CStringControl.h"

namespace Tessel::DataModel::Controls {

void CStringControl::BeginCapture()
{
  if (m_captured)
    return;
  // Set before notifying, so a listener that calls back in returns early.
  m_captured = true;
  m_captureBeginEvent.Notify();
  m_editedObject->BeginCapture();
}

void CStringControl::EndCapture()
{
  if (!m_captured)
    return;
  m_captured = false;
  m_captureEndEvent.Notify();
  m_editedObject->EndCapture();
}

void CStringControl::Connect(EditedStringObject& object)
{
  m_editedObject = &object;
  CBaseStringViewer::Connect(object);
}

} // namespace Tessel::DataModel::Controls
