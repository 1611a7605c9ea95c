#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Tessel::Core {
class CRGBColor;
} // namespace Tessel::Core

namespace Tessel::CoreUtilities {
class CMemMessageLog;
} // namespace Tessel::CoreUtilities

namespace Tessel::Graphics {
class CSharedFont;
} // namespace Tessel::Graphics

namespace Tessel::GUI {
class CResourcesManager;
class IChildCreate;
class ICreatableWidget;
class ILightWidget;
class IWidget;
} // namespace Tessel::GUI

namespace Tessel::GUI::OpenGL {
class I3DObject;
} // namespace Tessel::GUI::OpenGL

namespace Tessel::Layout {
class CTableLayoutCell;
class IGroupLayoutCell;
} // namespace Tessel::Layout

namespace Tessel::SkinEngine {

class CSkinModelFactory;
class CSkinParser;
class CSkinUIImageLoader;
class CSkinUILayoutElements;
class CSkinUIModelBindings;
class CSkinUITextStyles;
class CSkinUIWidgetAttributes;
class ISkinItemPlace;
class ISkinUI;
class ISkinWidgetOpenList;
struct CSkinUIElementsHandlerState;

// All that an element family of a skin's user interface sees of the build:
// the nesting context of the element being parsed, in stacks over the saved
// state they fall back on; where widget openings are queued; the skin UI,
// the parser, the model factory, the resources and the log; and the
// families whose services the others call (widget insertion and layout
// cells, widget attributes, model bindings, images, text styles). The
// element handler owns it and the families; a family is made over it alone,
// so that it compiles, reads and is tested without the handler.
//
// Nesting: what an open handler pushes, its close handler pops. The parser
// runs a close handler also after a failed open, so every open handler
// pushes its whole context on every path. Popping an empty stack does
// nothing; the top of an empty stack is the saved state's value, which a
// collection item inherits from its parent (GetCurrentState, SetState).
//
// Ownership: the saved state. The log, the parser, the skin UIs, the
// resources, the model factory, the open lists and the services are
// borrowed and outlive the context; the stacks borrow their cells, widgets
// and 3D objects (the skin UI or their parents own them) and copy their
// fonts.
//
// Threads: the GUI thread, which builds skins; nothing is locked.
class CSkinUIBuildContext
{
public:
  using CState = CSkinUIElementsHandlerState;
  // A native widget and a light widget, either or both null.
  using CWidgetPair = std::pair<GUI::IWidget*, GUI::ILightWidget*>;

  // The families the others call, set by their owner before any element is
  // handled.
  struct SServices
  {
    CSkinUILayoutElements* layout = nullptr;
    CSkinUIWidgetAttributes* widgetAttributes = nullptr;
    CSkinUIModelBindings* modelBindings = nullptr;
    CSkinUIImageLoader* imageLoader = nullptr;
    CSkinUITextStyles* textStyles = nullptr;
  };

  // The log and the parser may be null. Openings go to ownOpenList unless
  // SetOpenListReceiver names another. Starts with empty stacks and the
  // default saved state.
  CSkinUIBuildContext(CoreUtilities::CMemMessageLog* log, CSkinParser* parser, ISkinUI& skinUI,
                      ISkinUI* parentSkinUI, GUI::CResourcesManager* resources, CSkinModelFactory& modelFactory,
                      ISkinWidgetOpenList& ownOpenList);
  ~CSkinUIBuildContext();
  CSkinUIBuildContext(const CSkinUIBuildContext&) = delete;
  CSkinUIBuildContext& operator=(const CSkinUIBuildContext&) = delete;

  void SetServices(const SServices& services) { m_services = services; }
  CSkinUILayoutElements& GetLayout() const { return *m_services.layout; }
  CSkinUIWidgetAttributes& GetWidgetAttributes() const { return *m_services.widgetAttributes; }
  CSkinUIModelBindings& GetModelBindings() const { return *m_services.modelBindings; }
  CSkinUIImageLoader& GetImageLoader() const { return *m_services.imageLoader; }
  CSkinUITextStyles& GetTextStyles() const { return *m_services.textStyles; }

  ISkinUI& GetSkinUI() const { return m_skinUI; }
  // Set for the build of a collection item: its parent's skin UI.
  ISkinUI* GetParentSkinUI() const { return m_parentSkinUI; }
  CSkinParser* GetParser() const { return m_parser; }
  CSkinModelFactory& GetModelFactory() const { return m_modelFactory; }
  GUI::CResourcesManager* GetResourcesManager() const { return m_resources; }
  CoreUtilities::CMemMessageLog* GetMessageLog() const { return m_log; }
  // To the log, when there is one.
  void LogError(const char* text) const;
  void LogMessage(int level, const std::string& text) const;

  // The stacks.
  void PushContainer(Layout::IGroupLayoutCell* container) { m_containers.push_back(container); }
  void PushTable(Layout::CTableLayoutCell* table) { m_tables.push_back(table); }
  void PushWidgetParent(GUI::IWidget* nativeParent, GUI::ILightWidget* lightHost);
  void Push3DParent(GUI::OpenGL::I3DObject* parent) { m_3DParents.push_back(parent); }
  // Hangs the object (owned from now on) under the current 3D parent and
  // pushes it. Under the state's parent (a collection item's object in a
  // view around it) it leaves that parent with the skin UI.
  void Hang3DObject(GUI::OpenGL::I3DObject* object);
  void PushTextStyle(const Graphics::CSharedFont& font, Core::CRGBColor textColor);
  // Per open VIEW_3D, whether it was refused: its close then leaves the
  // enclosing view's context alone.
  void PushViewRefusal(bool refused) { m_refusedViews.push_back(refused); }
  // The text style, then the container.
  void PopContainer();
  void PopTable();
  // The popped pair becomes the previous sibling (the saved one when the
  // stack is empty).
  void PopWidgetParent();
  void Pop3DParent();
  void PopTextStyle();
  // Whether the view whose close this is was refused; false when none is open.
  bool PopViewRefusal();
  // Empties the stacks and forgets the places that collections left; the
  // saved state stays.
  void Clear();

  // The ends of the elements, each popping what its elements' open pushed
  // and answering true: the close handlers of the element table (through
  // the element handler's members) and of a family built alone.
  //
  // A widget element: its parent pair, then its container.
  bool CloseWidget();
  // VIEW_3D: its 3D parent and then as a widget; a refused view pushed its
  // text style alone.
  bool CloseView3D();
  // COLUMN, ROW, CELL and LAYER_STACK: the container.
  bool CloseGroup();
  // TABLE: the table, then the container.
  bool CloseTable();
  // TABLE_ROW: its text style.
  bool CloseTableRow();
  // XY_CURVES_3D, COLOR_SURFACE_3D and GRID_3D: the 3D parent.
  bool Close3DObject();

  // The tops of the stacks, or the saved state's values.
  Layout::IGroupLayoutCell* GetCurrentContainer() const;
  Layout::CTableLayoutCell* GetCurrentTable() const;
  CWidgetPair GetCurrentParent() const;
  GUI::OpenGL::I3DObject* GetCurrent3DParent() const;
  const Graphics::CSharedFont& GetCurrentFont() const;
  Core::CRGBColor GetCurrentTextColor() const;
  CWidgetPair GetPreviousSibling() const { return m_previousSibling; }
  bool IsLightMode() const;

  // Queue the opening of a widget (placed above the previous sibling's
  // native widget), or of a tool tip or window, in the current parent: the
  // light host when there is one, else the native parent. Without either
  // nothing is queued and the object is never opened.
  void QueueWidgetOpen(GUI::ICreatableWidget& widget);
  void QueueWindowOpen(GUI::IChildCreate& window);
  // Where openings are queued from now on; null: the own open list.
  void SetOpenListReceiver(ISkinWidgetOpenList* receiver);
  ISkinWidgetOpenList& GetOpenListReceiver() const { return *m_openListReceiver; }

  // The values used when a stack is empty.
  const CState& GetSavedState() const { return *m_savedState; }
  // The saved state, with the live previous sibling, the container's
  // insertion point and the table's current row.
  CState GetState() const;
  // Installs the state as the saved one and puts its container's insertion
  // point and its table's current row where the state says.
  void SetState(const CState& state);
  // The live context, from the tops of the stacks or the saved state: what
  // a collection item inherits.
  CState GetCurrentState() const;
  // What the state's container and table hold next is placed after where
  // the link (a collection, whose items come later) ends, while nothing is
  // added after the state's insertion points.
  void MarkPlace(const CState& state, const ISkinItemPlace* link);

private:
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

  // Links the state's insertion points to the marks they still stand at.
  void LinkToMarks(CState& state) const;

  CoreUtilities::CMemMessageLog* m_log;
  CSkinParser* m_parser;
  ISkinUI& m_skinUI;
  ISkinUI* m_parentSkinUI;
  GUI::CResourcesManager* m_resources;
  CSkinModelFactory& m_modelFactory;
  ISkinWidgetOpenList& m_ownOpenList;
  ISkinWidgetOpenList* m_openListReceiver;
  SServices m_services;

  std::vector<Layout::IGroupLayoutCell*> m_containers;
  std::vector<Layout::CTableLayoutCell*> m_tables;
  std::vector<GUI::OpenGL::I3DObject*> m_3DParents;
  std::vector<bool> m_refusedViews;
  std::vector<CWidgetPair> m_parents;
  // Complete where the context is made and destroyed (the source file): a
  // family header need not drag the font headers in.
  std::vector<Graphics::CSharedFont> m_fonts;
  std::vector<Core::CRGBColor> m_textColors;
  CWidgetPair m_previousSibling{nullptr, nullptr};
  std::unique_ptr<CState> m_savedState;
  CPlaceMark m_cellMark;
  CPlaceMark m_rowMark;
};

} // namespace Tessel::SkinEngine
