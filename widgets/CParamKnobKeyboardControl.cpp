/*
 * Turns key presses into steps, resets and an edit dialog for one parameter control. A step that
 * finds the control uncaptured begins a capture and marks it in m_keyGesture, so further steps
 * join the same gesture until an accepted key is let go. Both key handlers set the fine mode first
 * and pass the event on at the end, used or not.
 */
#include "widgets/CParamKnobKeyboardControl.h"

#include "gui/GUI/EModifier.h"
#include "gui/GUI/LightWidgetScreen.h"
#include "widgets/ParamFineEditOpening.h"
#include "widgets/ParamKnobSteps.h"

namespace Tessel::DataModel::GUIWidgets {

namespace {

// IKeyEvent key codes.
enum EKey : int
{
  kCharacterKey = 0,
  kShiftKey = 5,
  kUpKey = 7,
  kDownKey = 8,
  kLeftKey = 9,
  kRightKey = 10,
  kPageUpKey = 11,
  kPageDownKey = 12,
};

// Landed key events carry no repeat count: every key down is one step.
constexpr int kRepeatCount = 1;

// Keep this in line with the characters OnKeyDown handles: OnKeyUp ends a gesture only for
// accepted keys, so a stepping character left out here could leave its capture open.
bool IsOwnCharacter(char c)
{
  switch (c)
  {
    case '+':
    case '-':
    case 'd':
    case 'D':
    case 'e':
    case 'E':
      return true;
    default:
      return false;
  }
}

} // namespace

CParamKnobKeyboardControl::CParamKnobKeyboardControl(GUI::IKeyboardTarget* next, GUI::CLightWidget& widget,
                                                     Controls::IParamControl& control)
  : CKeyboardTarget(next), m_control(control), m_widget(widget)
{
}

CParamKnobKeyboardControl::~CParamKnobKeyboardControl() = default;

float CParamKnobKeyboardControl::GetStepSize() const { return PositionStep(m_control, m_pixelRange, 1.0f); }

void CParamKnobKeyboardControl::Step(float count)
{
  // A capture already open, such as a drag's, is joined but not marked as ours, so letting the key
  // go will not end it.
  if (!m_control.IsCaptured())
  {
    m_control.BeginCapture();
    m_keyGesture = true;
  }
  m_control.SetPosition(m_control.GetPosition() + count * GetStepSize());
}

void CParamKnobKeyboardControl::PageStep(int count)
{
  // The page ratio counts single steps: at a ratio of 4, page down is Step(-4).
  Step(m_control.GetPageRatio() * static_cast<float>(count));
}

void CParamKnobKeyboardControl::OnKeyDown(const GUI::IKeyEvent& event)
{
  m_control.SetFineMode(event.IsModifierDown(GUI::kModifierShift));
  const float c = kRepeatCount;
  switch (event.GetKeyCode())
  {
    case kUpKey:
    case kRightKey:
      Step(c);
      break;
    case kDownKey:
    case kLeftKey:
      Step(-c);
      break;
    case kPageUpKey:
      PageStep(kRepeatCount);
      break;
    case kPageDownKey:
      PageStep(-kRepeatCount);
      break;
    case kCharacterKey:
      switch (event.GetCharacter())
      {
        // On a reversed control the position runs against the value.
        case '+':
          // Plus on a reversed control steps by -1, which raises the value; the arrow and page
          // keys move the position itself and need no such turn.
          Step(m_control.IsReverse() ? -c : c);
          break;
        case '-':
          Step(m_control.IsReverse() ? c : -c);
          break;
        case 'd':
        case 'D':
          m_control.ResetToDefault();
          break;
        case 'e':
        case 'E':
          OpenParamFineEditDialog(m_dialog, m_control, m_widget, GUI::GetLightWidgetScreenPosition(m_widget));
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
  CKeyboardTarget::OnKeyDown(event);
}

void CParamKnobKeyboardControl::OnKeyUp(const GUI::IKeyEvent& event)
{
  m_control.SetFineMode(event.IsModifierDown(GUI::kModifierShift));
  // Only the gesture a key began: Shift let go in the middle of a drag
  // leaves the drag's gesture open.
  if (m_keyGesture && AcceptsKeyEvent(event))
  {
    // Any accepted key ends the gesture, Shift included: let go while an arrow is held, it closes
    // the capture and the next arrow key down begins another.
    m_keyGesture = false;
    m_control.EndCapture();
  }
  CKeyboardTarget::OnKeyUp(event);
}

bool CParamKnobKeyboardControl::AcceptsKeyEvent(const GUI::IKeyEvent& event)
{
  switch (event.GetKeyCode())
  {
    // Shift has no case in OnKeyDown but is accepted because it switches the fine mode.
    case kShiftKey:
    case kUpKey:
    case kDownKey:
    case kLeftKey:
    case kRightKey:
    case kPageUpKey:
    case kPageDownKey:
      return true;
    case kCharacterKey:
      if (IsOwnCharacter(event.GetCharacter()))
        return true;
      break;
    default:
      break;
  }
  return CKeyboardTarget::AcceptsKeyEvent(event);
}

} // namespace Tessel::DataModel::GUIWidgets
