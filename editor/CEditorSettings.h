#pragma once

#include <memory>

namespace Tessel::Core {
class CEventProvider;
} // namespace Tessel::Core

namespace Tessel::SkinEngine {
class CGUISkinWindow;
} // namespace Tessel::SkinEngine

namespace Tessel::Audio::Plugin {

class CEditorSkinChoice;
class CGUIConnections;
class CHeardMIDICCMessage;
class IConstMIDICCMessage;
class IMIDIController;

// The editor's settings: the two settings dialogs, run modally over the skin
// window on working copies (only a confirmed dialog changes anything), and
// the reset of the preset's MIDI settings to the global ones. The editor
// owns it and the objects it refers to.
//
// Threads: the GUI thread.
class CEditorSettings
{
public:
  // stateChanged is the editor's event, told after the preset form applied.
  CEditorSettings(const CGUIConnections& connections, SkinEngine::CGUISkinWindow& skinWindow,
                  CEditorSkinChoice& skinChoice, Core::CEventProvider& stateChanged);
  ~CEditorSettings();
  CEditorSettings(const CEditorSettings&) = delete;
  CEditorSettings& operator=(const CEditorSettings&) = delete;

  // Learn in the dialogs takes the control changes that arrive from now on
  // (the editor's views open), none that came before; nothing without the
  // MIDI controller. Stop before the connections change or the editor
  // closes: Learn then takes the instance's last message as it stands.
  void StartHearingMIDI();
  void StopHearingMIDI();

  // The preset form edits the current preset (one history step, the
  // state-changed event); nothing without the MIDI controller.
  void EditPreset();
  // The global form edits and saves the default settings, and reloads the
  // skin only while the editor shows the global one; nothing without the
  // default settings.
  void EditGlobal();
  // The preset's MIDI settings back to the global ones, both directions
  // following the global settings again, as one history step. Nothing
  // without the default settings, the MIDI controller or either flag.
  void ResetPresetMIDI();

private:
  struct SPresetCopies;
  // The confirmed preset form's settings into the instance.
  void ApplyPresetCopies(const SPresetCopies& copies);
  // The confirmed preset form's skin: the global one, or the file it names
  // (relative to the data folder); reloaded when it changed.
  void ApplyPresetSkin(bool useGlobal, const char* text);
  void RecordHistoryStep();
  // The last message as the dialogs' Learn takes it.
  IConstMIDICCMessage& LastMessage(IMIDIController& controller);

  const CGUIConnections& m_connections;
  SkinEngine::CGUISkinWindow& m_skinWindow;
  CEditorSkinChoice& m_skinChoice;
  Core::CEventProvider& m_stateChanged;
  // Between StartHearingMIDI and StopHearingMIDI.
  std::unique_ptr<CHeardMIDICCMessage> m_heardMessage;
};

} // namespace Tessel::Audio::Plugin
