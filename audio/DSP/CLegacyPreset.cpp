/*
 * Builds a preset with its own copies of the name and description, so the caller's strings need
 * not outlive it.
 */
#include "audio/DSP/CLegacyPreset.h"

#include <cstring>

namespace Tessel::Audio::DSP {

namespace {

char* CopyText(const char* text)
{
  if (text == nullptr)
    return nullptr;
  const std::size_t length = std::strlen(text);
  char* copy = new char[length + 1];
  std::memcpy(copy, text, length + 1);
  return copy;
}

} // namespace

CLegacyPreset::CLegacyPreset(int kind, const Containers::TIConstValueVector<float>& values, const char* name,
                             const char* description)
  : m_kind(kind), m_name(CopyText(name)), m_description(CopyText(description)), m_values(values)
{
}

// Goes through the main constructor, so that the copy gets text arrays of its own and no array is
// freed twice.
CLegacyPreset::CLegacyPreset(const CLegacyPreset& other)
  : CLegacyPreset(other.GetKind(), other.GetValues(), other.GetName(), other.GetDescription())
{
}

CLegacyPreset::~CLegacyPreset()
{
  delete[] m_name;
  delete[] m_description;
}

} // namespace Tessel::Audio::DSP
