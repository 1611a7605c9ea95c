/*
 * Keeps two running totals, items and elements, against fixed limits. A request for items may be
 * granted in part, while an element is either granted or refused. Callers must give back what they
 * were granted, not what they asked for, or the totals drift. Giving anything back also re-arms
 * the log message for that total.
 */
#include "Tessel/SkinEngine/CSkinModelBudget.h"

#include "foundation/Core/CCharString.h"
#include "foundation/CoreUtilities/CMemMessageLog.h"

namespace Tessel::SkinEngine {

// With 1000 items taken, a collection holding 4 that asks for 40 gets the 24 left, and the message
// reports 28 of 44.
int CSkinModelBudget::TakeItems(const char* id, int held, int count)
{
  if (count <= 0)
    return 0;
  const int left = kMaxItems - m_items;
  const int granted = count < left ? count : left;
  m_items += granted;
  if (granted < count && !m_itemsShortLogged)
  {
    m_itemsShortLogged = true;
    Core::CCharString text;
    text.Format("'%s': too many collection items: a model holds at most %d at once, nested ones included; %d of %d "
                "are built",
                id != nullptr ? id : "", kMaxItems, held + granted, held + count);
    LogError(text);
  }
  return granted;
}

void CSkinModelBudget::GiveBackItems(int count)
{
  if (count <= 0)
    return;
  // Stops at 0, so giving back too much cannot make the total negative and raise the limit.
  m_items = count < m_items ? m_items - count : 0;
  m_itemsShortLogged = false;
}

bool CSkinModelBudget::TakeElement(const char* name)
{
  if (m_elements < kMaxElements)
  {
    ++m_elements;
    return true;
  }
  if (!m_elementsShortLogged)
  {
    m_elementsShortLogged = true;
    Core::CCharString text;
    text.Format("'%s': too many elements: a model reads at most %ld at once for itself and its collection items; "
                "the rest is skipped",
                name != nullptr ? name : "", kMaxElements);
    // The parse reads nothing further (the parser's element check).
    if (m_log != nullptr)
      m_log->LogClosing(CoreUtilities::CMemMessageLog::kError, text);
  }
  return false;
}

void CSkinModelBudget::GiveBackElements(long count)
{
  if (count <= 0)
    return;
  m_elements = count < m_elements ? m_elements - count : 0;
  m_elementsShortLogged = false;
}

void CSkinModelBudget::LogError(const char* text)
{
  if (m_log != nullptr)
    m_log->Log(CoreUtilities::CMemMessageLog::kError, text, 0);
}

} // namespace Tessel::SkinEngine
