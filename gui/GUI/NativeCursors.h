#pragma once

#include "gui/GUI/NativeHandles.h"

namespace Tessel::GUI::NativeCursors {

// The toolkit's road to Cocoa's cursors from plain C++.
//
// Threads: GUI thread.

// The system cursor of a kind (OSXGUIUtils::GetSystemCursor), retained: the
// caller releases it with Release. Null when Cocoa gives none.
NativeCursorHandle CreateRetainedSystemCursor(int kind);
// An image cursor from a picture file GNUstep can read, its hot spot at the
// picture's top-left corner, retained: the caller releases it with Release.
// Null for no path, one longer than the system takes (PATH_MAX) or a file
// that is not such a picture.
NativeCursorHandle CreateRetainedFileCursor(const char* path);
// Releases a cursor taken with a retain; nothing for null or an object that
// is not a cursor.
void Release(NativeCursorHandle cursor);

// The cursor shown now (not retained); null when Cocoa has none.
NativeCursorHandle GetCurrentCursor();
// Shows the cursor unless it is the current one already; nothing for null
// or an object that is not a cursor.
void SetCurrentCursor(NativeCursorHandle cursor);

} // namespace Tessel::GUI::NativeCursors
