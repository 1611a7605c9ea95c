#pragma once

// A test's own connection to an X display, through Xlib loaded at run time
// (XLib.h): opened with it, closed with it. Header only, as XLib.h is.

#include <string>

#include "tests/support/XLib.h"

namespace Tessel::Testing {

class CXConnection
{
public:
  // To the display named (":N"); DISPLAY's when empty.
  explicit CXConnection(const std::string& display = "")
    : m_close(XLib::Function<XLib::CloseDisplay>("XCloseDisplay")), m_sync(XLib::Function<XLib::Sync>("XSync"))
  {
    const auto open = XLib::Function<XLib::OpenDisplay>("XOpenDisplay");
    if (open != nullptr && m_close != nullptr && m_sync != nullptr)
      m_display = open(display.empty() ? nullptr : display.c_str());
  }
  ~CXConnection()
  {
    if (m_display != nullptr)
      m_close(m_display);
  }
  CXConnection(const CXConnection&) = delete;
  CXConnection& operator=(const CXConnection&) = delete;

  bool IsOpen() const { return m_display != nullptr; }
  // The connection, for Xlib's calls; null when it did not open.
  XLib::Display* Get() const { return m_display; }

  // Returns once the server has handled every request sent, and the events
  // they caused have reached the connection.
  void Sync()
  {
    if (m_display != nullptr)
      m_sync(m_display, 0);
  }

private:
  XLib::Display* m_display = nullptr;
  XLib::CloseDisplay m_close;
  XLib::Sync m_sync;
};

} // namespace Tessel::Testing
