#pragma once

#include "foundation/Core/ICommand.h"
#include "gui/GUI/IChildCreate.h"

namespace Tessel::SkinEngine {

// Where a skin build queues the creation of native widgets, tool tips and
// windows, to run once the model is linked.
//
// Threads: the GUI thread.
class ISkinWidgetOpenList
{
public:
  // Appends the pair; the list owns the command.
  virtual void QueueOpen(GUI::IChildCreate* object, Core::ICommand* command) = 0;
  // Deletes the command of the first entry for object without running it and
  // drops the entry; nothing when object is not queued.
  virtual void RemoveOpen(GUI::IChildCreate* object) = 0;
  virtual ~ISkinWidgetOpenList() = default;
};

} // namespace Tessel::SkinEngine
