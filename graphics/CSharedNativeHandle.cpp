/*
 * Counts the sharers of one native object and frees it with the last.
 */
#include "graphics/CSharedNativeHandle.h"

#include <utility>

#include "graphics/NativeGraphics.h"

namespace Tessel::Graphics {

CSharedNativeHandle::CSharedNativeHandle(NativeRef native)
  : m_native(std::move(native))
{
}

void CSharedNativeHandle::Share()
{
  ++m_count;
  m_changed.Notify();
}

void CSharedNativeHandle::Release()
{
  --m_count;
  // Notifies before the count is tested, because the holder may delete itself below.
  m_changed.Notify();
  if (m_count > 0)
    return;
  ReleaseIfNotNull(m_native);
  delete this;
}

NativeRef CSharedNativeHandle::Detach()
{
  // Leaves the empty alternative, so the last Release frees no native object.
  return std::exchange(m_native, NativeRef{});
}

} // namespace Tessel::Graphics
