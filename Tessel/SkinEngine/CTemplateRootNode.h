#pragma once

#include "Tessel/SkinEngine/CTemplateNode.h"
#include "Tessel/SkinEngine/IParsedTemplate.h"

namespace Tessel::SkinEngine {

// The root of a recorded template: its name is the template's id, its
// attributes the parameters' defaults, its children the recorded top-level
// elements. The root itself is never replayed, only what it holds.
class CTemplateRootNode : public CTemplateNode, public virtual IParsedTemplate
{
public:
  using CTemplateNode::CTemplateNode;

  IParsedTemplateInstance* Instantiate(const Containers::IConstNamedAttributes& parameters,
                                       IParserElementHandler& receiver) override;
  int GetInstantiationDepth() const override { return m_instantiationDepth; }

  // Brackets every replay of the template (a start or a continuation), so
  // that the depth counts the replays running inside one another.
  void EnterReplay() { ++m_instantiationDepth; }
  void LeaveReplay() { --m_instantiationDepth; }

private:
  int m_instantiationDepth = 0;
};

} // namespace Tessel::SkinEngine
