#pragma once

#include "platform/HostLibrary/SViewRect.h"

namespace Tessel::Platform::HostLibrary {

class IProcessHost;

// A plug-in's view in the host's window. A process creates it in
// CProcess::CreateView; the process keeps it from then on.
class CCustomView
{
public:
  CCustomView();
  virtual ~CCustomView();
  CCustomView(const CCustomView&) = delete;
  CCustomView& operator=(const CCustomView&) = delete;

  // Sets the view's rectangle and tells the host, which sizes its window to
  // it. Call on the thread of the host's view calls.
  void SetRect(const SViewRect& rect);
  SViewRect GetRect() const { return m_rect; }

  // Called when the host paints the given area of the view. Default: paints
  // nothing.
  virtual void Draw(const SViewRect& area);

private:
  friend class CProcess;

  IProcessHost* m_host = nullptr;
  SViewRect m_rect{0, 0, 0, 0};
};

} // namespace Tessel::Platform::HostLibrary
