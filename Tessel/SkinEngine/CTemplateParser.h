#pragma once

#include <memory>
#include <vector>

#include "foundation/Containers/INamedAttributes.h"
#include "foundation/Containers/TTextKeyMap.h"
#include "foundation/Core/CCharString.h"
#include "Tessel/SkinEngine/CTemplateRootNode.h"
#include "Tessel/SkinEngine/IParsedTemplatesMap.h"

namespace Tessel::CoreUtilities {
class CMemMessageLog;
} // namespace Tessel::CoreUtilities

namespace Tessel::SkinEngine {

// Records elements into named template trees. The skin parser feeds it the
// elements of a TEMPLATE body ("TEMPLATE", marker "TEMPLATE_INNER_CONTENT");
// REPEAT bodies ("REPEAT", no marker) and recorded content (no names) use
// their own. A definition element met inside a body is recorded like any
// other (it is defined when the outer template is replayed), and so is a
// marker inside it: it belongs to the inner template.
//
// Idle (no open node) or recording (the root at the bottom of the open-node
// stack). Templates live until Clear or until Remove hands one over. Belongs
// to the thread that parses.
class CTemplateParser
{
public:
  // The parser's templates by name, owned by the map.
  class CTemplatesMap : public virtual IParsedTemplatesMap
  {
  public:
    CTemplatesMap();
    ~CTemplatesMap() override;

    IParsedTemplate* Find(const char* name) const override;
    IParsedTemplate* Remove(const char* name) override;
    // A stored map lists the templates in the map's order; reading adds them
    // (a name already present keeps its template) and stops at the first
    // that fails to read.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    bool Contains(const char* name) const;
    // Takes over the root; false (and the root deleted) when the name is
    // taken.
    bool Add(const char* name, CTemplateRootNode* root);
    void Clear();

  private:
    Containers::TTextKeyMap<std::unique_ptr<CTemplateRootNode>> m_templates;
  };

  // The names of the definition element and of the content marker; a null or
  // empty name never matches. Errors go to the log (not owned, may be null).
  CTemplateParser(const char* templateElementName, const char* contentMarkerName, CoreUtilities::CMemMessageLog* log);
  ~CTemplateParser();
  CTemplateParser(const CTemplateParser&) = delete;
  CTemplateParser& operator=(const CTemplateParser&) = delete;

  // Begins recording the template named by "id" (attributes already
  // substituted). Without "id", or with an id already defined, nothing is
  // recorded: with a log the error is logged and the result is false;
  // without one the result is true.
  bool StartTemplate(Containers::INamedAttributes& attributes);
  // Ends the recording; always true.
  bool EndTemplate();
  // Records a start element (attributes as written) inside the recording.
  void OnElement(const char* name, Containers::INamedAttributes& attributes);
  // Records an end element.
  void OnEndElement(const char* name);
  // Creates the root of a template (attributes without "id") and opens it.
  // A name already in the map records nothing.
  void CreateTemplate(const char* name, Containers::INamedAttributes& attributes);

  IParsedTemplatesMap& GetTemplatesMap() { return m_templates; }
  int GetOpenNodesCount() const { return static_cast<int>(m_openNodes.size()); }
  // Definition elements open inside the recording.
  int GetNestingDepth() const { return m_nestingDepth; }
  // Deletes every template and closes the recording.
  void Clear();
  // Closes the recording, keeping the templates: for a file that ended in
  // the middle of a body.
  void CloseRecording();

private:
  CTemplatesMap m_templates;
  CoreUtilities::CMemMessageLog* m_log;
  std::vector<CTemplateNode*> m_openNodes;
  Core::CCharString m_templateElementName;
  Core::CCharString m_contentMarkerName;
  bool m_markerUsed = false;
  int m_nestingDepth = 0;
};

} // namespace Tessel::SkinEngine
