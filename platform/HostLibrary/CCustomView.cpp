/*
 * Stores a view's rectangle before reporting it to the host, if one is set, so GetRect is already
 * current during that call.
 */
#include "platform/HostLibrary/CCustomView.h"

#include "platform/HostLibrary/IProcessHost.h"

namespace Tessel::Platform::HostLibrary {

CCustomView::CCustomView() = default;

CCustomView::~CCustomView() = default;

void CCustomView::SetRect(const SViewRect& rect)
{
  m_rect = rect;
  if (m_host != nullptr)
    m_host->ViewRectChanged(rect);
}

void CCustomView::Draw(const SViewRect&)
{
}

} // namespace Tessel::Platform::HostLibrary
