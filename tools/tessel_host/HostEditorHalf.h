#pragma once

#include <string>

#include "tools/tessel_host/SEditorHalf.h"

// Finding and loading the host's GUI half (SEditorHalf.h): the module of
// that name in the folder of the host's own program file, wherever the host
// was copied.
//
// Threads: the main thread, which the editor command runs on; loading is
// not guarded against a second thread.
namespace HostEditorHalf {

// The half's path; "" (reported) when the host's own file is not known.
std::string Path();

// Whether the half is there to load: false (reported) when it is missing,
// no file or damaged (see ModuleFile.h). For a check before work that is of
// no use without it, such as starting a display.
bool Check();

// Loads the half once, watched (ModuleWatcher), and answers its entry
// table; null (reported) when it cannot be loaded. It stays loaded for the
// rest of the run.
const Tessel::Platform::Cocoa::SEditorHalf* Load();

} // namespace HostEditorHalf
