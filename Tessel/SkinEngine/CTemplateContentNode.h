#pragma once

#include "Tessel/SkinEngine/CTemplateNode.h"

namespace Tessel::SkinEngine {

// The recorded inner-content marker: its replay emits nothing and pauses the
// template until the using element's content has been parsed.
class CTemplateContentNode : public CTemplateNode
{
public:
  using CTemplateNode::CTemplateNode;

  // A paused instance, not stepped.
  CParsedTemplateNodeInstance* CreateInstance(const Containers::IConstNamedAttributes& parameters,
                                              IParserElementHandler* receiver) override;
};

} // namespace Tessel::SkinEngine
