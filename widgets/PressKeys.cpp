#include "widgets/PressKeys.h"

namespace Tessel::DataModel::GUIWidgets {

namespace {

// IKeyEvent key codes.
constexpr int kReturnKey = 1;
constexpr int kUpKey = 7;
constexpr int kPageDownKey = 12;

} // namespace

bool IsPressKey(const GUI::IKeyEvent& event)
{
  const int code = event.GetKeyCode();
  // The arrows and the page keys are the codes from Up to Page Down.
  return code == kReturnKey || (code >= kUpKey && code <= kPageDownKey);
}

} // namespace Tessel::DataModel::GUIWidgets
