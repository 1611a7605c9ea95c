#pragma once

#include "Tessel/SkinEngine/CParsedTemplateNodeInstance.h"

namespace Tessel::SkinEngine {

// The replay of the inner-content marker: created paused, it emits nothing
// and finishes at its first step.
class CParsedTemplateContentNodeInstance : public CParsedTemplateNodeInstance
{
public:
  using CParsedTemplateNodeInstance::CParsedTemplateNodeInstance;

  bool Step(const Containers::IConstNamedAttributes& parameters) override;
};

} // namespace Tessel::SkinEngine
