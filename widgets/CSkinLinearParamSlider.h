#pragma once

#include "datamodel/Controls/CParamControl.h"
#include "foundation/Core/TCommand.h"
#include "gui/GUI/CLightWidget.h"
#include "widgets/CParamKnobKeyboardControl.h"
#include "widgets/CParamSliderMouseTarget.h"
#include "widgets/CPushableWidgetState.h"
#include "widgets/CSkinParamLinearSliderGraphics.h"

namespace Tessel::DataModel::GUIWidgets {

// The skin's slider: a parameter shown as a bar with a thumb, edited with
// the knob's gestures (a press off the thumb jumps there first). Its
// images follow the widget's own state (disabled, normal, focus, hover);
// the pushable state only carries the press flag, so pressing changes no
// image. Both controls' pixel range is the thumb's travel, the bar length
// less both margins, set again whenever the bar's size changes, so the
// thumb stays under the pointer; SetPixelRange overrides it until then.
// It is continuous unless the skin or the parameter type says otherwise.
//
// Threads: the GUI thread.
class CSkinLinearParamSlider : public GUI::CLightWidget
{
public:
  using Param = Controls::CParamControl::EditedParam;

  // Edits param until the control is connected to another parameter; param
  // must outlive that. Vertical.
  explicit CSkinLinearParamSlider(Param& param);
  ~CSkinLinearParamSlider() override;

  CSkinParamLinearSliderGraphics* GetGraphics() override { return &m_drawer; }
  const CSkinParamLinearSliderGraphics* GetGraphics() const override { return &m_drawer; }
  CParamSliderMouseTarget& GetUserMouseTarget() override { return m_mouseTarget; }
  CParamKnobKeyboardControl& GetUserKeyboardTarget() override { return m_keyboardControl; }
  Controls::CParamControl& GetControl() { return m_control; }
  // Binds the widget to the parameter a skin names.
  Core::TIConnect<Param>& GetConnector() { return m_control; }

  // Pixels of drag for the whole range, for the mouse and the keys.
  void SetPixelRange(int pixels);
  // The bar's orientation and the drag's axis.
  void SetHorizontal(bool horizontal);
  // The pixel range := the thumb's travel (0 when the margins leave none).
  void UpdatePixelRange();

protected:
  virtual void OnBarSizeChanged() { UpdatePixelRange(); }

private:
  Controls::CParamControl m_control;
  CPushableWidgetState m_pushable{*this};
  CSkinParamLinearSliderGraphics m_drawer{m_control, GetState()};
  CParamSliderMouseTarget m_mouseTarget{&CLightWidget::GetUserMouseTarget(), *this, m_pushable, m_control, m_drawer};
  CParamKnobKeyboardControl m_keyboardControl{&CLightWidget::GetUserKeyboardTarget(), *this, m_control};
  Core::TCommand<CSkinLinearParamSlider> m_sizeCommand{this, &CSkinLinearParamSlider::OnBarSizeChanged};
};

} // namespace Tessel::DataModel::GUIWidgets
