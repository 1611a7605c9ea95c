#pragma once

// Objective-C++ only: the round trips of the process's GNUstep to the X
// server (requests whose reply the client waited for) while a counter
// counts. Xlib calls the display's after-function at the end of every call
// that sends requests: a call that sent one and has read the reply to the
// last one waited for it.
//
// Include it last: it brings Xlib's macros.
#import <AppKit/AppKit.h>

#include "platform/cocoa/XBackEnd.h"

namespace Tessel::Platform::Cocoa::Testing {

// Counts between Start and Pause (the calls a test makes itself left out),
// one counter at a time in the process. Counts nothing without GNUstep's X
// back end.
class CXRoundTrips
{
public:
  CXRoundTrips()
    : m_setAfter(XBackEnd::Function<decltype(&XSetAfterFunction)>("XSetAfterFunction")),
      m_display(m_setAfter != nullptr && s_counting == nullptr ? XBackEnd::TheDisplay() : nullptr)
  {
    if (m_display == nullptr)
      return;
    s_counting = this;
    m_sentBeforeCall = NextRequest(m_display);
    m_previous = m_setAfter(m_display, &AfterCall);
  }
  ~CXRoundTrips()
  {
    if (m_display == nullptr)
      return;
    m_setAfter(m_display, m_previous);
    s_counting = nullptr;
  }
  CXRoundTrips(const CXRoundTrips&) = delete;
  CXRoundTrips& operator=(const CXRoundTrips&) = delete;

  bool IsCounting() const { return m_display != nullptr; }

  // From nothing.
  void Start()
  {
    m_roundTrips = 0;
    m_counting = true;
  }
  void Pause() { m_counting = false; }
  void Resume() { m_counting = true; }

  int RoundTrips() const { return m_roundTrips; }

private:
  static int AfterCall(Display* display)
  {
    CXRoundTrips* counter = s_counting;
    if (counter == nullptr || display != counter->m_display)
      return 0;
    const unsigned long next = NextRequest(display);
    if (counter->m_counting && next != counter->m_sentBeforeCall && LastKnownRequestProcessed(display) + 1 == next)
      ++counter->m_roundTrips;
    counter->m_sentBeforeCall = next;
    return counter->m_previous != nullptr ? counter->m_previous(display) : 0;
  }

  static inline CXRoundTrips* s_counting = nullptr;
  decltype(&XSetAfterFunction) m_setAfter;
  Display* m_display;
  int (*m_previous)(Display*) = nullptr;
  // The next request's number at the end of the last call.
  unsigned long m_sentBeforeCall = 0;
  bool m_counting = false;
  int m_roundTrips = 0;
};

} // namespace Tessel::Platform::Cocoa::Testing
