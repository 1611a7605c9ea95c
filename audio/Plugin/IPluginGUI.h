#pragma once

#include "foundation/Serialization/IDeSerialize.h"
#include "foundation/Serialization/ISerialize.h"

namespace Tessel::Audio::Plugin {

class IPluginGUIConnections;

// The plug-in editor object that a plug-in instance owns. Its stored state
// is its own; reading an empty data object puts it back to its defaults.
class IPluginGUI : public virtual Serialization::ISerialize, public virtual Serialization::IDeSerialize
{
public:
  // Takes the instance's connection block (not owned; it stays valid until
  // the next call), creating the undo and redo actions when the block has a
  // history; null drops the block.
  virtual void SetConnections(IPluginGUIConnections* connections) = 0;
  ~IPluginGUI() override = default;
};

} // namespace Tessel::Audio::Plugin
