#pragma once

#include "gui/GUI/IEvent.h"

namespace Tessel::GUI::Private {

// The native side of a synthetic event (size, position, creation, modifier
// change): there is no native message behind it, so its default handling
// does nothing.
class CDummyEvent : public virtual IEvent, public virtual INativeEvent
{
public:
  INativeEvent& GetNativeEvent() const override { return const_cast<CDummyEvent&>(*this); }
  std::intptr_t CallSuper(NativeClassHandle) override { return 0; }
  NativeObjectHandle GetObject() override { return nullptr; }
  NativeSelectorHandle GetSelector() override { return nullptr; }
  NativeEventObjectHandle GetNSEvent() override { return nullptr; }
  void* GetArguments() override { return nullptr; }
};

} // namespace Tessel::GUI::Private
