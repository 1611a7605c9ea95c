/*
 * Keeps the marks as a per-thread list linked through the mark objects themselves: construction
 * pushes one, destruction pops it, and the query walks outwards from the innermost.
 */
#include "datamodel/CLinkPropagation.h"

namespace Tessel::DataModel {

namespace {

// The innermost mark of the calling thread; the marks chain outwards.
thread_local const CLinkPropagation* t_innermost = nullptr;

} // namespace

void CLinkPropagation::Enter()
{
  m_outer = t_innermost;
  t_innermost = this;
}

CLinkPropagation::~CLinkPropagation()
{
  t_innermost = m_outer;
}

bool CLinkPropagation::IsMarkedOutside(const void* target, const void* changed)
{
  if (target == nullptr)
    return false;
  const CLinkPropagation* mark = t_innermost;
  // Skips one mark at most: the same object marked again further out still counts.
  if (mark != nullptr && changed != nullptr && mark->m_identity == changed)
    mark = mark->m_outer;
  for (; mark != nullptr; mark = mark->m_outer)
    if (mark->m_identity == target)
      return true;
  return false;
}

} // namespace Tessel::DataModel
