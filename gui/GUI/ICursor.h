#pragma once

#include "gui/GUI/NativeHandles.h"

namespace Tessel::GUI {

// A cheap handle on a native cursor; clones share it.
class ICursor
{
public:
  // Null without a native cursor.
  virtual NativeCursorHandle GetNativeCursor() const = 0;
  virtual NativeCursorHandle GetNativeCursor() = 0;
  // A new cursor sharing this one's native cursor, owned by the caller.
  virtual ICursor* Clone() const = 0;
  virtual ICursor* Clone() = 0;
  virtual ~ICursor() = default;
};

} // namespace Tessel::GUI
