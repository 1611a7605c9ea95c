#pragma once

#include "audio/Plugin/IMIDICCSetting.h"
#include "foundation/Containers/TIConstVector.h"
#include "foundation/Containers/TIVector.h"

namespace Tessel::Audio::Plugin {

// Copies the first min(source count, target count) settings, in index order,
// through the target's setters in the order channel, enabled, number, curve,
// max, min: each target fires its own events on a real change.
void CopyMIDICCSettings(const Containers::TIConstVector<IMIDICCSetting>& source,
                        Containers::TIVector<IMIDICCSetting>& target);

} // namespace Tessel::Audio::Plugin
