/*
 * Starts a template by feeding the receiver the root's own attributes, then the caller's
 * parameters, and replaying the recorded content through a new instance. The defaults go first so
 * that a parameter of the same name reaches the receiver after them.
 */
#include "Tessel/SkinEngine/CTemplateRootNode.h"

#include <memory>

#include "Tessel/SkinEngine/CParsedTemplateRootNodeInstance.h"
#include "Tessel/SkinEngine/IParserElementHandler.h"

namespace Tessel::SkinEngine {

namespace {

// Whether the receiver takes every attribute of the set.
bool TakeAll(IParserElementHandler& receiver, const Containers::IConstNamedAttributes& attributes)
{
  const std::unique_ptr<Containers::TIConstValueIterator<const char*>> names(attributes.GetNameIterator());
  const std::unique_ptr<Containers::TIConstValueIterator<const char*>> values(attributes.GetValueIterator());
  // A set without iterators counts as empty, which is no refusal.
  if (names == nullptr || values == nullptr)
    return true;
  for (names->GoToFirst(), values->GoToFirst(); !names->IsAtEnd() && !values->IsAtEnd();
       names->GoToNext(), values->GoToNext())
    if (!receiver.TakeAttribute(names->GetValue(), values->GetValue()))
      return false;
  return true;
}

} // namespace

IParsedTemplateInstance* CTemplateRootNode::Instantiate(const Containers::IConstNamedAttributes& parameters,
                                                        IParserElementHandler& receiver)
{
  // The instance copies the defaults and the parameters.
  if (!TakeAll(receiver, GetAttributes()) || !TakeAll(receiver, parameters))
    return nullptr;
  auto instance = std::make_unique<CParsedTemplateRootNodeInstance>(&receiver, this, parameters);
  EnterReplay();
  const bool finished = instance->Resume();
  LeaveReplay();
  // Null has two meanings, a refused attribute or a replay that finished at once. An unfinished
  // instance passes to the caller, which then owns it.
  return finished ? nullptr : instance.release();
}

} // namespace Tessel::SkinEngine
