#pragma once

#include <memory>
#include <vector>

#include "foundation/Containers/CNamedAttributes.h"
#include "foundation/Core/CCharString.h"
#include "foundation/Serialization/ISerializable.h"

namespace Tessel::SkinEngine {

class CParsedTemplateNodeInstance;
class IParserElementHandler;

// One recorded element of a template: its name, its attributes as written
// (before any substitution) and its children in document order, owned.
//
// Stored as "name", "attributes", "childrenCount" and "child" + index. The
// stored form has no node kind: every child reads back as a plain element
// node. A stored tree deeper than kMaxDepth does not read, so that reading,
// replaying and deleting a tree stay within the stack.
class CTemplateNode : public virtual Serialization::ISerializable
{
public:
  // Levels below a node read from a stream.
  static constexpr int kMaxDepth = 256;
  // Characters an attribute value may grow to by substitution: far above
  // any real skin, far below what exhausts memory.
  static constexpr int kMaxValueLength = 1 << 20;

  CTemplateNode() = default;
  CTemplateNode(const char* name, const Containers::IConstNamedAttributes& attributes);
  ~CTemplateNode() override;
  CTemplateNode(const CTemplateNode&) = delete;
  CTemplateNode& operator=(const CTemplateNode&) = delete;

  // The replay of this node into the receiver: an element node replays its
  // start at once and gives the paused instance, or null when the whole
  // element (children and end included) has been replayed.
  virtual CParsedTemplateNodeInstance* CreateInstance(const Containers::IConstNamedAttributes& parameters,
                                                      IParserElementHandler* receiver);

  const char* GetName() const { return m_name; }
  void SetName(const char* name) { m_name = name; }
  const Containers::CNamedAttributes& GetAttributes() const { return m_attributes; }
  Containers::CNamedAttributes& GetAttributes() { return m_attributes; }

  int GetChildrenCount() const { return static_cast<int>(m_children.size()); }
  CTemplateNode* GetChild(int index) const { return m_children[static_cast<std::size_t>(index)].get(); }
  // Takes over the child, appended last.
  void AddChild(CTemplateNode* child);

  // True when "name", "attributes" and "childrenCount" were written.
  bool Serialize(Serialization::IWriteDataStream& stream) const override;
  // Replaces the children. False when "name", "attributes" or a valid
  // "childrenCount" is missing, when a child fails to read (it is left out,
  // the others are kept) or when the tree is too deep.
  bool DeSerialize(const Serialization::IReadDataStream& stream) override;

private:
  class CChildReader;

  bool DeSerializeAt(const Serialization::IReadDataStream& stream, int depth);

  Core::CCharString m_name;
  Containers::CNamedAttributes m_attributes;
  std::vector<std::unique_ptr<CTemplateNode>> m_children;
};

} // namespace Tessel::SkinEngine
