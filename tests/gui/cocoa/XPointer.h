#pragma once

namespace Tessel::GUI::Testing {

// Moves the X server's pointer to (x, y) of the root window (top-left
// origin), as a user's hand would: the windows under it get real motion
// events. False without a display.
bool MoveXPointer(int x, int y);
// The size of the X screen, 0 without a display.
int GetXScreenWidth();
int GetXScreenHeight();

// The X pointer for the scope, taken from every other test process on the
// same display (tests run in parallel, and the pointer is one per server).
class CXPointerLock
{
public:
  CXPointerLock();
  ~CXPointerLock();
  CXPointerLock(const CXPointerLock&) = delete;
  CXPointerLock& operator=(const CXPointerLock&) = delete;

private:
  int m_file;
};

} // namespace Tessel::GUI::Testing
