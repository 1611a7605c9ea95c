#pragma once

#include "gui/GUI/IEvent.h"

namespace Tessel::GUI::Private {

// An event seen through a native event it does not own, for listeners that
// take events (the input-events provider).
class CEvent : public IEvent
{
public:
  explicit CEvent(INativeEvent& native) : m_native(native) {}

  INativeEvent& GetNativeEvent() const override { return m_native; }

private:
  INativeEvent& m_native;
};

} // namespace Tessel::GUI::Private
