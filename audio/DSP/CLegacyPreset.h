#pragma once

#include "audio/DSP/CParamsValues.h"
#include "audio/DSP/ILegacyPreset.h"

namespace Tessel::Audio::DSP {

// A built-in preset holding its own copies of its texts (a null text stays
// null) and values.
class CLegacyPreset : public ILegacyPreset
{
public:
  CLegacyPreset(int kind, const Containers::TIConstValueVector<float>& values, const char* name,
                const char* description);
  CLegacyPreset(const CLegacyPreset& other);
  CLegacyPreset& operator=(const CLegacyPreset&) = delete;
  ~CLegacyPreset() override;

  int GetKind() const override { return m_kind; }
  const char* GetName() const override { return m_name; }
  const char* GetDescription() const override { return m_description; }
  const Containers::TIConstValueVector<float>& GetValues() const override { return m_values; }

private:
  int m_kind;
  char* m_name;
  char* m_description;
  CParamsValues m_values;
};

} // namespace Tessel::Audio::DSP
