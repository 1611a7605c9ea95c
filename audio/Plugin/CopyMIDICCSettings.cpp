/*
 * Copies settings between two lists value by value through their interfaces, never adding or
 * removing an entry.
 */
#include "audio/Plugin/CopyMIDICCSettings.h"

#include <algorithm>

namespace Tessel::Audio::Plugin {

void CopyMIDICCSettings(const Containers::TIConstVector<IMIDICCSetting>& source,
                        Containers::TIVector<IMIDICCSetting>& target)
{
  // With 3 source and 5 target settings count is 3, so targets 3 and 4 keep their values.
  const int count = std::min(source.GetCount(), target.GetCount());
  for (int i = 0; i < count; ++i)
  {
    const IMIDICCSetting& from = source.GetAt(i);
    IMIDICCSetting& to = target.GetAt(i);
    to.SetChannel(from.GetChannel());
    to.SetEnabled(from.IsEnabled());
    to.SetNumber(from.GetNumber());
    to.SetCurve(from.GetCurve());
    to.SetMax(from.GetMax());
    to.SetMin(from.GetMin());
  }
}

} // namespace Tessel::Audio::Plugin
