#include "gui/cocoa/CWidgetAdapterMap.h"

#include "foundation/Core/CAutoLock.h"

namespace Tessel::GUI {

CWidgetAdapterMap& CWidgetAdapterMap::GetInstance()
{
  // Never destroyed: the methods of views that GNUstep frees during its own
  // exit handling still look here, whatever the order of the process's
  // static destructors. It is empty by then (the adapter list's clean-up
  // erased every entry).
  static CWidgetAdapterMap* const map = new CWidgetAdapterMap;
  return *map;
}

void CWidgetAdapterMap::Insert(const void* view, CWidgetAdapter* adapter)
{
  if (view == nullptr)
    return;
  Core::CAutoLock lock(&m_lock);
  m_adapters.reserve(m_adapters.size() + 1);
  m_adapters.emplace(view, adapter);
}

void CWidgetAdapterMap::Erase(const void* view, const CWidgetAdapter* adapter)
{
  Core::CAutoLock lock(&m_lock);
  const auto found = m_adapters.find(view);
  if (found != m_adapters.end() && found->second == adapter)
    m_adapters.erase(found);
}

CWidgetAdapter* CWidgetAdapterMap::Find(const void* view)
{
  if (view == nullptr)
    return nullptr;
  Core::CAutoLock lock(&m_lock);
  const auto found = m_adapters.find(view);
  return found == m_adapters.end() ? nullptr : found->second;
}

} // namespace Tessel::GUI
