#pragma once

namespace Tessel::GUI {

// The toolkit's alerts: error (critical), warning and information, shown by
// a replaceable presenter (the default runs a modal Cocoa alert), so that
// tests can record them. Styles as Cocoa numbers them: 2 critical,
// 0 warning, 1 informational.
//
// Threads: GUI thread; set the presenter before any alert is shown.
using AlertPresenter = void (*)(const char* text, const char* title, int style);

// Installs presenter (null restores the modal one) and answers the one it
// replaces.
AlertPresenter SetAlertPresenter(AlertPresenter presenter);

void ShowErrorAlert(const char* text, const char* title);
void ShowWarningAlert(const char* text, const char* title);
void ShowInformationAlert(const char* text, const char* title);

} // namespace Tessel::GUI
