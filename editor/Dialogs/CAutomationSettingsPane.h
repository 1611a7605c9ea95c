#pragma once

#include "audio/Plugin/IAutomationSetting.h"
#include "datamodel/IBool.h"
#include "editor/Dialogs/CSettingsTablePane.h"
#include "foundation/Containers/TIVector.h"

namespace Tessel::Audio::Plugin {

// The "Automation Output" page of the settings dialog: one row per output
// parameter with a check box that sends it to the host as automation or
// not, above them an "All Parameters " box that sets every row at once,
// and, in the current preset's dialog, a "Use global setting" check box
// that disables every box of the page while it is checked.
//
// The "All Parameters " box shows its own state, unchecked when the page
// opens, never the rows'; only a click on it writes into the rows, so
// building the page changes no setting and a row changed afterwards keeps
// its state until that box changes again. Edits go straight into the
// settings.
//
// Threads: GUI thread only.
class CAutomationSettingsPane : public CSettingsTablePane
{
public:
  using Settings = Containers::TIVector<IAutomationSetting>;

  // None is owned; all must outlive the page. Row i shows setting i for
  // parameter i, for the first min(settings, parameters) only. Without a
  // flag (the global settings' dialog) there is no switch and nothing is
  // disabled.
  CAutomationSettingsPane(Params& params, Settings& settings, DataModel::IBool* useGlobal);
  ~CAutomationSettingsPane() override;

private:
  int GetSettingsCount() override { return m_settings.GetCount(); }
  void AddHeaderCells(Layout::CTableLayoutCell& table, const SFonts& fonts) override;
  void AddAllParametersCells(Layout::CTableLayoutCell& table, const SFonts& fonts) override;
  void AddParameterCells(Layout::CTableLayoutCell& table, int index, const SFonts& fonts) override;
  void TearDownContent() override;

  Settings& m_settings;
  // Set while the content is built; in the link list.
  CMultiLink* m_allEnableLink = nullptr;
};

} // namespace Tessel::Audio::Plugin
