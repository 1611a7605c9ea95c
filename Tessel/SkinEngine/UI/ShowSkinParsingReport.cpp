/*
 * Picks at most one message box for a finished parse, by the gravest kind of message that may be
 * shown: errors, then warnings, then information. The counts in the log choose the branch,
 * ReportText builds the list from the log's report lines, and KindPrefix labels them. Only a parse
 * that shows neither errors nor warnings gets the closing success message.
 */
#include "Tessel/SkinEngine/UI/ShowSkinParsingReport.h"

#include <string>

#include "gui/GUI/Alerts.h"

namespace Tessel::SkinEngine {

namespace {

using CoreUtilities::CMemMessageLog;

const char* KindPrefix(const CMemMessageLog::CReportLine& line)
{
  // The line for messages that were not kept can stand for several kinds, so no single prefix fits
  // it.
  if (line.notKept)
    return "";
  switch (line.kind)
  {
  case CMemMessageLog::kError:
    return "error: ";
  case CMemMessageLog::kWarning:
    return "warning: ";
  default:
    return "info: ";
  }
}

// The heading and a line for each message of the kinds shown, in the
// report's order (CMemMessageLog::GetReportLines), each after its kind when
// prefixed.
std::string ReportText(const char* heading, const CMemMessageLog& log, bool errors, bool warnings, bool information,
                       bool prefixed)
{
  std::string text = heading;
  for (const CMemMessageLog::CReportLine& line : log.GetReportLines(errors, warnings, information))
  {
    text += "\n- ";
    text += prefixed ? KindPrefix(line) : "";
    text += line.text.GetString();
  }
  return text;
}

} // namespace

void ShowSkinParsingReport(CMemMessageLog& log, GUI::CWidgetRoot* window, bool showWarnings, bool showInformation)
{
  const GUI::NativeViewHandle parent = window != nullptr ? window->GetNativeView() : nullptr;
  if (log.GetMessagesCountOfType(CMemMessageLog::kError) > 0)
  {
    const std::string text =
      ReportText("There were errors while parsing the skin:", log, true, showWarnings, showInformation, true);
    GUI::ShowErrorMessage(parent, text.c_str(), "Skin Parsing Error");
    return;
  }
  // Warnings that exist but are not asked for fall through, so such a parse is still logged as
  // successful.
  if (showWarnings && log.GetMessagesCountOfType(CMemMessageLog::kWarning) > 0)
  {
    const std::string text =
      ReportText("There were warnings while parsing the skin:", log, false, true, showInformation, true);
    GUI::ShowWarningMessage(parent, text.c_str(), "Skin Parsing Warning");
    return;
  }
  // The parse's last word: told past a hundred information messages too.
  log.LogClosing(CMemMessageLog::kInformation, "Skin parsing successful");
  if (!showInformation)
    return;
  // Logged first, the success message is part of this list. Every line here is information, so
  // prefixes would add nothing.
  const std::string text = ReportText("Information logged during skin parsing:", log, false, false, true, false);
  GUI::ShowInfoMessage(parent, text.c_str(), "Skin Parsing Info");
}

} // namespace Tessel::SkinEngine
