#pragma once

#include "gui/GUI/NativeHandles.h"

namespace Tessel::GUI::NativeCursors {

// The toolkit's road to Cocoa's cursors from plain C++.
//
// Threads: GUI thread.

// The system cursor of a kind (OSXGUIUtils::GetSystemCursor), retained: the
// caller releases it with Release. Null when Cocoa gives none.
NativeCursorHandle CreateRetainedSystemCursor(int kind);
// Releases a cursor taken with a retain; nothing for null or an object that
// is not a cursor.
void Release(NativeCursorHandle cursor);

} // namespace Tessel::GUI::NativeCursors
