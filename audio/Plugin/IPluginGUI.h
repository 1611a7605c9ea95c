#pragma once

#include "foundation/Core/C2DSize.h"
#include "foundation/Core/IEventProvider.h"
#include "foundation/Serialization/IDeSerialize.h"
#include "foundation/Serialization/ISerialize.h"

namespace Tessel::GUI {
struct SNativeView;
} // namespace Tessel::GUI

namespace Tessel::Audio::Plugin {

class IPluginGUIConnections;

// The plug-in editor object that a plug-in instance owns. Its stored state
// is its own; reading an empty data object puts it back to its defaults.
//
// The host adaptor shows it in a native view of the host's window (Open),
// takes it out again (Close), and follows its size and opacity, whose
// events fire on the thread of the host's view calls.
class IPluginGUI : public virtual Serialization::ISerialize, public virtual Serialization::IDeSerialize
{
public:
  // Takes the instance's connection block (not owned; it stays valid until
  // the next call), creating the undo and redo actions when the block has a
  // history; null drops the block, and the editor leaves any view it is in.
  virtual void SetConnections(IPluginGUIConnections* connections) = 0;
  // Places the editor in the native view (the toolkit's view handle); false,
  // and nothing changed, for a null view.
  virtual bool Open(GUI::SNativeView* parent) = 0;
  // Takes the editor out of its view.
  virtual void Close() = 0;
  // Shows or hides the editor; nothing when unchanged.
  virtual void SetVisible(bool visible) = 0;
  // The editor's current size in pixels.
  virtual Core::C2DSize GetSize() = 0;
  virtual Core::IEventProvider& GetSizeChangedEvent() = 0;
  // The opacity of the editor's window, 0 to 1.
  virtual float GetOpacity() = 0;
  virtual Core::IEventProvider& GetOpacityChangedEvent() = 0;
  ~IPluginGUI() override = default;
};

} // namespace Tessel::Audio::Plugin
