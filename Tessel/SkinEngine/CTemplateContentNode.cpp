/*
 * Creates the marker's replay instance without stepping it, so the parameters go unused and the
 * result is never null.
 */
#include "Tessel/SkinEngine/CTemplateContentNode.h"

#include "Tessel/SkinEngine/CParsedTemplateContentNodeInstance.h"

namespace Tessel::SkinEngine {

CParsedTemplateNodeInstance* CTemplateContentNode::CreateInstance(const Containers::IConstNamedAttributes&,
                                                                  IParserElementHandler* receiver)
{
  return new CParsedTemplateContentNodeInstance(receiver, this);
}

} // namespace Tessel::SkinEngine
