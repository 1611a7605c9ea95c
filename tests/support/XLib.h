#pragma once

// Xlib (libX11) and its XTEST extension (libXtst) for the tests that talk
// to an X server themselves, loaded at run time as the host loads them: no
// test program links them, and XTEST's development files need not be
// installed. A function is found by its name and called through a pointer
// of its type. Header only (the benchmarks, which do not link the test
// support library, use it too), and it brings none of Xlib's macros (None,
// Bool, Status), which gtest's headers and ours meet: it can be included
// anywhere. Code that needs Xlib's structures keeps Xlib's header in a
// source file of its own (XLib.cpp checks the types below against it).

#include <dlfcn.h>

struct _XDisplay;

namespace Tessel::Testing::XLib {

// Xlib's types, as Xlib defines them for a client.
using Display = ::_XDisplay;
using Window = unsigned long;

using KeySym = unsigned long;
using KeyCode = unsigned char;

// Xlib's calls that a header makes (a connection's own, a key's).
using OpenDisplay = Display* (*)(const char* name);
using CloseDisplay = int (*)(Display*);
using Sync = int (*)(Display*, int discard);
using StringToKeysym = KeySym (*)(const char* name);
using KeysymToKeycode = KeyCode (*)(Display*, KeySym);

// XTEST's calls (its header is the development package's).
using TestQueryExtension = int (*)(Display*, int* event, int* error, int* major, int* minor);
using TestFakeMotionEvent = int (*)(Display*, int screen, int x, int y, unsigned long delay);
using TestFakeButtonEvent = int (*)(Display*, unsigned button, int down, unsigned long delay);
using TestFakeKeyEvent = int (*)(Display*, unsigned keycode, int down, unsigned long delay);

// The function of that name of libX11 or libXtst; null when it is missing
// (or its library). Both libraries are loaded at the first call and stay
// loaded: XTEST keeps what it knows of a display in its library for as long
// as the display is open.
inline void* Find(const char* name)
{
  static void* const libraries[] = {dlopen("libX11.so.6", RTLD_NOW), dlopen("libXtst.so.6", RTLD_NOW)};
  for (void* library : libraries)
    if (void* function = library != nullptr ? dlsym(library, name) : nullptr)
      return function;
  return nullptr;
}

// The function as a pointer of its type: Function<decltype(&XSync)>("XSync").
template <typename F>
F Function(const char* name)
{
  return reinterpret_cast<F>(Find(name));
}

// Sets the pointer to the function of that name; whether there is one.
template <typename F>
bool Find(const char* name, F& function)
{
  function = Function<F>(name);
  return function != nullptr;
}

} // namespace Tessel::Testing::XLib
