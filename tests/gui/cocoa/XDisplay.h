#pragma once

namespace Tessel::GUI::Testing {

// Moves the X server's pointer to (x, y) of the root window (top-left
// origin), as a user's hand would: the windows under it get real motion
// events. False without a display.
bool MoveXPointer(int x, int y);
// The size of the X screen, 0 without a display.
int GetXScreenWidth();
int GetXScreenHeight();

// The display for the scope, taken from every other test process on it
// that asks too: tests run in parallel, and there is one pointer per server
// and one set of GNUstep helper daemons that application-modal panels start
// and talk to.
class CXDisplayLock
{
public:
  CXDisplayLock();
  ~CXDisplayLock();
  CXDisplayLock(const CXDisplayLock&) = delete;
  CXDisplayLock& operator=(const CXDisplayLock&) = delete;

private:
  int m_file;
};

} // namespace Tessel::GUI::Testing
