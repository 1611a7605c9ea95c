/*
 * Stores one child's placement values and fires the changed event only when a stored value really
 * changes. A holder whose invalidate command listens to the event is laid out again by the setter
 * call itself, while setting the same value again costs nothing.
 */
#include "gui/Layout/CLayoutOptions.h"

#include <cmath>

namespace Tessel::Layout {

CLayoutOptions::CLayoutOptions(const CLayoutOptions& other)
  : ILayoutOptions(),
    m_hAlign(other.m_hAlign),
    m_vAlign(other.m_vAlign),
    m_hPosition(other.m_hPosition),
    m_vPosition(other.m_vPosition),
    m_hPositionSet(other.m_hPositionSet),
    m_vPositionSet(other.m_vPositionSet),
    m_widthRatio(other.m_widthRatio),
    m_heightRatio(other.m_heightRatio),
    m_flex(other.m_flex)
{
}

void CLayoutOptions::SetVAlign(int align)
{
  if (align == m_vAlign)
    return;
  m_vAlign = align;
  m_changed.Notify();
}

void CLayoutOptions::SetHAlign(int align)
{
  if (align == m_hAlign)
    return;
  m_hAlign = align;
  m_changed.Notify();
}

void CLayoutOptions::SetHPosition(int position) { SetPosition(m_hPosition, m_hPositionSet, position); }

void CLayoutOptions::SetVPosition(int position) { SetPosition(m_vPosition, m_vPositionSet, position); }

void CLayoutOptions::SetWidthRatio(float ratio) { SetFloat(m_widthRatio, ratio); }

void CLayoutOptions::SetHeightRatio(float ratio) { SetFloat(m_heightRatio, ratio); }

void CLayoutOptions::SetFlex(float flex) { SetFloat(m_flex, flex); }

void CLayoutOptions::SetPosition(int& stored, bool& set, int position)
{
  if (position == stored && set)
    return;
  stored = position;
  // No setter takes the flag back, so a position stays explicit for the life of the record.
  set = true;
  m_changed.Notify();
}

void CLayoutOptions::SetFloat(float& stored, float value)
{
  // NaN set over NaN is no change.
  if (value == stored || (std::isnan(value) && std::isnan(stored)))
    return;
  // The value is stored before the event fires, because a listener may lay out at once and read
  // it.
  stored = value;
  m_changed.Notify();
}

} // namespace Tessel::Layout
