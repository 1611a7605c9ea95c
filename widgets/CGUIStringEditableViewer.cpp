/*
 * Joins a string control, its text drawer and a mouse target into an editable label. Graphics are
 * connected at the end of construction and disconnected in the destructor body, while the member
 * drawer still exists.
 */
#include "widgets/CGUIStringEditableViewer.h"

#include "gui/GUI/IMouseEvent.h"
#include "gui/GUI/LightWidgetScreen.h"
#include "widgets/FineEditOpening.h"

namespace Tessel::DataModel::GUIWidgets {

CGUIStringEditableViewer::CGUIStringEditableViewer(StringObject& string, bool transparent) : m_control(string)
{
  m_drawer.SetTransparent(transparent);
  SetHitTestEnabled(true);
  ConnectGraphics();
}

CGUIStringEditableViewer::~CGUIStringEditableViewer()
{
  DisconnectGraphics();
}

CGUIStringEditableViewer::CMouseEvents::CMouseEvents(CGUIStringEditableViewer& viewer)
  : CMouseTarget(&viewer.CLightWidget::GetUserMouseTarget()), m_viewer(viewer)
{
}

void CGUIStringEditableViewer::CMouseEvents::OnLeftClick(const GUI::IMouseEvent& event)
{
  Core::C2DPoint point = event.GetPosition();
  // The dialog is placed in screen coordinates, so the widget's point is converted in place before
  // it is passed on.
  GUI::LightWidgetPointToScreen(m_viewer, point);
  OpenFineEditDialog(m_dialog, m_viewer.m_control, m_viewer, point);
  CMouseTarget::OnLeftClick(event);
}

void CGUIStringEditableViewer::CMouseEvents::OnRightButtonDown(const GUI::IMouseEvent&)
{
  Controls::CStringControl& control = m_viewer.m_control;
  // The capture brackets the write, so the reset forms one complete gesture.
  control.BeginCapture();
  const char* text = control.GetInfo().GetDefault();
  control.SetValue(text != nullptr ? text : "");
  control.EndCapture();
}

} // namespace Tessel::DataModel::GUIWidgets
