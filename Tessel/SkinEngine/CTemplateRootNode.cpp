#include "Tessel/SkinEngine/CTemplateRootNode.h"

#include <memory>

#include "Tessel/SkinEngine/CParsedTemplateRootNodeInstance.h"

namespace Tessel::SkinEngine {

IParsedTemplateInstance* CTemplateRootNode::Instantiate(const Containers::IConstNamedAttributes& parameters,
                                                        IParserElementHandler& receiver)
{
  auto instance = std::make_unique<CParsedTemplateRootNodeInstance>(&receiver, this, parameters);
  EnterReplay();
  const bool finished = instance->Resume();
  LeaveReplay();
  return finished ? nullptr : instance.release();
}

} // namespace Tessel::SkinEngine
