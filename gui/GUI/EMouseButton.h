#pragma once

namespace Tessel::GUI {

// Mouse buttons, as IsButtonDown numbers them; 3 and above answer false.
enum EMouseButton : int
{
  kButtonLeft = 0,
  kButtonRight = 1,
  kButtonOther = 2,
};

} // namespace Tessel::GUI
