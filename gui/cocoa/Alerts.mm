#include "gui/GUI/Alerts.h"

#include "gui/cocoa/OSXGUIUtils.h"

namespace Tessel::GUI {

namespace {

void ShowModalAlert(NativeViewHandle parent, const char* text, const char* title, int style)
{
  OSXGUIUtils::ShowAlert(reinterpret_cast<id>(parent), text, title, style);
}

AlertPresenter g_presenter = &ShowModalAlert;

} // namespace

AlertPresenter SetAlertPresenter(AlertPresenter presenter)
{
  const AlertPresenter previous = g_presenter;
  g_presenter = presenter != nullptr ? presenter : &ShowModalAlert;
  return previous;
}

void ShowErrorMessage(NativeViewHandle parent, const char* text, const char* title)
{
  g_presenter(parent, text, title, 2);
}

void ShowWarningMessage(NativeViewHandle parent, const char* text, const char* title)
{
  g_presenter(parent, text, title, 0);
}

void ShowInfoMessage(NativeViewHandle parent, const char* text, const char* title)
{
  g_presenter(parent, text, title, 1);
}

} // namespace Tessel::GUI
