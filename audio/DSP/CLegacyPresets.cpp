/*
 * Deep-copies an array of presets into a list it owns, counting those of kind 0 on the way.
 */
#include "audio/DSP/CLegacyPresets.h"

namespace Tessel::Audio::DSP {

CLegacyPresets::CLegacyPresets(int count, const CLegacyPreset* presets)
{
  if (presets == nullptr || count <= 0)
    return;
  m_presets = new CLegacyPreset*[count];
  // Starts from all and drops one per other kind: kinds 0, 1, 0 give 2.
  m_count = m_valueCount = count;
  for (int i = 0; i < count; ++i)
  {
    m_presets[i] = new CLegacyPreset(presets[i]);
    if (m_presets[i]->GetKind() != 0)
      --m_valueCount;
  }
}

CLegacyPresets::~CLegacyPresets()
{
  for (int i = 0; i < m_count; ++i)
    delete m_presets[i];
  delete[] m_presets;
}

} // namespace Tessel::Audio::DSP
