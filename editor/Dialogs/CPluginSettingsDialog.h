#pragma once

#include <memory>

#include "datamodel/TICaptureObject.h"
#include "datamodel/TIConstCaptureObject.h"
#include "foundation/Containers/TIVector.h"
#include "foundation/Containers/TVectorAdapter.h"
#include "foundation/Core/TCommand.h"
#include "gui/GUI/CWidgetEventsTarget.h"
#include "gui/cocoa/CButton.h"
#include "gui/cocoa/CTabWidget.h"
#include "gui/cocoa/CWindow.h"

// The pages are held by pointer, so that the dialog's users need not see
// them.
namespace Tessel::DataModel {
class CCaptureText;
class IBool;
} // namespace Tessel::DataModel
namespace Tessel::DataModel::Objects {
class IConstParamInfo;
}

namespace Tessel::Audio::Plugin {

class CAutomationSettingsPane;
class CMIDICCSettingsPane;
class CSettingsPane;
class CSkinSettingsPane;
class IAutomationSetting;
class IConstMIDICCMessage;
class IMIDICCSetting;

// The modal settings window: a tab view with the "Skin" page, the "MIDI
// Input" page when there are input settings, and the "MIDI Output" and
// "Automation Output" pages when there are output settings, above "Ok" and
// "Cancel" at the right. The pages edit the caller's working copies while
// the window runs; RunModal tells the caller whether to apply them: true
// only after "Ok". "Cancel", the close button and Escape all answer false.
//
// The caller makes the window hidden (CreateInWidget or CreateInWindow over
// its own window builds the content), titles, centres and shows it, runs
// RunModal and reads the copies back before destroying the dialog. Each
// dialog is shown once.
//
// Threads: GUI thread only.
class CPluginSettingsDialog : public GUI::CWindow, private GUI::CWidgetEventsTarget
{
public:
  // The output parameters, as the table pages read them.
  using Param = DataModel::TIConstCaptureObject<float, DataModel::Objects::IConstParamInfo>;
  using Params = Containers::TIVector<Param>;
  // The plug-in's input parameters as it hands them out (writable); the
  // MIDI input page reads them through an adapter.
  using InputParam = DataModel::TICaptureObject<float, DataModel::Objects::IConstParamInfo>;
  using InputParams = Containers::TIVector<InputParam>;
  using MIDISettings = Containers::TIVector<IMIDICCSetting>;
  using AutomationSettings = Containers::TIVector<IAutomationSetting>;

  // The tab view's size; every page's size and place in it, as made (the
  // tab view then fits the page it shows to its own content area).
  static constexpr int kTabViewWidth = 680;
  static constexpr int kTabViewHeight = 540;
  static constexpr int kPageWidth = 665;
  static constexpr int kPageHeight = 510;
  static constexpr int kPageX = 5;
  static constexpr int kPageY = 24;

  // Nothing is owned; everything must outlive the dialog. The input
  // parameters go to the "MIDI Input" page, the output parameters to the
  // "MIDI Output" and "Automation Output" pages, the last message to both
  // MIDI pages' Learn. The four flags may be null (the global settings'
  // dialog): that page then has no use-global switch. Nothing native is
  // made here; Escape closes the window.
  CPluginSettingsDialog(IConstMIDICCMessage& lastMessage, DataModel::CCaptureText& skinPath, InputParams& inputParams,
                        MIDISettings& inputSettings, Params& outputParams, MIDISettings& outputSettings,
                        AutomationSettings& automationSettings, DataModel::IBool* useGlobalSkin,
                        DataModel::IBool* useGlobalInput, DataModel::IBool* useGlobalOutput,
                        DataModel::IBool* useGlobalAutomation);
  ~CPluginSettingsDialog() override;
  CPluginSettingsDialog(const CPluginSettingsDialog&) = delete;
  CPluginSettingsDialog& operator=(const CPluginSettingsDialog&) = delete;

  // A titled, closable window; the parent (may be null) holds it.
  bool CreateInParentWindow(GUI::NativeWindowHandle parent) override;
  GUI::IWidgetEventsTarget& GetWidgetEventsTarget() override { return *this; }

  // Runs the application's modal loop until the window closes; true when
  // it closed through "Ok". False at once without a native window.
  bool RunModal();

  // The native window opens: builds the content (under the working
  // cursor, the previous one shown again after). False, with nothing
  // built, when the window has no content widget.
  bool OnOpen(const GUI::IWindowCreateEvent& event) override;
  // The native window goes: the tabs let the pages' views go, which tears
  // the pages' contents down.
  void OnDestroy(const GUI::IEvent& event) override;

  void OnOk();
  void OnCancel();

private:
  // Lays the tab view and the buttons out in the content widget.
  void BuildContent(GUI::IWidget& content);
  // Creates the page inside the tab view and adds its tab.
  void AddPage(CSettingsPane& page, const char* title);

  // Null until the content is built; added to the buttons once.
  std::unique_ptr<Core::TCommand<CPluginSettingsDialog>> m_okCommand;
  std::unique_ptr<Core::TCommand<CPluginSettingsDialog>> m_cancelCommand;
  // The input parameters as the MIDI input page reads them.
  Containers::TVectorAdapter<Param, InputParam> m_inputParams;
  GUI::Widgets::CTabWidget m_tabView;
  std::unique_ptr<CSkinSettingsPane> m_skinPage;
  std::unique_ptr<CMIDICCSettingsPane> m_inputPage;
  std::unique_ptr<CMIDICCSettingsPane> m_outputPage;
  std::unique_ptr<CAutomationSettingsPane> m_automationPage;
  GUI::Widgets::CButton m_okButton;
  GUI::Widgets::CButton m_cancelButton;
  bool m_confirmed = false;
  // The counts read when the content is built.
  MIDISettings& m_inputSettings;
  MIDISettings& m_outputSettings;
};

} // namespace Tessel::Audio::Plugin
