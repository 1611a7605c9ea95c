/*
 * Runs a whole template on its own parameter set: the constructor starts from the root's
 * attributes and copies the given values in, Resume replays up to the next pause, and Continue
 * does so inside the root's replay count.
 */
#include "Tessel/SkinEngine/CParsedTemplateRootNodeInstance.h"

#include "Tessel/SkinEngine/CTemplateRootNode.h"

namespace Tessel::SkinEngine {

CParsedTemplateRootNodeInstance::CParsedTemplateRootNodeInstance(IParserElementHandler* receiver,
                                                                 CTemplateRootNode* root,
                                                                 const Containers::IConstNamedAttributes& parameters)
  : CParsedTemplateNodeInstance(receiver, root), m_root(root), m_parameters(root->GetAttributes())
{
  m_parameters.CopyValues(parameters);
}

CParsedTemplateRootNodeInstance::~CParsedTemplateRootNodeInstance() = default;

// Goes past Step, so no start or end is replayed for the root itself.
bool CParsedTemplateRootNodeInstance::Resume() { return ReplayChildren(m_parameters); }

bool CParsedTemplateRootNodeInstance::Continue()
{
  m_root->EnterReplay();
  const bool finished = Resume();
  m_root->LeaveReplay();
  return finished;
}

} // namespace Tessel::SkinEngine
