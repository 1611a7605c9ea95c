/*
 * Replays a recorded template node to a receiver as a start element, its children and an end
 * element, spread over repeated Step calls. The first call sends the start; each call then
 * advances the current child and stops while a child remains unfinished. Step returns true once
 * the node is done, and the position and current child kept between calls let the next one resume.
 */
#include "Tessel/SkinEngine/CParsedTemplateNodeInstance.h"

#include <cstring>
#include <memory>

#include "foundation/Containers/CNamedAttributes.h"
#include "foundation/Containers/ReplaceVariables.h"
#include "Tessel/SkinEngine/CTemplateNode.h"
#include "Tessel/SkinEngine/IParserElementHandler.h"

namespace Tessel::SkinEngine {

CParsedTemplateNodeInstance::CParsedTemplateNodeInstance(IParserElementHandler* receiver, CTemplateNode* node)
  : m_receiver(receiver), m_node(node)
{
}

CParsedTemplateNodeInstance::~CParsedTemplateNodeInstance() = default;

bool CParsedTemplateNodeInstance::ReplayChildren(const Containers::IConstNamedAttributes& parameters)
{
  if (m_child != nullptr && m_child->Step(parameters))
    m_child.reset();
  // A null instance is passed over at once; a fresh one waits for the next call to be stepped. A
  // node without children therefore starts and ends within one Step.
  while (m_child == nullptr && m_position < m_node->GetChildrenCount())
    m_child.reset(m_node->GetChild(m_position++)->CreateInstance(parameters, m_receiver));
  return m_child == nullptr;
}

bool CParsedTemplateNodeInstance::ReplayAttributes(const Containers::IConstNamedAttributes& parameters,
                                                   Containers::CNamedAttributes& attributes) const
{
  const Containers::CNamedAttributes& recorded = m_node->GetAttributes();
  const std::unique_ptr<Containers::TIConstValueIterator<const char*>> names(recorded.GetNameIterator());
  const std::unique_ptr<Containers::TIConstValueIterator<const char*>> values(recorded.GetValueIterator());
  // Lives outside the loop because value may point into it until SetValue has run.
  Core::CCharString substituted;
  bool tooLong = false;
  // Both iterators advance together, pairing each name with its value.
  for (names->GoToFirst(), values->GoToFirst(); !names->IsAtEnd(); names->GoToNext(), values->GoToNext())
  {
    const char* value = values->GetValue();
    if (std::strchr(value, '$') != nullptr)
    {
      substituted = value;
      // A value that would grow past the bound stays as recorded.
      Containers::ReplaceVariables(parameters, substituted, '$', CTemplateNode::kMaxValueLength, tooLong);
      value = substituted;
    }
    if (!m_receiver->TakeAttribute(names->GetValue(), value))
      return false;
    attributes.SetValue(names->GetValue(), value);
  }
  return true;
}

bool CParsedTemplateNodeInstance::Step(const Containers::IConstNamedAttributes& parameters)
{
  if (!m_started)
  {
    m_started = true;
    Containers::CNamedAttributes attributes;
    // The receiver took no more: the element is left out whole.
    if (!ReplayAttributes(parameters, attributes))
      return true;
    // A failing element is the receiver's to report; the replay goes on.
    m_receiver->DispatchStartElement(m_node->GetName(), attributes);
  }
  // A refused element has already returned true above, so neither its children nor its end are
  // sent.
  if (!ReplayChildren(parameters))
    return false;
  m_receiver->DispatchEndElement(m_node->GetName());
  return true;
}

} // namespace Tessel::SkinEngine
