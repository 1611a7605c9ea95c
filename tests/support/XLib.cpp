#include "tests/support/XLib.h"

#include <X11/Xlib.h>

#include <type_traits>

namespace Tessel::Testing::XLib {

// What the header declares without Xlib's header is Xlib's own.
static_assert(std::is_same_v<Display, ::Display>);
static_assert(std::is_same_v<Window, ::Window>);
static_assert(std::is_same_v<OpenDisplay, decltype(&XOpenDisplay)>);
static_assert(std::is_same_v<CloseDisplay, decltype(&XCloseDisplay)>);
static_assert(std::is_same_v<Sync, decltype(&XSync)>);
static_assert(std::is_same_v<StringToKeysym, decltype(&XStringToKeysym)>);
static_assert(std::is_same_v<KeysymToKeycode, decltype(&XKeysymToKeycode)>);

} // namespace Tessel::Testing::XLib
