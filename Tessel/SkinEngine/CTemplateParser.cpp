/*
 * Turns a flat sequence of start and end elements into trees stored by name. StartTemplate puts a
 * root into the map and opens it, OnElement appends each element to the innermost open node and
 * opens it in turn, OnEndElement closes it, and EndTemplate closes the root. The map owns the
 * trees, while the open-node stack holds bare pointers into them.
 */
#include "Tessel/SkinEngine/CTemplateParser.h"

#include "foundation/CoreUtilities/CMemMessageLog.h"
#include "Tessel/SkinEngine/CTemplateContentNode.h"
#include "Tessel/SkinEngine/TNamedItemsSerializer.h"

namespace Tessel::SkinEngine {

namespace {

bool Matches(const Core::CCharString& name, const char* element)
{
  return name.GetLength() > 0 && name == element;
}

} // namespace

CTemplateParser::CTemplatesMap::CTemplatesMap() = default;

CTemplateParser::CTemplatesMap::~CTemplatesMap() = default;

IParsedTemplate* CTemplateParser::CTemplatesMap::Find(const char* name) const
{
  const std::unique_ptr<CTemplateRootNode>* found = m_templates.Find(name);
  return found != nullptr ? found->get() : nullptr;
}

IParsedTemplate* CTemplateParser::CTemplatesMap::Remove(const char* name)
{
  std::unique_ptr<CTemplateRootNode>* found = m_templates.Find(name);
  if (found == nullptr)
    return nullptr;
  // Released before the entry is erased, so that Erase destroys an empty pointer and not the
  // template being handed over.
  CTemplateRootNode* root = found->release();
  m_templates.Erase(name);
  return root;
}

bool CTemplateParser::CTemplatesMap::Contains(const char* name) const { return m_templates.Find(name) != nullptr; }

bool CTemplateParser::CTemplatesMap::Add(const char* name, CTemplateRootNode* root)
{
  // Owned from the first line, so the root is deleted on a null name too, where TryEmplace is not
  // reached.
  std::unique_ptr<CTemplateRootNode> owned(root);
  return name != nullptr && m_templates.TryEmplace(name, std::move(owned)).second;
}

void CTemplateParser::CTemplatesMap::Clear() { m_templates.Clear(); }

bool CTemplateParser::CTemplatesMap::Serialize(Serialization::IWriteDataStream& stream) const
{
  return TNamedItemsSerializer<CTemplateRootNode>::Serialize(stream, m_templates);
}

bool CTemplateParser::CTemplatesMap::DeSerialize(const Serialization::IReadDataStream& stream)
{
  return TNamedItemsSerializer<CTemplateRootNode>::DeSerialize(
    stream, [this](const char* name, std::unique_ptr<CTemplateRootNode> root) {
      // A name already present keeps its template.
      Add(name, root.release());
    });
}

CTemplateParser::CTemplateParser(const char* templateElementName, const char* contentMarkerName,
                                 CoreUtilities::CMemMessageLog* log)
  : m_log(log), m_templateElementName(templateElementName), m_contentMarkerName(contentMarkerName)
{
}

CTemplateParser::~CTemplateParser() { Clear(); }

bool CTemplateParser::StartTemplate(Containers::INamedAttributes& attributes)
{
  const char* id = attributes.GetValue("id");
  // Neither failure below opens a node, so with an empty stack OnElement records nothing of the
  // body that follows.
  if (id == nullptr)
  {
    if (m_log == nullptr)
      return true;
    m_log->Log(CoreUtilities::CMemMessageLog::kError, "id attribute missing in template definition.", 0);
    return false;
  }
  if (m_templates.Contains(id))
  {
    if (m_log == nullptr)
      return true;
    m_log->LogComposed(CoreUtilities::CMemMessageLog::kError, [id] {
      Core::CCharString message("'");
      message.Append(id);
      message.Append("': template already defined.");
      return message;
    });
    return false;
  }
  CreateTemplate(id, attributes);
  return true;
}

bool CTemplateParser::EndTemplate()
{
  if (!m_openNodes.empty())
    m_openNodes.pop_back();
  m_markerUsed = false;
  return true;
}

void CTemplateParser::OnElement(const char* name, Containers::INamedAttributes& attributes)
{
  // Counted before the early return, because OnEndElement counts down whether or not anything is
  // open. It also precedes the marker test: a definition inside the body raises the depth to 1,
  // and a marker within it is recorded as a plain element until the definition's end brings the
  // depth back to 0.
  if (Matches(m_templateElementName, name))
    ++m_nestingDepth;
  if (m_openNodes.empty())
    return;
  CTemplateNode* parent = m_openNodes.back();
  CTemplateNode* node = nullptr;
  if (Matches(m_contentMarkerName, name) && m_nestingDepth == 0)
  {
    // With a log, a repeated marker is reported and node stays null, so it is recorded below as a
    // plain element.
    if (m_markerUsed && m_log != nullptr)
    {
      m_log->LogComposed(CoreUtilities::CMemMessageLog::kWarning, [name] {
        Core::CCharString message(name);
        message.Append(": cannot be used multiple times within a TEMPLATE");
        return message;
      });
    }
    else
    {
      node = new CTemplateContentNode(name, attributes);
      m_markerUsed = true;
    }
  }
  if (node == nullptr)
    node = new CTemplateNode(name, attributes);
  parent->AddChild(node);
  // Markers are opened as well, since OnEndElement pops one node for each end element without
  // looking at its kind.
  m_openNodes.push_back(node);
}

void CTemplateParser::OnEndElement(const char* name)
{
  if (!m_openNodes.empty())
    m_openNodes.pop_back();
  if (Matches(m_templateElementName, name))
    --m_nestingDepth;
}

void CTemplateParser::CreateTemplate(const char* name, Containers::INamedAttributes& attributes)
{
  auto root = std::make_unique<CTemplateRootNode>(name, attributes);
  root->GetAttributes().Remove("id");
  // The pointer is kept before release because Add takes the root over, and deletes it when the
  // name is taken; it is used only if Add succeeds.
  CTemplateRootNode* opened = root.get();
  if (m_templates.Add(name, root.release()))
    m_openNodes.push_back(opened);
}

void CTemplateParser::Clear()
{
  // The recording is closed first, so that no open-node pointer outlives its tree.
  CloseRecording();
  m_templates.Clear();
}

void CTemplateParser::CloseRecording()
{
  m_openNodes.clear();
  // An input that ends inside a nested definition leaves the depth above 0, and without this reset
  // the next recording would not recognise its marker.
  m_nestingDepth = 0;
  m_markerUsed = false;
}

} // namespace Tessel::SkinEngine
