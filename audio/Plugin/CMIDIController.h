#pragma once

#include "audio/Plugin/CAutomationSetting.h"
#include "audio/Plugin/CMIDICCMessage.h"
#include "audio/Plugin/CMIDICCSetting.h"
#include "audio/Plugin/IMIDIController.h"
#include "foundation/Core/CEventProvider.h"
#include "foundation/CoreUtilities/TDynamicCollection.h"

namespace Tessel::Audio::Plugin {

// The MIDI and automation settings of one plug-in instance and the last
// control change it received. The collections get their sizes at
// construction, filled with default settings, and keep them. No lock: the
// audio thread reads settings field by field while the GUI thread changes
// them (see CMIDICCSetting).
class CMIDIController : public virtual IMIDIController
{
public:
  using CMIDICCSettings = CoreUtilities::TDynamicCollection<CMIDICCSetting, IMIDICCSetting>;
  using CAutomationSettings = CoreUtilities::TDynamicCollection<CAutomationSetting, IAutomationSetting>;

  CMIDIController(int inputCCCount, int outputCCCount, int automationCount);
  CMIDIController(const CMIDIController&) = delete;
  CMIDIController& operator=(const CMIDIController&) = delete;
  ~CMIDIController() override;

  const Containers::TIConstVector<IMIDICCSetting>& GetInputCCSettings() const override { return m_inputCCSettings; }
  Containers::TIVector<IMIDICCSetting>& GetInputCCSettings() override { return m_inputCCSettings; }
  const Containers::TIConstVector<IMIDICCSetting>& GetOutputCCSettings() const override { return m_outputCCSettings; }
  Containers::TIVector<IMIDICCSetting>& GetOutputCCSettings() override { return m_outputCCSettings; }
  const Containers::TIConstVector<IAutomationSetting>& GetAutomationSettings() const override
  {
    return m_automationSettings;
  }
  Containers::TIVector<IAutomationSetting>& GetAutomationSettings() override { return m_automationSettings; }
  IMIDICCMessage& GetLastMIDICCMessage() override { return m_lastMessage; }

  // An event of the controller's own; nothing here notifies it.
  Core::IEventProvider& GetControllerEvent() { return m_controllerEvent; }

private:
  CMIDICCSettings m_inputCCSettings;
  CMIDICCSettings m_outputCCSettings;
  CAutomationSettings m_automationSettings;
  CMIDICCMessage m_lastMessage;
  Core::CEventProvider m_controllerEvent;
};

} // namespace Tessel::Audio::Plugin
