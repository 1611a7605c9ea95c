#pragma once

namespace Tessel::GUI {

// Modifier keys, as IsModifierDown numbers them; other numbers answer false.
enum EModifier : int
{
  kModifierOption = 0,
  kModifierShift = 1,
  kModifierControl = 2,
};

} // namespace Tessel::GUI
