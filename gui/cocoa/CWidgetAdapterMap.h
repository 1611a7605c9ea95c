#pragma once

#include <unordered_map>

#include "foundation/System/CCriticalSection.h"

namespace Tessel::GUI {

class CWidgetAdapter;

// The adapters of adopted views by view: an adopted view cannot gain an
// instance variable pointing back to its widget, so its methods and
// WidgetFromView find the adapter here.
//
// Threads: every operation takes the map's own recursive lock: the methods
// of every adopted view consult it, and adapters still alive at exit leave
// it from the exiting thread.
class CWidgetAdapterMap
{
public:
  // The process's map, made on first use and kept to the very end.
  static CWidgetAdapterMap& GetInstance();

  CWidgetAdapterMap() = default;
  CWidgetAdapterMap(const CWidgetAdapterMap&) = delete;
  CWidgetAdapterMap& operator=(const CWidgetAdapterMap&) = delete;

  // Grows the table for one more entry, then inserts unless the view has an
  // entry already (the existing one stays). Nothing for a null view: a
  // lookup of null must never find an adapter.
  void Insert(const void* view, CWidgetAdapter* adapter);
  // Erases the view's entry, but only while it names this adapter.
  void Erase(const void* view, const CWidgetAdapter* adapter);
  // Null when the view has none.
  CWidgetAdapter* Find(const void* view);

private:
  System::CCriticalSection m_lock;
  std::unordered_map<const void*, CWidgetAdapter*> m_adapters;
};

} // namespace Tessel::GUI
