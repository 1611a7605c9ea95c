#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Tessel/SkinEngine/CSkinModelFactory.h"
#include "Tessel/SkinEngine/UI/CSkinUIElementFamilies.h"
#include "Tessel/SkinEngine/UI/CSkinWidgetOpenList.h"
#include "Tessel/SkinEngine/UI/ISkinWidgetOpenList.h"
#include "foundation/Core/CRGBColor.h"
#include "graphics/CSharedFont.h"

namespace Tessel::SkinEngine {

class CSkinParser;
class CSkinUICollectionItemFactory;
class ISkinCollectionItemFactory;
class ISkinItemPlace;
class ISkinUI;

// Handles the skin UI language while the parser walks a skin: it keeps the
// nesting context of the element being parsed in stacks, owns the model
// factory that handles the model elements of the same text, queues the
// openings of the native widgets and the bindings to model objects, and
// resolves and runs them all at the end of the build (BuildWidgets).
//
// Nesting: what an open handler pushes, its close handler pops. The parser
// runs a close handler also after a failed open, so every open handler
// pushes its whole context on every path. Popping an empty stack does
// nothing; the top of an empty stack is the saved state's value, which a
// collection item inherits from its parent (GetCurrentState, SetState).
//
// Each element family is a class of its own (images, knobs and sliders,
// buttons and switches, texts and edit boxes, meters and pads, graphs and
// rulers, curve viewers, 3D, layout, collections, and the services they
// share: image loading, text styles, model bindings, widget attributes,
// pre-parse declarations), made and owned by the handler's base
// CSkinUIElementFamilies, whose members forward to them; the family's
// header documents each. The element table
// (CSkinUIElementsHandlerRegistration.cpp) names the member that handles
// each element.
//
// Ownership: the queued open commands and the model factory; the stacks
// borrow their cells, widgets and 3D objects (the skin UI or their parents
// own them) and copy their fonts.
//
// Threads: the GUI thread; nothing is locked.
class CSkinUIElementsHandler : public CSkinUIElementFamilies, public virtual ISkinWidgetOpenList
{
public:
  // The context a piece of skin inherits (CSkinUIElementsHandlerState.h).
  struct CHandlerState;
  // A native widget and a light widget, either or both null.
  using CWidgetPair = std::pair<GUI::IWidget*, GUI::ILightWidget*>;

  // The model factory works on the skin UI's model; with a parent skin UI
  // (a collection item), identifiers are looked up in, and declared to, the
  // parent's model. The log, the parser, the skin UIs and the resources are
  // not owned and must outlive the handler. Registers the handler's
  // elements with the parser.
  CSkinUIElementsHandler(CoreUtilities::CMemMessageLog* log, CSkinParser* parser, ISkinUI& skinUI,
                         GUI::CResourcesManager* resources, ISkinUI* parentSkinUI);
  // Reset.
  ~CSkinUIElementsHandler() override;
  CSkinUIElementsHandler(const CSkinUIElementsHandler&) = delete;
  CSkinUIElementsHandler& operator=(const CSkinUIElementsHandler&) = delete;

  // Deletes the queued open commands unrun, empties the stacks and cleans
  // the model factory; the saved state stays.
  void Reset();
  // The model factory's parse handlers, then the handler's elements, in
  // the skin language's order.
  void RegisterElementHandlers();
  // The model factory's pre-parse handlers, then the declarations of the
  // handler's elements: start handlers only.
  void RegisterPreParseHandlers();

  // The handler's own open list, in queue order.
  void QueueOpen(GUI::IChildCreate* object, Core::ICommand* command) override;
  void RemoveOpen(GUI::IChildCreate* object) override;
  // Where the openings are queued from now on; null: the handler itself.
  void SetWidgetOpenList(ISkinWidgetOpenList* receiver);
  // Given to the root container by BuildWidgets (true unless set).
  void SetOpenWidgetsFlag(bool open) { m_openWidgets = open; }

  // Queue the opening of a widget (placed above the previous sibling's
  // native widget), or of a tool tip or window, in the current parent: the
  // light host when there is one, else the native parent. Without either
  // nothing is queued and the object is never opened.
  void QueueWidgetOpen(GUI::ICreatableWidget& widget);
  void QueueWindowOpen(GUI::IChildCreate& window);

  // The end of a build: the model's link phase (every queued binding
  // resolved), the root container's layout switched on or left off by the
  // open-widgets flag, then the queued openings run in order; the item
  // factories made since stop queueing here. False when the link phase
  // failed; the widgets are opened all the same.
  bool BuildWidgets();

  // The saved state, with the live previous sibling, the container's
  // insertion point and the table's current row.
  CHandlerState GetState() const;
  // Installs the state as the saved one and puts its container's insertion
  // point and its table's current row where the state says.
  void SetState(const CHandlerState& state);
  // The live context, from the tops of the stacks or the saved state: what
  // a collection item inherits.
  CHandlerState GetCurrentState() const;

  // MODEL's start; a collection item's skin also takes its parent's
  // refresh priority.
  bool OpenModel(const Containers::IConstNamedAttributes& attributes);
  // TABLE_ROW: a row in the current table, "height" in pixels or, ending
  // with '%', a percentage of the table's height. False, with an error,
  // outside a table; the text style is pushed either way.
  bool OpenTableRow(const Containers::IConstNamedAttributes& attributes);

  // The nesting stacks.
  void PushContainer(Layout::IGroupLayoutCell* container) { m_containers.push_back(container); }
  void PushTable(Layout::CTableLayoutCell* table) { m_tables.push_back(table); }
  void PushWidgetParent(GUI::IWidget* nativeParent, GUI::ILightWidget* lightHost);
  void Push3DParent(GUI::OpenGL::I3DObject* parent) { m_3DParents.push_back(parent); }
  // Hangs the object (owned from now on) under the current 3D parent and
  // pushes it. Under the state's parent (a collection item's object in a
  // view around it) it leaves that parent with this handler's skin UI.
  void Hang3DObject(GUI::OpenGL::I3DObject* object);
  // The inherited font and text colour, changed by the element's font
  // attributes and "text_color".
  void PushTextStyle(const Containers::IConstNamedAttributes& attributes);
  // The text style, then the container.
  void PopContainer();
  // The popped pair becomes the previous sibling (the saved one when the
  // stack is empty).
  void PopWidgetParent();
  void Pop3DParent();

  // The tops of the stacks, or the saved state's values.
  Layout::IGroupLayoutCell* GetCurrentContainer() const;
  Layout::CTableLayoutCell* GetCurrentTable() const;
  CWidgetPair GetCurrentParent() const;
  GUI::OpenGL::I3DObject* GetCurrent3DParent() const;
  const Graphics::CSharedFont& GetCurrentFont() const;
  Core::CRGBColor GetCurrentTextColor() const;
  CWidgetPair GetPreviousSibling() const { return m_previousSibling; }
  bool IsLightMode() const;

  // Close handlers: each pops what its elements pushed and answers true.
  bool CloseWidget();
  bool CloseView3D();
  bool CloseGroup();
  bool CloseTable();
  bool CloseTableRow();
  bool Close3DObject();
  // The tool-tip elements push nothing, so their close pops nothing.
  bool CloseTooltip() { return true; }

  CSkinModelFactory& GetModelFactory() { return m_modelFactory; }
  ISkinUI& GetSkinUI() const { return m_skinUI; }
  ISkinUI* GetParentSkinUI() const { return m_parentSkinUI; }
  CSkinParser* GetParser() const { return m_parser; }
  CoreUtilities::CMemMessageLog* GetMessageLog() const { return m_log; }
  GUI::CResourcesManager* GetResourcesManager() const { return m_resources; }

private:
  // Links the state's insertion points to the marks they still stand at.
  void LinkToMarks(CHandlerState& state) const;
  void LogError(const char* text);
  void LogMessage(int level, const std::string& text);

  // Publishes one property of the element "id": make(name) gives the
  // wrapper, which the skin model then owns (PublishProperty.h).
  template <typename Make>
  bool PublishProperty(const Attributes& attributes, const char* prefix, const char* property, Make make);
  // A graph's ".x_extra_pixels" and ".y_extra_pixels", both tried.
  template <typename Drawer, typename Maker>
  bool PublishExtraPixels(Drawer& drawer, const Attributes& attributes, Maker xMaker, Maker yMaker);

  CSkinParser* m_parser;
  std::vector<Layout::IGroupLayoutCell*> m_containers;
  std::vector<Layout::CTableLayoutCell*> m_tables;
  std::vector<GUI::OpenGL::I3DObject*> m_3DParents;
  // Per open VIEW_3D, whether it was refused: its close then leaves the
  // enclosing view's context alone.
  std::vector<bool> m_refusedViews;
  std::vector<CWidgetPair> m_parents;
  std::vector<Graphics::CSharedFont> m_fonts;
  std::vector<Core::CRGBColor> m_textColors;
  CWidgetPair m_previousSibling{nullptr, nullptr};
  CSkinWidgetOpenList m_openList;
  CoreUtilities::CMemMessageLog* m_log;
  GUI::CResourcesManager* m_resources;
  CSkinModelFactory m_modelFactory;
  ISkinUI& m_skinUI;
  ISkinUI* m_parentSkinUI;
  ISkinWidgetOpenList* m_openListReceiver;
  bool m_openWidgets = true;
  std::unique_ptr<CHandlerState> m_savedState;
  // The last place whose end a link answers for (a collection closed there,
  // or the item's start), while nothing was added after it.
  struct CPlaceMark
  {
    const void* group = nullptr;
    const void* after = nullptr;
    const ISkinItemPlace* link = nullptr;

    const ISkinItemPlace* LinkAt(const void* where, const void* last) const
    {
      return where != nullptr && where == group && last == after ? link : nullptr;
    }
  };
  CPlaceMark m_cellMark;
  CPlaceMark m_rowMark;
  // Owned by their collections; listed until this handler's build ends.
  std::vector<CSkinUICollectionItemFactory*> m_itemFactories;
  // Made on the first tool tip.
  std::unique_ptr<Graphics::CFont> m_tooltipFont;

  friend class CSkinUI3DElements;
  friend class CSkinUIButtonElements;
  friend class CSkinUICollectionElements;
  friend class CSkinUICurveViewerElements;
  friend class CSkinUIGraphElements;
  friend class CSkinUIImageElements;
  friend class CSkinUIImageLoader;
  friend class CSkinUIKnobElements;
  friend class CSkinUILayoutElements;
  friend class CSkinUIMeterAndPadElements;
  friend class CSkinUIModelBindings;
  friend class CSkinUIPreParseDeclarations;
  friend class CSkinUITextElements;
  friend class CSkinUITextStyles;
  friend class CSkinUITooltipElements;
  friend class CSkinUIWidgetAttributes;
};

} // namespace Tessel::SkinEngine
