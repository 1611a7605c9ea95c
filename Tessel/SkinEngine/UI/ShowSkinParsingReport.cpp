#include "Tessel/SkinEngine/UI/ShowSkinParsingReport.h"

#include <string>

#include "gui/GUI/Alerts.h"

namespace Tessel::SkinEngine {

namespace {

using CoreUtilities::CMemMessageLog;

void AddLine(std::string& text, const char* prefix, const char* message)
{
  text += "\n- ";
  text += prefix;
  text += message;
}

} // namespace

void ShowSkinParsingReport(CMemMessageLog& log, GUI::CWidgetRoot* window, bool showWarnings, bool showInformation)
{
  const GUI::NativeViewHandle parent = window != nullptr ? window->GetNativeView() : nullptr;
  std::string text;
  if (log.GetMessagesCountOfType(CMemMessageLog::kError) > 0) {
    text = "There were errors while parsing the skin:";
    for (const CMemMessageLog::CMessage& message : log.GetMessages()) {
      if (message.kind == CMemMessageLog::kError)
        AddLine(text, "error: ", message.text);
      else if (message.kind == CMemMessageLog::kWarning && showWarnings)
        AddLine(text, "warning: ", message.text);
      else if (message.kind == CMemMessageLog::kInformation && showInformation)
        AddLine(text, "info: ", message.text);
    }
    GUI::ShowErrorMessage(parent, text.c_str(), "Skin Parsing Error");
    return;
  }
  if (showWarnings && log.GetMessagesCountOfType(CMemMessageLog::kWarning) > 0) {
    text = "There were warnings while parsing the skin:";
    for (const CMemMessageLog::CMessage& message : log.GetMessages()) {
      if (message.kind == CMemMessageLog::kWarning)
        AddLine(text, "warning: ", message.text);
      else if (message.kind == CMemMessageLog::kInformation && showInformation)
        AddLine(text, "info: ", message.text);
    }
    GUI::ShowWarningMessage(parent, text.c_str(), "Skin Parsing Warning");
    return;
  }
  log.Log(CMemMessageLog::kInformation, "Skin parsing successful", 0);
  if (!showInformation)
    return;
  text = "Information logged during skin parsing:";
  for (const CMemMessageLog::CMessage& message : log.GetMessages()) {
    if (message.kind == CMemMessageLog::kInformation)
      AddLine(text, "", message.text);
  }
  GUI::ShowInfoMessage(parent, text.c_str(), "Skin Parsing Info");
}

} // namespace Tessel::SkinEngine
