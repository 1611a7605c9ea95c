#pragma once

namespace Tessel::CoreUtilities {

// The user's folder for settings, as an array-new string the caller frees
// with delete[]: $XDG_CONFIG_HOME when it holds an absolute path, else the
// home folder ($HOME, else the password database's) joined with ".config".
// Null when there is no home folder either.
char* GetUserPreferencesFolder();

} // namespace Tessel::CoreUtilities
