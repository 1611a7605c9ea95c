#pragma once

#include "foundation/CoreUtilities/CMemMessageLog.h"
#include "gui/GUI/CWidgetRoot.h"

namespace Tessel::SkinEngine {

// Shows the messages of a parse in one box: errors always (with the warnings
// and information asked for), warnings alone only when asked; otherwise logs
// "Skin parsing successful" into log and, when information is asked, lists
// the information. Messages the log did not keep, of the kinds shown, are
// told in one line with their number, after the messages kept and before
// those that closed the parse (CMemMessageLog::GetReportLines).
// Never clears log. window (or null) is the skin window the box belongs to.
//
// Threads: the GUI thread; returns when the box is closed.
void ShowSkinParsingReport(CoreUtilities::CMemMessageLog& log, GUI::CWidgetRoot* window, bool showWarnings,
                           bool showInformation);

} // namespace Tessel::SkinEngine
