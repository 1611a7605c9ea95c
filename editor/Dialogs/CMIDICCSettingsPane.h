#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "audio/Plugin/IConstMIDICCMessage.h"
#include "audio/Plugin/IMIDICCSetting.h"
#include "datamodel/IBool.h"
#include "datamodel/Objects/CCaptureParam.h"
#include "datamodel/Objects/CCaptureParamLink.h"
#include "datamodel/Objects/CMultipleCaptureParamLink.h"
#include "datamodel/Objects/IConstParamInfo.h"
#include "datamodel/TIConstCaptureObject.h"
#include "editor/Dialogs/CSettingsPane.h"
#include "foundation/Containers/TIVector.h"
#include "graphics/CSharedFont.h"
#include "gui/Layout/CTableLayoutCell.h"

namespace Tessel::Audio::Plugin {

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
// there; a row switched off keeps what it learned.
//
// Threads: GUI thread only; the last message's changed event must fire
// there (the plug-in's GUI-side proxy of the message).
class CMIDICCSettingsPane : public CSettingsPane
{
public:
  using Param = DataModel::TIConstCaptureObject<float, DataModel::Objects::IConstParamInfo>;
  using Params = Containers::TIVector<Param>;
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
  // Everything of the page that has a float value: parameters and bindings.
  using Value = DataModel::TIConstCaptureObject<float, DataModel::Objects::IConstParamInfo>;
  using CMultiLink = DataModel::Objects::CMultipleCaptureParamLink;

  // The fonts of the table, shared while the content is built.
  struct SFonts
  {
    Graphics::CSharedFont caption;
    Graphics::CSharedFont title;
    Graphics::CSharedFont allParameters;
  };

  // The channels' info for the page's direction.
  DataModel::Objects::CParamInfo ChannelInfo() const;

  void BuildContent() override;
  // In this order: the links let go of their sources and targets and go,
  // then the controls, the labels and value texts, and last the values,
  // from the front.
  void TearDownContent() override;

  void AddUseGlobalRow(Layout::CGroupLayoutCell& main);
  // The header row; makes the fonts from the first header label.
  std::unique_ptr<SFonts> AddHeaderRow(Layout::CTableLayoutCell& table);
  void AddAllParametersRow(Layout::CTableLayoutCell& table, const SFonts& fonts);
  void AddParameterRow(Layout::CTableLayoutCell& table, int index, const SFonts& fonts);

  // Cells of the table, each with its control made inside the host.
  Layout::ILayoutCell* NewNumberBox(DataModel::TICaptureObject<float, DataModel::Objects::IConstParamInfo>& value);
  Layout::ILayoutCell* NewCheckBox(DataModel::TICaptureObject<float, DataModel::Objects::IConstParamInfo>& value);
  Layout::ILayoutCell* NewResponseList(DataModel::TICaptureObject<float, DataModel::Objects::IConstParamInfo>& value,
                                       const SFonts& fonts);
  Layout::ILayoutCell* NewLearnToggle(DataModel::TICaptureObject<float, DataModel::Objects::IConstParamInfo>& learn);
  Layout::ILayoutCell* NewValueText(DataModel::TICaptureObject<float, DataModel::Objects::IConstParamInfo>& value,
                                    int height, const SFonts& fonts);
  // A "Min" or "Max" column of a row.
  Layout::ILayoutCell* NewLimit(IMIDICCSetting& setting, const DataModel::Objects::IConstParamInfo& paramInfo, bool max,
                                const SFonts& fonts);

  // Takes the control into the widget list and makes it inside the host.
  template <typename T>
  T& AddWidget(std::unique_ptr<T> widget);
  // Takes the value into the value list (at its end).
  template <typename T>
  T& Keep(std::unique_ptr<T> value);
  CMultiLink& AddMultiLink(bool modifyOnly);
  // With a flag: the control's switch on the use-global link.
  void AddControlSwitch(Core::IEnable& control);

  IConstMIDICCMessage& m_lastMessage;
  Params& m_params;
  Settings& m_settings;
  bool m_output = false;
  DataModel::IBool* m_useGlobal;

  std::vector<std::unique_ptr<GUI::CWidget>> m_widgets;
  // The relay bindings at the front: deleted from the front, each goes
  // before the parameter whose events it follows.
  std::deque<std::unique_ptr<Value>> m_values;
  std::vector<std::unique_ptr<DataModel::Objects::CCaptureParamLink>> m_learnLinks;
  std::vector<std::unique_ptr<CMultiLink>> m_multiLinks;

  // Set while the content is built; they point into the lists.
  CMultiLink* m_useGlobalLink = nullptr;
  CMultiLink* m_learnGroupLink = nullptr;
  CMultiLink* m_allChannelLink = nullptr;
  CMultiLink* m_allEnableLink = nullptr;
  CMultiLink* m_allResponseLink = nullptr;
  Value* m_lastChannel = nullptr;
  Value* m_lastController = nullptr;
};

} // namespace Tessel::Audio::Plugin
