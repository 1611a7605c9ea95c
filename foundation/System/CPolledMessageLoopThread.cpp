/*
 * Ticks the loop's timer serializer from the shared poll clock when both threads run; otherwise
 * the serializer stays on the loop's own timer.
 */
#include "foundation/System/CPolledMessageLoopThread.h"

#include "foundation/Core/TArgCommand.h"
#include "foundation/Core/TArgCommandWrapper.h"

namespace Tessel::System {

CPolledMessageLoopThread::CPolledMessageLoopThread()
{
  CPollClock* clock = m_clock.Acquire();
  if (clock == nullptr || !clock->IsRunning() || !IsRunning())
    return;
  m_ticks = std::make_unique<CTimerWithThreadSynchronization>(clock, this);
  MoveSerializer(m_ticks.get());
}

CPolledMessageLoopThread::~CPolledMessageLoopThread()
{
  // Moved back before m_ticks is destroyed, so the serializer is not left with a dead provider.
  if (m_ticks != nullptr)
    MoveSerializer(this);
}

void CPolledMessageLoopThread::MoveSerializer(ITimerProvider* provider)
{
  using Move = Core::TArgCommand<CTimerSerializer, ITimerProvider*>;
  Core::TArgCommandWrapper<Move> move(Move(&GetTimerSerializer(), &CTimerSerializer::SetTimerProvider), provider);
  // Waiting keeps the unowned, stack-allocated command alive until the loop thread has run it.
  InvokeAndWait(&move, false);
}

} // namespace Tessel::System
