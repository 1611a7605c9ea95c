#include "widgets/CScratchPadKeyboardControl.h"

#include <vector>

#include "gui/GUI/EModifier.h"
#include "gui/GUI/IKeyEvent.h"
#include "gui/GUI/LightWidgetScreen.h"
#include "widgets/ScratchPadGestures.h"

namespace Tessel::DataModel::GUIWidgets {

namespace {

// Key codes of IKeyEvent.
constexpr int kCharacter = 0;
constexpr int kUp = 7;
constexpr int kDown = 8;
constexpr int kLeft = 9;
constexpr int kRight = 10;
constexpr int kPageUp = 11;
constexpr int kPageDown = 12;

// The platform's key events carry no repeat count: each is one press.
constexpr float kRepeatCount = 1.0f;

// The size of one key step of an axis.
float StepSize(const Controls::IParamControl& axis, float range)
{
  const float discrete = ScratchPadGestures::DiscreteStep(axis);
  if (discrete >= 0.0f)
    return discrete;
  if (range == 0.0f)
    return 0.0f;
  return ScratchPadGestures::FineFactor(axis, axis.IsFineMode()) / range;
}

// The character of a character key, folded to lower case; 0 for a named key.
char LowerCharacter(const GUI::IKeyEvent& event)
{
  if (event.GetKeyCode() != kCharacter)
    return 0;
  const char c = event.GetCharacter();
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

CScratchPadKeyboardControl::CScratchPadKeyboardControl(GUI::ILightWidget& widget, Control& x, Control& y,
                                                       Control& z, GUI::IKeyboardTarget* next)
  : CKeyboardTarget(next), CScratchPadControlBase(widget, x, y, z)
{
}

CScratchPadKeyboardControl::~CScratchPadKeyboardControl() = default;

bool CScratchPadKeyboardControl::IsOwnKey(const GUI::IKeyEvent& event)
{
  switch (event.GetKeyCode())
  {
    case kUp:
    case kDown:
    case kLeft:
    case kRight:
    case kPageUp:
    case kPageDown:
      return true;
    case kCharacter:
    {
      const char c = LowerCharacter(event);
      return c == '+' || c == '-' || c == 'd' || c == 'e';
    }
    default:
      return false;
  }
}

void CScratchPadKeyboardControl::FollowShift(const GUI::IKeyEvent& event)
{
  const bool shift = event.IsModifierDown(GUI::kModifierShift);
  for (Control* axis : {&m_x, &m_y, &m_z})
    axis->SetFineMode(shift);
}

void CScratchPadKeyboardControl::Step(Control& axis, float steps, float range)
{
  if (!axis.IsCaptured())
  {
    axis.BeginCapture();
    m_keyGestures.push_back(&axis);
  }
  axis.SetPosition(axis.GetPosition() + steps * StepSize(axis, range));
}

void CScratchPadKeyboardControl::OnKeyDown(const GUI::IKeyEvent& event)
{
  FollowShift(event);
  const float n = kRepeatCount;
  switch (event.GetKeyCode())
  {
    case kUp: Step(m_y, n, m_yPixelRange); break;
    case kDown: Step(m_y, -n, m_yPixelRange); break;
    case kLeft: Step(m_x, -n, m_xPixelRange); break;
    case kRight: Step(m_x, n, m_xPixelRange); break;
    case kPageUp: Step(m_y, n * m_y.GetPageRatio(), m_yPixelRange); break;
    case kPageDown: Step(m_y, -n * m_y.GetPageRatio(), m_yPixelRange); break;
    case kCharacter:
      switch (LowerCharacter(event))
      {
        // Signs of the value: a reversed view puts higher values at lower
        // positions.
        case '+': Step(m_z, m_z.IsReverse() ? -n : n, m_zPixelRange); break;
        case '-': Step(m_z, m_z.IsReverse() ? n : -n, m_zPixelRange); break;
        case 'd':
          for (Control* axis : {&m_x, &m_y, &m_z})
            axis->ResetToDefault();
          break;
        case 'e':
        {
          const Core::C2DSize size = m_widget.GetSize();
          Core::C2DPoint middle = GUI::GetLightWidgetScreenPosition(m_widget);
          middle.x += size.width / 2;
          middle.y += size.height / 2;
          OpenFineEditDialog(middle);
          break;
        }
        default: break;
      }
      break;
    default: break;
  }
  CKeyboardTarget::OnKeyDown(event);
}

void CScratchPadKeyboardControl::OnKeyUp(const GUI::IKeyEvent& event)
{
  // Only the gestures keys began: the fine-edit dialog's gesture lasts as
  // long as the dialog, and a drag's outlives a key let go in its middle.
  if (AcceptsKeyEvent(event))
  {
    std::vector<Control*> began;
    began.swap(m_keyGestures);
    for (Control* axis : began)
      axis->EndCapture();
  }
  FollowShift(event);
  CKeyboardTarget::OnKeyUp(event);
}

bool CScratchPadKeyboardControl::AcceptsKeyEvent(const GUI::IKeyEvent& event)
{
  return IsOwnKey(event) || CKeyboardTarget::AcceptsKeyEvent(event);
}

} // namespace Tessel::DataModel::GUIWidgets
