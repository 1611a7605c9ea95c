#pragma once

namespace Tessel::GUI {

// Sets *out to the user's preferences folder (see
// foundation/CoreUtilities/UserPreferencesFolder.h) as an array-new string
// the caller frees with delete[], or to null when there is none.
void GetUserPreferencesFolder(char** out);

// Hands a file path or URL to the desktop's default application
// (xdg-open, found on PATH) and waits for it: true when it reports success.
// No shell is involved: the argument reaches xdg-open as it is, except that
// one pair of enclosing double quotes is dropped. Any thread.
bool OpenDocument(const char* pathOrUrl);

} // namespace Tessel::GUI
