/*
 * Gives tests an event object with fixed answers that fits mouse, wheel, key, size, enable and
 * window creation handlers alike. Its queries return constants, so a test steers a widget by
 * choosing the handler it calls, not by filling in the event. The native event inside has no
 * content and can be told from another only by its address. The recording procedure counts the
 * native events handed to it and keeps the address of the latest.
 */
#pragma once

#include "gui/GUI/IEnableEvent.h"
#include "gui/GUI/IKeyEvent.h"
#include "gui/GUI/IMouseEvent.h"
#include "gui/GUI/IMouseWheelEvent.h"
#include "gui/GUI/ISizeEvent.h"
#include "gui/GUI/IWindowCreateEvent.h"
#include "gui/GUI/IWindowProc.h"

namespace Tessel::Testing {

// A native event that only has an identity.
class CFakeNativeEvent : public GUI::INativeEvent
{
public:
  std::intptr_t CallSuper(GUI::NativeClassHandle) override { return 0; }
  GUI::NativeObjectHandle GetObject() override { return nullptr; }
  GUI::NativeSelectorHandle GetSelector() override { return nullptr; }
  GUI::NativeEventObjectHandle GetNSEvent() override { return nullptr; }
  void* GetArguments() override { return nullptr; }
};

// One event object of every kind, carrying a native event.
class CFakeEvent : public GUI::IMouseEvent,
                   public GUI::IMouseWheelEvent,
                   public GUI::IKeyEvent,
                   public GUI::ISizeEvent,
                   public GUI::IEnableEvent,
                   public GUI::IWindowCreateEvent
{
public:
  GUI::INativeEvent& GetNativeEvent() const override { return native; }
  Core::C2DPoint GetPosition() const override { return Core::C2DPoint(); }
  bool IsModifierDown(int) const override { return false; }
  bool IsButtonDown(int) const override { return false; }
  bool IsAnyButtonDown() const override { return false; }
  int GetDelta() const override { return 0; }
  int GetKeyCode() const override { return 15; }
  char GetCharacter() const override { return -1; }
  bool IsValid() const override { return true; }
  Core::C2DSize GetSize() const override { return Core::C2DSize(); }
  bool IsEnabled() const override { return true; }
  Core::C2DRectangle GetRect() const override { return Core::C2DRectangle(); }

  // Mutable because the const GetNativeEvent hands out a non-const reference to it.
  mutable CFakeNativeEvent native;
};

// A native event procedure that records the events it is handed.
class CRecordingWindowProc : public GUI::IWindowProc
{
public:
  void CallNativeDefault(GUI::INativeEvent& event) override
  {
    ++calls;
    // Only the address is kept, so it may be compared with an event's but not followed once that
    // event is gone.
    last = &event;
  }

  int calls = 0;
  GUI::INativeEvent* last = nullptr;
};

} // namespace Tessel::Testing
