#include "gui/cocoa/CWidgetIterator.h"

#include <cassert>

#include "gui/cocoa/CWidgetAdapter.h"
#include "gui/cocoa/OSXGUIUtils.h"

namespace Tessel::GUI {

namespace {

NSArray* Subviews(IWidget* parent)
{
  NSView* view = parent != nullptr ? OSXGUIUtils::AsView(reinterpret_cast<id>(parent->GetNativeView())) : nil;
  return view != nil ? [view subviews] : nil;
}

} // namespace

void CWidgetIterator::First()
{
  MoveTo(0);
}

void CWidgetIterator::Next()
{
  MoveTo(m_index + 1);
}

void CWidgetIterator::Last()
{
  NSArray* subviews = Subviews(m_parent);
  MoveTo(subviews != nil ? static_cast<int>([subviews count]) - 1 : -1);
}

void CWidgetIterator::Previous()
{
  MoveTo(m_index - 1);
}

const IWidget& CWidgetIterator::Current() const
{
  assert(m_current != nullptr);
  return *m_current;
}

IWidget& CWidgetIterator::Current()
{
  assert(m_current != nullptr);
  return *m_current;
}

IWidget* CWidgetIterator::GetAt(int index)
{
  NSArray* subviews = Subviews(m_parent);
  if (subviews == nil || index < 0 || static_cast<NSUInteger>(index) >= [subviews count])
    return nullptr;
  return CWidgetAdapter::AdaptView(reinterpret_cast<NativeViewHandle>([subviews objectAtIndex:index]));
}

void CWidgetIterator::MoveTo(int index)
{
  m_index = index;
  m_current = GetAt(index);
}

} // namespace Tessel::GUI
