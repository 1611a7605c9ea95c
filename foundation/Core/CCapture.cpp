/*
 * Ignores a begin while captured and an end while not, so listeners hear only real changes.
 */
#include "foundation/Core/CCapture.h"

namespace Tessel::Core {

void CCapture::BeginCapture()
{
  if (m_captured)
    return;
  m_captured = true;
  m_beginEvent.Notify();
}

void CCapture::EndCapture()
{
  if (!m_captured)
    return;
  m_captured = false;
  m_endEvent.Notify();
}

} // namespace Tessel::Core
