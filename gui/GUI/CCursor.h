#pragma once

#include "gui/GUI/ICursor.h"

namespace Tessel::GUI {

// A native cursor shared by its clones through one counted holder; the last
// clone to go releases the native cursor.
//
// Threads: GUI thread; the count is not atomic, so clones of one cursor
// stay on that thread.
class CCursor : public ICursor
{
public:
  // Takes over the handle's retain (none is added); null makes an empty
  // cursor.
  explicit CCursor(NativeCursorHandle cursor);
  CCursor(const CCursor&) = delete;
  CCursor& operator=(const CCursor&) = delete;
  ~CCursor() override;

  // The system cursor of a kind (0 "normal", 1 "hand", 2 "cross", ...); the
  // kinds the platform lacks, and unknown kinds, give the arrow. Null when
  // the platform gives no cursor.
  static CCursor* CreateSystemCursor(int kind);
  // An image cursor from a picture file (hot spot at its top-left corner);
  // null when the file cannot be read as a picture, and callers fall back
  // to a system cursor.
  static CCursor* CreateFromFile(const char* path);

  NativeCursorHandle GetNativeCursor() const override;
  NativeCursorHandle GetNativeCursor() override;
  ICursor* Clone() const override;
  ICursor* Clone() override;

  // Gives this cursor a holder of its own for the handle (its retain taken
  // over); earlier clones keep the old native cursor.
  void SetNativeCursor(NativeCursorHandle cursor);

private:
  struct SHolder
  {
    NativeCursorHandle cursor;
    int count;
  };

  explicit CCursor(SHolder& holder) : m_holder(&holder) {}
  void Release();

  SHolder* m_holder;
};

} // namespace Tessel::GUI
