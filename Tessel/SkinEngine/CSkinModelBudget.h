#pragma once

namespace Tessel::CoreUtilities {
class CMemMessageLog;
} // namespace Tessel::CoreUtilities

namespace Tessel::SkinEngine {

// What one model may hold at once, together with the items of its
// collections (nested ones and FOREACH included) and theirs: a model file
// from a careless or hostile author must not make a model build without
// end, and no count that a state or a preset restores can raise it.
//
// The model that loads a file owns the budget; its collections take their
// items from it and give them back as they destroy them, and the parses of
// the model and of its items take every element they read from it, which
// each model gives back when it is destroyed. A shortage is logged once, as
// an error naming the element and the budget, until something is given
// back.
//
// Threads: the thread of the model that owns it.
class CSkinModelBudget
{
public:
  // Collection items held at once, nested ones included: the shipped model
  // asks for 32, and each of them may hold 32 of its own.
  static constexpr int kMaxItems = 1024;
  // Elements read at once for the model and its items, each building a few
  // objects at most: 32 for each item the budget allows.
  static constexpr long kMaxElements = 32L * kMaxItems;

  // Where shortages are logged; null for nowhere (not owned).
  void SetMessageLog(CoreUtilities::CMemMessageLog* log) { m_log = log; }

  // Up to count more items for the collection named id, which holds held
  // already: what may be built, count unless the budget runs short.
  int TakeItems(const char* id, int held, int count);
  void GiveBackItems(int count);
  // One element of that name: false once the budget is spent.
  bool TakeElement(const char* name);
  void GiveBackElements(long count);

  int GetItems() const { return m_items; }
  long GetElements() const { return m_elements; }

private:
  void LogError(const char* text);

  CoreUtilities::CMemMessageLog* m_log = nullptr;
  int m_items = 0;
  long m_elements = 0;
  bool m_itemsShortLogged = false;
  bool m_elementsShortLogged = false;
};

} // namespace Tessel::SkinEngine
