#include "gui/cocoa/Alerts.h"

#include "gui/cocoa/OSXGUIUtils.h"

namespace Tessel::GUI {

namespace {

void ShowModalAlert(const char* text, const char* title, int style)
{
  OSXGUIUtils::ShowAlert(nil, text, title, style);
}

AlertPresenter g_presenter = &ShowModalAlert;

} // namespace

AlertPresenter SetAlertPresenter(AlertPresenter presenter)
{
  const AlertPresenter previous = g_presenter;
  g_presenter = presenter != nullptr ? presenter : &ShowModalAlert;
  return previous;
}

void ShowErrorAlert(const char* text, const char* title)
{
  g_presenter(text, title, 2);
}

void ShowWarningAlert(const char* text, const char* title)
{
  g_presenter(text, title, 0);
}

void ShowInformationAlert(const char* text, const char* title)
{
  g_presenter(text, title, 1);
}

} // namespace Tessel::GUI
