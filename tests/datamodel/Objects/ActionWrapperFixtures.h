#pragma once

// The target whose members the action wrapper tests bind, and a counting
// listener.

#include "foundation/Core/ICommand.h"
#include "foundation/Core/IEventProvider.h"
#include "tests/support/CCountingEventProvider.h"

namespace Tessel::DataModel::Testing {

// Counts the runs of its action and the calls of its setter; its enabled
// flag fires its own event on every set, as a target with an event does.
class CActionTarget
{
public:
  void Run() { ++runs; }
  bool IsOn() const { return on; }
  void SetOn(bool value)
  {
    ++setterCalls;
    on = value;
    onChanged.Notify();
  }
  Core::IEventProvider& GetOnChangedEvent() { return onChanged; }

  int runs = 0;
  int setterCalls = 0;
  bool on = true;
  Tessel::Testing::CCountingEventProvider onChanged;
};

class CCountingListener : public Core::ICommand
{
public:
  void Execute() override { ++count; }
  int count = 0;
};

} // namespace Tessel::DataModel::Testing
