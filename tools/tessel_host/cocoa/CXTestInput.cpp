#include "tools/tessel_host/cocoa/CXTestInput.h"

#include <dlfcn.h>

namespace Tessel::Platform::Cocoa {

namespace {

template <typename TFunction>
bool Find(void* library, const char* name, TFunction& function)
{
  function = reinterpret_cast<TFunction>(dlsym(library, name));
  return function != nullptr;
}

// X's key symbols of the held keys, and its "queued already" mode.
constexpr unsigned long kKeySymbols[] = {0xFFE1, 0xFFE3, 0xFFE9};
constexpr int kQueuedAlready = 0;

} // namespace

CXTestInput::CXTestInput(void* display) : m_display(display)
{
  if (m_display == nullptr)
    return;
  m_x11 = dlopen("libX11.so.6", RTLD_NOW);
  m_xtst = dlopen("libXtst.so.6", RTLD_NOW);
  if (m_x11 == nullptr || m_xtst == nullptr)
    return;
  int (*query)(void*, int*, int*, int*, int*) = nullptr;
  if (!Find(m_xtst, "XTestQueryExtension", query) || !Find(m_xtst, "XTestFakeMotionEvent", m_motion) ||
      !Find(m_xtst, "XTestFakeButtonEvent", m_button) || !Find(m_xtst, "XTestFakeKeyEvent", m_key) ||
      !Find(m_x11, "XKeysymToKeycode", m_keycode) || !Find(m_x11, "XSync", m_sync) ||
      !Find(m_x11, "XEventsQueued", m_queued))
    return;
  int event = 0, error = 0, major = 0, minor = 0;
  m_available = query(m_display, &event, &error, &major, &minor) != 0;
}

// The libraries stay loaded: the extension keeps what it knows of the
// display in them for as long as the display is open.
CXTestInput::~CXTestInput() = default;

void CXTestInput::MoveTo(int x, int y)
{
  if (m_available)
    m_motion(m_display, -1, x, y, 0);
}

void CXTestInput::Button(unsigned button, bool down)
{
  if (m_available)
    m_button(m_display, button, down ? 1 : 0, 0);
}

void CXTestInput::Key(EKey key, bool down)
{
  if (!m_available)
    return;
  const unsigned code = m_keycode(m_display, kKeySymbols[key]);
  if (code != 0)
    m_key(m_display, code, down ? 1 : 0, 0);
}

void CXTestInput::Sync()
{
  if (m_available)
    m_sync(m_display, 0);
}

bool CXTestInput::HasUnreadEvents()
{
  return m_available && m_queued(m_display, kQueuedAlready) > 0;
}

} // namespace Tessel::Platform::Cocoa
