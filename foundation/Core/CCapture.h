#pragma once

#include "foundation/Core/ICapture.h"
#include "foundation/Core/CEventProvider.h"

namespace Tessel::Core {

// The capture protocol, once: each transition changes the flag first and then
// fires its event once, so a listener that asks IsCaptured sees the new
// state. Used as a member by capture objects and by anything that announces
// a capture state of its own. Destruction fires nothing.
class CCapture : public virtual ICapture
{
public:
  CCapture() = default;
  CCapture(const CCapture&) = delete;
  CCapture& operator=(const CCapture&) = delete;

  IEventProvider& GetCaptureBeginEvent() override { return m_beginEvent; }
  IEventProvider& GetCaptureEndEvent() override { return m_endEvent; }
  bool IsCaptured() const override { return m_captured; }

  void BeginCapture() override;
  void EndCapture() override;

private:
  CEventProvider m_beginEvent;
  CEventProvider m_endEvent;
  bool m_captured = false;
};

} // namespace Tessel::Core
