/*
 * Puts a parameter reset in front of a menu button's mouse and keyboard targets. One predicate
 * decides both which keys are accepted and which reset, so the two key methods cannot disagree.
 */
#include "widgets/CSkinParamDropDownUserControl.h"

#include "datamodel/Controls/CParamControl.h"
#include "gui/GUI/IKeyEvent.h"

namespace Tessel::DataModel::GUIWidgets {

namespace {

bool IsResetKey(const GUI::IKeyEvent& event)
{
  // A 'd' that arrives with a non-zero key code is no reset.
  const char character = event.GetCharacter();
  return event.GetKeyCode() == 0 && (character == 'd' || character == 'D');
}

} // namespace

CSkinParamDropDownUserControl::CSkinParamDropDownUserControl(GUI::IMouseTarget& nextMouseTarget,
                                                             GUI::IKeyboardTarget& nextKeyboardTarget,
                                                             Controls::CParamControl& control)
  : CMouseTarget(&nextMouseTarget), CKeyboardTarget(&nextKeyboardTarget), m_control(control)
{
}

void CSkinParamDropDownUserControl::OnRightClick(const GUI::IMouseEvent& event)
{
  CMouseTarget::OnRightClick(event);
  m_control.BeginCapture();
  m_control.ResetToDefault();
  m_control.EndCapture();
}

bool CSkinParamDropDownUserControl::AcceptsKeyEvent(const GUI::IKeyEvent& event)
{
  // For a reset key the next target is not asked whether it accepts, yet OnKeyDown still passes
  // the key on to it.
  return IsResetKey(event) || CKeyboardTarget::AcceptsKeyEvent(event);
}

void CSkinParamDropDownUserControl::OnKeyDown(const GUI::IKeyEvent& event)
{
  if (IsResetKey(event))
    m_control.ResetToDefault();
  CKeyboardTarget::OnKeyDown(event);
}

} // namespace Tessel::DataModel::GUIWidgets
