#pragma once

#include "gui/GUI/NativeHandles.h"

namespace Tessel::GUI {

// The toolkit's alerts: error (critical), warning and information, modal,
// over a parent view or none, shown by a replaceable presenter (the default
// runs a modal Cocoa alert), so that tests can record them. Styles as Cocoa
// numbers them: 2 critical, 0 warning, 1 informational.
//
// Threads: GUI thread; set the presenter before any alert is shown.
using AlertPresenter = void (*)(NativeViewHandle parent, const char* text, const char* title, int style);

// Installs presenter (null restores the modal one) and answers the one it
// replaces.
AlertPresenter SetAlertPresenter(AlertPresenter presenter);

// Return when the user closes the box; parent may be null.
void ShowErrorMessage(NativeViewHandle parent, const char* text, const char* title);
void ShowWarningMessage(NativeViewHandle parent, const char* text, const char* title);
void ShowInfoMessage(NativeViewHandle parent, const char* text, const char* title);

} // namespace Tessel::GUI
