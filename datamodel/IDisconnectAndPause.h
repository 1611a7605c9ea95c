#pragma once

#include "foundation/Core/IDisconnect.h"

namespace Tessel::DataModel {

// An object that follows others (a link, a connection, an animation) and can
// be told to let go of them, or to stop acting on their changes for a while:
// the model pauses its links while it applies a stored state and resumes
// them afterwards.
class IDisconnectAndPause : public virtual Core::IDisconnect
{
public:
  // While paused the object ignores what it follows; resuming brings it back
  // in line with it.
  virtual void SetPaused(bool paused) = 0;
};

} // namespace Tessel::DataModel
