#pragma once

namespace Tessel::Audio::Plugin {
class IPluginGUIConnections;
} // namespace Tessel::Audio::Plugin

namespace Tessel::Core {
class ICommand;
} // namespace Tessel::Core

namespace Tessel::SkinEngine {

class ISkinModel;
class ISkinModelExposure;

// Makes the plug-in's objects visible in a model under fixed names, each
// behind a timer proxy that polls its source on the model's timer provider,
// so that changes made on the host's and the audio thread are signalled on
// the model's thread, at the next tick:
//   "dsp.input%d"          the input parameters (read-write)
//   "dsp.output%d"         the output parameters
//   "dsp.output_curve%d"   the output curves
//   each name + ".paused"  a switch that pauses (1) and resumes (0) its proxy
//   "midi.last_message"    the refresh time of the last control change, with
//                          ".channel" and ".cc"
//   "midi.input%d" and "midi.output%d" + ".channel", ".cc", ".min", ".max",
//                          ".enabled": the MIDI settings of each parameter
// Only the names the exposure refers to are built, with the add flags it
// gives (7 for every name without an exposure); a proxy whose pause switch
// alone is referred to is kept by the model under no name. The model owns
// everything, handed over after what it refers to, so that its newest-first
// destruction never leaves a listener on a deleted object.
//
// The commands (each may be null, none owned; they must outlive the model)
// listen to the published proxies: the change command to the inputs and the
// MIDI settings, the flagged one to the same except inputs of type 3, the
// MIDI commands to the settings of their direction.
//
// Nothing is published without an input list; the MIDI part needs a MIDI
// controller. MIDI settings are published only for indexes that have a
// parameter of the same direction.
//
// Threads: the model's thread. Nothing is added to the audio thread's work.
void PublishPluginModelToSkin(const Audio::Plugin::IPluginGUIConnections* connections, ISkinModel* model,
                              ISkinModelExposure* exposure, Core::ICommand* changeCommand,
                              Core::ICommand* flaggedChangeCommand, Core::ICommand* midiInputCommand,
                              Core::ICommand* midiOutputCommand);

} // namespace Tessel::SkinEngine
