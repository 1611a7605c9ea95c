#pragma once

#include <memory>
#include <vector>

#include "audio/Plugin/IConstMIDICCMessage.h"
#include "audio/Plugin/IMIDICCSetting.h"
#include "datamodel/IBool.h"
#include "datamodel/Objects/CCaptureParamLink.h"
#include "editor/Dialogs/CSettingsTablePane.h"
#include "gui/Layout/CTableLayoutCell.h"

namespace Tessel::Audio::Plugin {

class CLearnLinkGate;

// The "MIDI Input" and "MIDI Output" pages of the settings dialog: one table
// row per parameter with its control-change setting (channel, controller,
// enable, a "Learn" toggle, response curve, minimum and maximum), above them
// an "All Parameters " row whose channel, enable and response set that
// column in every row, and, in the current preset's dialog, a "Use global
// setting" check box that disables the whole table while it is checked.
// Edits go straight into the settings; building the page changes none.
//
// Learn: pressing a row's toggle switches every other row's off (at most
// one row learns), and while it is on the row's channel and controller
// follow the last control change received, starting with the one already
// there; with none received yet (the message's channel 0), the row waits
// and changes nothing until the first one arrives. A row switched off keeps
// what it learned.
//
// Threads: GUI thread only; the last message's changed event must fire
// there (the plug-in's GUI-side proxy of the message).
class CMIDICCSettingsPane : public CSettingsTablePane
{
public:
  using Settings = Containers::TIVector<IMIDICCSetting>;

  // None is owned; all must outlive the page. Row i shows setting i for
  // parameter i, for the first min(settings, parameters) only. Without a
  // flag (the global settings' dialog) there is no switch and nothing is
  // disabled.
  CMIDICCSettingsPane(IConstMIDICCMessage& lastMessage, Params& params, Settings& settings,
                      DataModel::IBool* useGlobal);
  ~CMIDICCSettingsPane() override;

  // The "MIDI Output" page: channels 1 to 16 instead of 0 (any) to 16. Read
  // when the content is built.
  void SetOutput(bool output) { m_output = output; }
  bool IsOutput() const { return m_output; }

private:
  // The channels' info for the page's direction.
  DataModel::Objects::CParamInfo ChannelInfo() const;

  // The last message's channel and controller and the learn group, then
  // the table.
  void BuildContent() override;
  // The learn links let go first, then the table's lists go in their order.
  void TearDownContent() override;

  int GetSettingsCount() override { return m_settings.GetCount(); }
  void AddHeaderCells(Layout::CTableLayoutCell& table, const SFonts& fonts) override;
  void AddAllParametersCells(Layout::CTableLayoutCell& table, const SFonts& fonts) override;
  void AddParameterCells(Layout::CTableLayoutCell& table, int index, const SFonts& fonts) override;

  // Cells of the table, each with its control made inside the host.
  Layout::ILayoutCell* NewNumberBox(EditedParam& value);
  Layout::ILayoutCell* NewResponseList(EditedParam& value, const SFonts& fonts);
  Layout::ILayoutCell* NewLearnToggle(EditedParam& learn);
  Layout::ILayoutCell* NewValueText(EditedParam& value, int height, const SFonts& fonts);
  // A "Min" or "Max" column of a row.
  Layout::ILayoutCell* NewLimit(IMIDICCSetting& setting, const DataModel::Objects::IConstParamInfo& paramInfo, bool max,
                                const SFonts& fonts);

  IConstMIDICCMessage& m_lastMessage;
  Settings& m_settings;
  bool m_output = false;

  std::vector<std::unique_ptr<DataModel::Objects::CCaptureParamLink>> m_learnLinks;
  std::vector<std::unique_ptr<CLearnLinkGate>> m_learnGates;

  // Set while the content is built; they point into the lists.
  CMultiLink* m_learnGroupLink = nullptr;
  CMultiLink* m_allChannelLink = nullptr;
  CMultiLink* m_allEnableLink = nullptr;
  CMultiLink* m_allResponseLink = nullptr;
  Value* m_lastChannel = nullptr;
  Value* m_lastController = nullptr;
};

} // namespace Tessel::Audio::Plugin
