#include "platform/cocoa/KeyRepeats.h"

#include <mutex>

#include "platform/cocoa/MethodHooks.h"
#include "platform/cocoa/WindowObservers.h"

namespace Tessel::Platform::Cocoa {

namespace {

// The key pressed last, as far as it is known.
struct SLastPress
{
  bool known = false;
  unsigned short keyCode = 0;
  NSTimeInterval timestamp = 0;
  bool released = false;
  NSTimeInterval releasedAt = 0;
  // The press was a repeat of the one before it.
  bool repeat = false;
};
SLastPress g_last;

IMP g_sendEvent = nullptr;

bool IsLastPress(NSEvent* keyDown)
{
  return g_last.known && [keyDown keyCode] == g_last.keyCode && [keyDown timestamp] == g_last.timestamp;
}

// GNUstep's X back end drops a key read while no window is key, and so a
// release (of an Escape that closed a panel at its press): once the keys
// change windows, the key pressed last counts as released.
void KeysChangedWindows(id, SEL, NSNotification*)
{
  g_last.released = true;
  g_last.releasedAt = -1;
}

void SendEvent(id self, SEL selector, NSEvent* event)
{
  NoteKey(event);
  FromImplementation<void (*)(id, SEL, NSEvent*)>(g_sendEvent)(self, selector, event);
}

} // namespace

void FollowKeyRepeats()
{
  static std::once_flag once;
  std::call_once(once, [] {
    if (NSApp == nil)
      return;
    g_sendEvent = ReplaceMethod([NSApplication class], @selector(sendEvent:), ToImplementation(&SendEvent));
    ObserveKeyWindowChanges("KeyRepeats", &KeysChangedWindows);
  });
}

void NoteKey(NSEvent* key)
{
  if (key == nil)
    return;
  const NSEventType type = [key type];
  // A key-down stamped before the last press is an older press sent again.
  if (type == NSKeyDown && !IsLastPress(key) && !(g_last.known && [key timestamp] < g_last.timestamp))
  {
    const bool repeat = g_last.known && [key keyCode] == g_last.keyCode &&
                        (!g_last.released || [key timestamp] == g_last.releasedAt);
    g_last = SLastPress{true, [key keyCode], [key timestamp], false, 0, repeat};
  }
  else if (type == NSKeyUp && g_last.known && [key keyCode] == g_last.keyCode)
  {
    g_last.released = true;
    g_last.releasedAt = [key timestamp];
  }
}

bool IsKeyRepeat(NSEvent* keyDown)
{
  if (keyDown == nil || [keyDown type] != NSKeyDown)
    return false;
  NoteKey(keyDown);
  return IsLastPress(keyDown) && g_last.repeat;
}

} // namespace Tessel::Platform::Cocoa
