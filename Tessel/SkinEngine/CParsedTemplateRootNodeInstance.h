#pragma once

#include "foundation/Containers/CNamedAttributes.h"
#include "Tessel/SkinEngine/CParsedTemplateNodeInstance.h"
#include "Tessel/SkinEngine/IParsedTemplateInstance.h"

namespace Tessel::SkinEngine {

class CTemplateRootNode;

// The replay of a whole template with its own parameter set: the defaults
// overridden by the parameters given at the use.
class CParsedTemplateRootNodeInstance : private CParsedTemplateNodeInstance, public virtual IParsedTemplateInstance
{
public:
  // Neither the root nor the receiver is owned; the root must outlive the
  // instance.
  CParsedTemplateRootNodeInstance(IParserElementHandler* receiver, CTemplateRootNode* root,
                                  const Containers::IConstNamedAttributes& parameters);
  ~CParsedTemplateRootNodeInstance() override;

  // Counted in the template's instantiation depth while it runs, so that a
  // template using itself after its marker meets the same limit as one
  // using itself before it.
  bool Continue() override;

  // Replays up to the marker or the end, without counting: for Instantiate,
  // which counts itself.
  bool Resume();

private:
  CTemplateRootNode* m_root;
  Containers::CNamedAttributes m_parameters;
};

} // namespace Tessel::SkinEngine
