/*
 * Builds, replays and stores a tree of recorded elements. Each node owns its children, so deleting
 * a root deletes the tree. Replay hands the node to an instance that is stepped once straight
 * away. Reading recurses from DeSerializeAt through the stream's ReadObject and a CChildReader
 * back into DeSerializeAt, one level deeper each time.
 */
#include "Tessel/SkinEngine/CTemplateNode.h"

#include <cstdio>

#include "foundation/Serialization/CIndexedKey.h"
#include "foundation/Serialization/CNamedAttributesDeSerializer.h"
#include "foundation/Serialization/CNamedAttributesSerializer.h"
#include "foundation/Serialization/CStoredCount.h"
#include "foundation/Serialization/IReadDataStream.h"
#include "foundation/Serialization/IWriteDataStream.h"
#include "Tessel/SkinEngine/CParsedTemplateNodeInstance.h"

namespace Tessel::SkinEngine {

// Reads one child with the depth it stands at: the recursion goes through
// the data object's ReadObject, which knows nothing of depths.
class CTemplateNode::CChildReader : public virtual Serialization::IDeSerialize
{
public:
  CChildReader(CTemplateNode& node, int depth) : m_node(node), m_depth(depth) {}
  bool DeSerialize(const Serialization::IReadDataStream& stream) override
  {
    return m_node.DeSerializeAt(stream, m_depth);
  }

private:
  CTemplateNode& m_node;
  int m_depth;
};

CTemplateNode::CTemplateNode(const char* name, const Containers::IConstNamedAttributes& attributes)
  : m_name(name), m_attributes(attributes)
{
}

CTemplateNode::~CTemplateNode() = default;

CParsedTemplateNodeInstance* CTemplateNode::CreateInstance(const Containers::IConstNamedAttributes& parameters,
                                                           IParserElementHandler* receiver)
{
  auto instance = std::make_unique<CParsedTemplateNodeInstance>(receiver, this);
  // A true Step means the whole element has been replayed: the unique_ptr then deletes the
  // instance and the caller gets null. Otherwise release passes ownership to the caller.
  return instance->Step(parameters) ? nullptr : instance.release();
}

void CTemplateNode::AddChild(CTemplateNode* child) { m_children.emplace_back(child); }

bool CTemplateNode::Serialize(Serialization::IWriteDataStream& stream) const
{
  bool written = stream.WriteString("name", m_name);
  // The write stands left of && so that it runs even when an earlier one failed.
  written = stream.WriteObject("attributes", Serialization::CNamedAttributesSerializer(&m_attributes)) && written;
  const int count = GetChildrenCount();
  written = stream.WriteInt("childrenCount", count) && written;
  Core::CCharString key;
  for (int i = 0; i < count; ++i)
  {
    Serialization::CIndexedKey::MakeItemKey("child", i, key);
    stream.WriteObject(key, *m_children[static_cast<std::size_t>(i)]);
  }
  return written;
}

bool CTemplateNode::DeSerialize(const Serialization::IReadDataStream& stream) { return DeSerializeAt(stream, 0); }

bool CTemplateNode::DeSerializeAt(const Serialization::IReadDataStream& stream, int depth)
{
  // The node first read has depth 0, so one at depth 256 is still read and one at 257 is refused
  // before its own children are touched.
  if (depth > kMaxDepth)
  {
    std::fprintf(stderr, "Template: a stored element tree is deeper than %d levels; it is not read\n", kMaxDepth);
    return false;
  }
  char* name = nullptr;
  if (!stream.ReadString("name", name))
    return false;
  m_name.Attach(name);
  Serialization::CNamedAttributesDeSerializer attributes(&m_attributes);
  if (!stream.ReadObject("attributes", attributes))
    return false;
  int count = 0;
  if (Serialization::CStoredCount::Read(stream, "childrenCount", count) != Serialization::CStoredCount::kValid)
    return false;

  // Reached only once name, attributes and count have been read, so a failure above leaves the old
  // children in place.
  m_children.clear();
  bool read = true;
  Core::CCharString key;
  for (int i = 0; i < count; ++i)
  {
    auto child = std::make_unique<CTemplateNode>();
    CChildReader reader(*child, depth + 1);
    Serialization::CIndexedKey::MakeItemKey("child", i, key);
    // A child that fails is skipped and the later ones move up: if child 1 of three fails,
    // children 0 and 2 end at indexes 0 and 1 and the result is false.
    if (stream.ReadObject(key, reader))
      m_children.push_back(std::move(child));
    else
      read = false;
  }
  return read;
}

} // namespace Tessel::SkinEngine
