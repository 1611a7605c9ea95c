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

// The line telling what the log did not keep of the kinds shown, if any.
void AddDropped(std::string& text, const CMemMessageLog& log, bool errors, bool warnings, bool information)
{
  const Core::CCharString dropped = log.DescribeDropped(errors, warnings, information);
  if (dropped.GetLength() > 0)
    AddLine(text, "", dropped);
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
    AddDropped(text, log, true, showWarnings, showInformation);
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
    AddDropped(text, log, false, true, showInformation);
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
  AddDropped(text, log, false, false, true);
  GUI::ShowInfoMessage(parent, text.c_str(), "Skin Parsing Info");
}

} // namespace Tessel::SkinEngine
