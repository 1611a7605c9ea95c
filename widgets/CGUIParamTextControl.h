#pragma once

#include "datamodel/Controls/CParamControl.h"
#include "datamodel/Controls/CParamTextViewer.h"
#include "gui/GUI/CLightWidget.h"
#include "widgets/CParamKnobKeyboardControl.h"
#include "widgets/CParamKnobMouseControl.h"
#include "widgets/CPushableWidgetState.h"
#include "widgets/CTextControlGraphics.h"

namespace Tessel::DataModel::GUIWidgets {

// A parameter's value as text, edited with the knob's gestures (drag,
// wheel, keys, resets, fine mode, the fine-edit dialog). The text takes the
// colour of the pushable state, so it shows the pushed colour while the
// button is held; until a state change or a changed state colour it keeps
// the system text colour. It takes the keyboard focus when pressed and
// grows with its text on the axes its text drawer sizes itself on.
//
// Threads: the GUI thread.
class CGUIParamTextControl : public GUI::CLightWidget
{
public:
  using Param = Controls::CParamControl::EditedParam;

  // Shows and edits param until the control and the viewer are connected to
  // another parameter; param must outlive that. transparent: no background
  // is painted behind the text.
  CGUIParamTextControl(Param& param, bool transparent);
  ~CGUIParamTextControl() override;

  CTextControlGraphics* GetGraphics() override { return &m_graphics; }
  const CTextControlGraphics* GetGraphics() const override { return &m_graphics; }
  CParamKnobMouseControl& GetUserMouseTarget() override { return m_mouseControl; }
  CParamKnobKeyboardControl& GetUserKeyboardTarget() override { return m_keyboardControl; }
  Controls::CParamControl& GetControl() { return m_control; }
  Controls::CParamTextViewer& GetViewer() { return m_textViewer; }
  // The viewer's number format and template.
  Objects::CParamDataToText& GetConverter() { return m_textViewer.GetConverter(); }

  // Pixels of drag for the whole range, for the mouse and the keys.
  void SetPixelRange(int pixels);
  // Drags along x instead of y.
  void SetHorizontalDrag(bool horizontal) { m_mouseControl.SetHorizontal(horizontal); }

private:
  Controls::CParamControl m_control;
  Controls::CParamTextViewer m_textViewer;
  CPushableWidgetState m_state{*this};
  CTextControlGraphics m_graphics{m_textViewer, m_state};
  CParamKnobMouseControl m_mouseControl{&CLightWidget::GetUserMouseTarget(), *this, m_state, m_control};
  CParamKnobKeyboardControl m_keyboardControl{&CLightWidget::GetUserKeyboardTarget(), *this, m_control};
};

} // namespace Tessel::DataModel::GUIWidgets
