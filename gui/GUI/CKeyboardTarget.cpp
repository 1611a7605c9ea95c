/*
 * Links keyboard targets into a chain: each call checks the stored next target and repeats itself
 * there with the same event. The link is const, so an object without a next target stays without
 * one.
 */
#include "gui/GUI/CKeyboardTarget.h"

namespace Tessel::GUI {

void CKeyboardTarget::OnKeyDown(const IKeyEvent& event)
{
  if (m_next != nullptr)
    m_next->OnKeyDown(event);
}

void CKeyboardTarget::OnKeyUp(const IKeyEvent& event)
{
  if (m_next != nullptr)
    m_next->OnKeyUp(event);
}

void CKeyboardTarget::OnKeyEvent(const IKeyEvent& event)
{
  if (m_next != nullptr)
    m_next->OnKeyEvent(event);
}

bool CKeyboardTarget::AcceptsKeyEvent(const IKeyEvent& event)
{
  return m_next != nullptr && m_next->AcceptsKeyEvent(event);
}

void CKeyboardTarget::OnFocusGained(const IEvent& event)
{
  if (m_next != nullptr)
    m_next->OnFocusGained(event);
}

void CKeyboardTarget::OnFocusLost(const IEvent& event)
{
  if (m_next != nullptr)
    m_next->OnFocusLost(event);
}

} // namespace Tessel::GUI
