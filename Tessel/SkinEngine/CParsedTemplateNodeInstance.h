#pragma once

#include <memory>

#include "foundation/Containers/IConstNamedAttributes.h"

namespace Tessel::Containers {
class CNamedAttributes;
} // namespace Tessel::Containers

namespace Tessel::SkinEngine {

class CTemplateNode;
class IParserElementHandler;

// The replay of one recorded element, resumable: it walks the node's tree in
// place and holds one instance per open level, the deepest of which is the
// paused inner-content marker.
class CParsedTemplateNodeInstance
{
public:
  // Neither the receiver nor the node is owned.
  CParsedTemplateNodeInstance(IParserElementHandler* receiver, CTemplateNode* node);
  virtual ~CParsedTemplateNodeInstance();
  CParsedTemplateNodeInstance(const CParsedTemplateNodeInstance&) = delete;
  CParsedTemplateNodeInstance& operator=(const CParsedTemplateNodeInstance&) = delete;

  // The first call replays the start (attribute values with the parameters
  // substituted), later calls resume the paused child; then the following
  // children and the end. True when the end has been replayed, false when a
  // marker below paused the replay.
  virtual bool Step(const Containers::IConstNamedAttributes& parameters);

protected:
  // Resumes the current child, then replays the following children until one
  // pauses: false then, true once every child has been replayed.
  bool ReplayChildren(const Containers::IConstNamedAttributes& parameters);

  IParserElementHandler* m_receiver;
  CTemplateNode* m_node;

private:
  // The start's attributes: the recorded ones with the parameters
  // substituted, each taken by the receiver before it is written; false when
  // the receiver took no more.
  bool ReplayAttributes(const Containers::IConstNamedAttributes& parameters,
                        Containers::CNamedAttributes& attributes) const;

  int m_position = 0;
  bool m_started = false;
  std::unique_ptr<CParsedTemplateNodeInstance> m_child;
};

} // namespace Tessel::SkinEngine
