#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Tessel/SkinEngine/CSkinModelFactory.h"
#include "Tessel/SkinEngine/UI/CSkinWidgetOpenList.h"
#include "Tessel/SkinEngine/UI/ISkinWidgetOpenList.h"
#include "audio/Plugin/SkinModelObjectTypes.h"
#include "foundation/Core/CRGBColor.h"
#include "foundation/Core/TIConnect.h"
#include "gui/OpenGL/E3DDrawStyle.h"
#include "graphics/CSharedFont.h"

namespace Tessel::Containers {
class IConstNamedAttributes;
} // namespace Tessel::Containers

namespace Tessel::CoreUtilities {
class CMemMessageLog;
} // namespace Tessel::CoreUtilities

namespace Tessel::DataModel::Controls {
class CParamControl;
class CParamViewerConfig;
class ICurveViewer;
class IParamViewer;
class IParamViewerConfig;
class ISurfaceViewer;
} // namespace Tessel::DataModel::Controls

namespace Tessel::DataModel::Objects {
class IConstAction;
} // namespace Tessel::DataModel::Objects

namespace Tessel::DataModel::GUIWidgets {
class CGUICurveAxisRuler;
class CGridGraphics;
class CGUIImageParamMeterGraphics;
class CImageGroupBoxGraphics;
class CImageJoystickGraphics;
class CParamKnobGraphics;
class CPushableImageWidgetGraphics;
} // namespace Tessel::DataModel::GUIWidgets

namespace Tessel::Graphics {
class CFont;
class CImageCatalog;
class CTextDrawer;
class IFontDescription;
class ISharedBitmap;
class ISharedImage;
} // namespace Tessel::Graphics

namespace Tessel::GUI {
class CCursor;
class CResourcesManager;
class ICreatableWidget;
class ILightWidget;
class IWidget;
class IWidgetBase;
} // namespace Tessel::GUI

namespace Tessel::GUI::OpenGL {
class I3DObject;
} // namespace Tessel::GUI::OpenGL

namespace Tessel::GUI::Widgets {
class CTextEditBoxBase;
class CTooltipBase;
} // namespace Tessel::GUI::Widgets

namespace Tessel::GUI {
class CLightWidgetAdapter;
class CLightWidgetLayoutCell;
class CWidgetLayoutCell;
} // namespace Tessel::GUI

namespace Tessel::Core {
class C2DSize;
} // namespace Tessel::Core

namespace Tessel::Layout {
class CGroupLayoutCell;
class CTableLayoutCell;
class ILayoutOptions;
class IGroupLayoutCell;
class ILayoutCell;
class ITableLayoutRow;
} // namespace Tessel::Layout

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
// The element handlers are spread over several files, one per family
// (CSkinUIElementsHandler*.cpp).
//
// Ownership: the queued open commands and the model factory; the stacks
// borrow their cells, widgets and 3D objects (the skin UI or their parents
// own them) and copy their fonts.
//
// Threads: the GUI thread; nothing is locked.
class CSkinUIElementsHandler : public virtual ISkinWidgetOpenList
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
  // the skin language's order (CSkinUIElementsHandlerRegistration.cpp).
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

  // Changes the font by "font_face", "font_size", "font_height",
  // "font_width", "font_weight", "text_decoration", "font_style",
  // "font_quality" and "font_escapement", in that order; relative sizes
  // are taken from the font as it came in. Sizes stay within 0 and the int
  // range; values not understood change nothing.
  static void ApplyFontAttributes(Graphics::IFontDescription& font, const Containers::IConstNamedAttributes& attributes);

  // Close handlers: each pops what its elements pushed and answers true.
  bool CloseWidget();
  bool CloseView3D();
  bool CloseGroup();
  bool CloseTable();
  bool CloseTableRow();
  bool Close3DObject();
  // The tool-tip elements push nothing, so their close pops nothing.
  bool CloseTooltip() { return true; }

  // Text drawers, graphs and fonts (CSkinUIElementsHandlerText.cpp).
  // The current font and text colour on a transparent background, and the
  // format of "multiline", "word_break", "text_h_align" and "text_v_align"
  // (centred unless "left", "right", "top" or "bottom"). Always true.
  bool ApplyTextAttributes(Graphics::CTextDrawer& drawer, const Containers::IConstNamedAttributes& attributes);
  // The pen style named by the attribute: 1 "dash", 2 "dot", 3 "dash_dot",
  // 4 "dash_dot_dot", else 0 (solid).
  static int GetPenStyleAttribute(const Containers::IConstNamedAttributes& attributes, const char* name);
  // prefix + "draw_style": "points", "wireframe", else solid.
  static DataModel::GUIWidgets::E3DDrawStyle GetDrawStyleAttribute(const Containers::IConstNamedAttributes& attributes,
                                                                   const char* prefix);
  // LOAD_FONT: the font file of "file" loaded for the process and handed to
  // the skin UI, which unloads it with the skin. False, with an error, when
  // "file" is absent or the file holds no font.
  bool OpenLoadFont(const Containers::IConstNamedAttributes& attributes);

  // Tool tips (CSkinUIElementsHandlerTooltips.cpp), registered with the
  // skin UI and attached to the current parent when the widgets are built.
  // Colours, delay, show time, show-on-click and the font (the handler's
  // tool-tip font changed by the font attributes) are handed to the tip.
  void ApplyTooltipAttributes(GUI::Widgets::CTooltipBase& tooltip, const Containers::IConstNamedAttributes& attributes);
  // TOOLTIP: the string of "string_id" (bound after the link phase), else
  // the fixed "text".
  bool OpenTooltip(const Containers::IConstNamedAttributes& attributes);
  // PARAM_TOOLTIP: the value text of "param_id" in the element's value
  // format.
  bool OpenParamTooltip(const Containers::IConstNamedAttributes& attributes);

  // Text and edit box elements (CSkinUIElementsHandlerTextWidgets.cpp).
  // Each pushes the element's text style and closes with CloseWidget. The
  // light widgets draw in the text style with "multiline", "word_break",
  // "text_h_align" and "text_v_align"; without "width" a text keeps to its
  // line and its width follows the text, without "height" its height does
  // (measured at "width" when given). A negative size is no size.
  //
  // TEXT: the string of "string_id" when the attribute is there at all,
  // else the fixed "value"; not mouse-sensitive by default; its measured
  // size always reaches its cell.
  bool OpenText(const Containers::IConstNamedAttributes& attributes);
  // TEXT_FIELD: the string of "string_id", edited by the user; mouse-
  // sensitive by default; an edit is a user gesture of the skin.
  bool OpenTextField(const Containers::IConstNamedAttributes& attributes);
  // TEXT_EDIT_BOX: a native edit box over the string of "string_id".
  bool OpenTextEditBox(const Containers::IConstNamedAttributes& attributes);
  // PARAM_TEXT_EDIT_BOX: a native edit box over the value of "param_id" in
  // the element's value format.
  bool OpenParamTextEditBox(const Containers::IConstNamedAttributes& attributes);
  // PARAM_TEXT: the value of "param_id" as text in the element's value
  // format; not mouse-sensitive by default; the size reaches the cell only
  // with a "width".
  bool OpenParamText(const Containers::IConstNamedAttributes& attributes);
  // PARAM_TEXT_CONTROL: the same, changed by drags, the wheel and keys
  // ("pixel_range", "orientation" and the control attributes), its text
  // coloured by state: "text_color_disabled" and "text_color_hover" default
  // to the text colour, "text_color_focus" to the hover one and
  // "text_color_pushed" to the focus one; mouse-sensitive by default.
  bool OpenParamTextControl(const Containers::IConstNamedAttributes& attributes);
  // Both edit boxes: the text colour and font of the text style,
  // "background_color" for both backgrounds, "background_edit_color" for
  // the edit one, edges unless "show_edges" is "false", change on type only
  // for "true"; the widget attributes, then the box inserted at "width" x
  // "height" (100 x 20 by default). True when both steps succeeded.
  bool SetUpEditBox(GUI::Widgets::CTextEditBoxBase& box, const Containers::IConstNamedAttributes& attributes);

  // Pictures (CSkinUIElementsHandlerImages.cpp). The image of the attribute
  // named by the joined parts, with the mask of that name + "_mask" (else
  // the image's file name with "_mask" before its extension) when that file
  // exists, and the mouse mask of name + "_mouse_mask" likewise; each a new
  // share owned by the caller, null when there is none. True when the mask
  // file exists.
  bool LoadImageAttribute(const Containers::IConstNamedAttributes& attributes, const std::vector<const char*>& parts,
                          Graphics::ISharedImage*& image, Graphics::ISharedBitmap*& mouseMask);
  bool LoadImageAttribute(const Containers::IConstNamedAttributes& attributes, const char* name,
                          Graphics::ISharedImage*& image, Graphics::ISharedBitmap*& mouseMask);
  // One picture of the parts handed to a drawer at index, with the full
  // alpha level when its mask exists; the drawer shares it. False, and the
  // slot left as it was, without an image.
  bool LoadPushableStateImage(DataModel::GUIWidgets::CPushableImageWidgetGraphics& graphics,
                              const Containers::IConstNamedAttributes& attributes,
                              const std::vector<const char*>& parts, int state);
  // The catalogs of the slider and linear meter drawers.
  bool LoadCatalogImage(Graphics::CImageCatalog& catalog, const Containers::IConstNamedAttributes& attributes,
                        const std::vector<const char*>& parts, int index);
  bool LoadMeterStateImage(DataModel::GUIWidgets::CGUIImageParamMeterGraphics& graphics,
                           const Containers::IConstNamedAttributes& attributes, const std::vector<const char*>& parts,
                           int state);
  bool LoadKnobStateImage(DataModel::GUIWidgets::CParamKnobGraphics& graphics,
                          const Containers::IConstNamedAttributes& attributes, const std::vector<const char*>& parts,
                          int state);
  bool LoadJoystickThumbImage(DataModel::GUIWidgets::CImageJoystickGraphics& graphics,
                              const Containers::IConstNamedAttributes& attributes,
                              const std::vector<const char*>& parts, int state);
  // One of the nine frame parts.
  bool LoadGroupBoxImage(DataModel::GUIWidgets::CImageGroupBoxGraphics& graphics,
                         const Containers::IConstNamedAttributes& attributes, const std::vector<const char*>& parts,
                         int part);
  // "image" (normal), "image_disabled", "image_hover", "image_focus" and
  // "image_pushed" in that order, then the drawer sized to its images;
  // missing states stay empty. Always true.
  bool LoadPushableStateImages(DataModel::GUIWidgets::CPushableImageWidgetGraphics& graphics,
                               const Containers::IConstNamedAttributes& attributes);
  // The cursor of "cursor": "system::" and a system cursor's name, else a
  // picture file. Null, with a warning, for an unknown name or a file that
  // gives no cursor; null without one when the attribute is absent.
  GUI::CCursor* LoadCursorAttribute(const Containers::IConstNamedAttributes& attributes);

  // Bindings by identifier (CSkinUIElementsHandlerBindings.cpp), resolved
  // by the link phase of BuildWidgets; a failed one is logged there and
  // leaves the connector as it was. Each also leaves the skin UI a command
  // that puts the connector back on the model's not-found object of its
  // kind when the skin is disconnected. An absent attribute binds nothing;
  // an empty one is queued and fails. The prefix (null for none) goes in
  // front of the attribute's name.
  void ConnectParam(Core::TIConnect<IParamObject>& connector, const Containers::IConstNamedAttributes& attributes,
                    const char* prefix);
  void ConnectConstParam(Core::TIConnect<IConstParamObject>& connector,
                         const Containers::IConstNamedAttributes& attributes);
  void ConnectParamInfo(DataModel::Controls::CParamViewerConfig& config,
                        const Containers::IConstNamedAttributes& attributes, const char* prefix);
  void ConnectConstCurve(Core::TIConnect<IConstCurveObject>& connector,
                         const Containers::IConstNamedAttributes& attributes, const char* prefix);
  void ConnectConstSurface(Core::TIConnect<IConstSurfaceObject>& connector,
                           const Containers::IConstNamedAttributes& attributes);
  void ConnectString(Core::TIConnect<IStringObject>& connector, const Containers::IConstNamedAttributes& attributes,
                     const char* prefix);
  void ConnectConstString(Core::TIConnect<IConstStringObject>& connector,
                          const Containers::IConstNamedAttributes& attributes, const char* prefix);
  // "action", else "action_id".
  void ConnectAction(Core::TIConnect<DataModel::Objects::IConstAction>& connector,
                     const Containers::IConstNamedAttributes& attributes);

  // Buttons, switches and menu buttons (CSkinUIElementsHandlerButtons.cpp),
  // each on the model's not-found parameter or action until its binding
  // resolves, inserted with AddWidget and closed by CloseWidget. The image
  // forms take the size of their pictures ("image" and its "_disabled",
  // "_hover", "_focus" and "_pushed" forms); the invisible forms take
  // "width" and "height", a negative value counting as 0 and an absent one
  // leaving the axis to the layout. True when the set-up and the insertion
  // succeeded.
  //
  // Step "param_id" one position per click, wrapping unless "loop" is
  // "false"; the image form draws "images_count" frames per state strip (2
  // when that is no positive number), side by side when "image_orientation"
  // is "horizontal".
  bool OpenImageParamButton(const Containers::IConstNamedAttributes& attributes);
  bool OpenInvisibleParamButton(const Containers::IConstNamedAttributes& attributes);
  // Hold "param_id" at the top of its range while pressed.
  bool OpenImageParamToggleSwitch(const Containers::IConstNamedAttributes& attributes);
  bool OpenInvisibleParamToggleSwitch(const Containers::IConstNamedAttributes& attributes);
  // Pop up the positions of "param_id", titled in the element's value
  // format ("value_format", "content", "value_suffix", "significant_digits").
  bool OpenImageParamMenuButton(const Containers::IConstNamedAttributes& attributes);
  bool OpenInvisibleParamMenuButton(const Containers::IConstNamedAttributes& attributes);
  // Run "action", else "action_id", else the model's not-found action.
  bool OpenImageActionButton(const Containers::IConstNamedAttributes& attributes);
  bool OpenInvisibleActionButton(const Containers::IConstNamedAttributes& attributes);

  // Graphs and scales (CSkinUIElementsHandlerGraphs.cpp): light widgets on
  // the model's not-found curve or parameter info until their bindings
  // resolve, drawn in the inherited text colour unless "color" says
  // otherwise, inserted with AddWidget (not mouse-sensitive unless the skin
  // says so) and closed by CloseWidget. "width" and "height" size the
  // drawer; an absent one leaves that axis to the layout. True when the
  // set-up, every publication and the insertion succeeded; the widget
  // stays in place either way.
  //
  // CURVE_GRAPH: "curve_id" read-only, the x and y viewer attributes,
  // "pen_style", "graph_style" ("bargraph" draws bars), "anti_alias" (off
  // only for "false") and "sample_rate"; publishes ".x_extra_pixels",
  // ".y_extra_pixels" and ".anti_alias".
  bool OpenCurveGraph(const Containers::IConstNamedAttributes& attributes);
  // GRID: each axis bound and configured by its "x_"/"y_" attributes when
  // its identifier is present, else its lines switched off (a warning when
  // both are absent); origin, main and subdivision colours and pens (the
  // subdivisions in the main colour unless told) and subdivision counts;
  // publishes ".x_extra_pixels" and ".y_extra_pixels".
  bool OpenGrid(const Containers::IConstNamedAttributes& attributes);
  // The lines of a grid drawer, as GRID and CURVE_GRID read them: origin,
  // main and subdivision colours (the element's text colour, the
  // subdivisions the main colour, unless told) and pens, then the
  // subdivision counts.
  void ApplyGridLineAttributes(DataModel::GUIWidgets::CGridGraphics& graphics,
                               const Containers::IConstNamedAttributes& attributes);
  // RULER: "param_info_id", the viewer attributes and the labels' value
  // format; margin and label centring from the pair of its orientation
  // ("h_margin"/"text_h_align" or "v_margin"/"text_v_align", the margin
  // defaulting to "margin"); the labels in the current font fix its height
  // unless "height" is given, and the layout never stretches it.
  bool OpenRuler(const Containers::IConstNamedAttributes& attributes);
  // COLOR_SCALE: "param_info_id", the viewer attributes, "low_color"
  // (black) and "high_color" (white), "orientation".
  bool OpenColorScale(const Containers::IConstNamedAttributes& attributes);

  // Set-ups shared by the widget elements (CSkinUIElementsHandlerWidgets.cpp).
  // Each applies its attributes, then publishes the object's properties as
  // parameters of the skin model named "<id>." + prefix + property, each
  // only when something refers to that name. True when nothing had to be
  // published or the model took everything; false when it refused a name.
  // The widget set-ups stop publishing at the first refusal; the viewer
  // configuration tries all its properties. The objects must outlive the
  // skin model or be disconnected with it.
  //
  // A native widget: cursor, "visible", "auto_focus", the off-screen type
  // ("offscreen_type", then "anti_flicker" or "buffered" other than "true"
  // for none), deferred updates above the normal refresh priority,
  // "enabled", "opacity" (a '%' reads percent), then mouse_over, focus and
  // opacity.
  bool ApplyWidgetAttributes(GUI::IWidget& widget, const Containers::IConstNamedAttributes& attributes);
  // The same for a light widget, whose buffering is switched on by
  // "buffered" (or, without it, "anti_flicker") being "true".
  bool ApplyLightWidgetAttributes(GUI::ILightWidget& widget, const Containers::IConstNamedAttributes& attributes);
  // Positions count, response curve, reverse, zoom, offset, zoom positions
  // and scale, every attribute read with the prefix (null for none); then
  // positions_count, zoom (up to "max_zoom") and offset.
  bool ApplyParamViewerConfig(DataModel::Controls::IParamViewerConfig& config,
                              const Containers::IConstNamedAttributes& attributes, const char* prefix);
  // The configuration, the fine ratio and the value; the skin UI follows
  // the control's gestures from now on.
  bool ApplyParamControlAttributes(DataModel::Controls::CParamControl& control,
                                   const Containers::IConstNamedAttributes& attributes, const char* prefix);
  // The control's position as prefix + "value"; capturing it is the
  // control's own gesture.
  bool PublishControlValue(DataModel::Controls::CParamControl& control,
                           const Containers::IConstNamedAttributes& attributes, const char* prefix);
  // A meter's viewer: its configuration and its position, read-only.
  bool ApplyParamViewerAttributes(DataModel::Controls::IParamViewer& viewer,
                                  const Containers::IConstNamedAttributes& attributes);
  // The x and y configurations (prefix + "x_", prefix + "y_") and the
  // orientation, whose attribute takes no prefix.
  bool ApplyCurveViewerAttributes(DataModel::Controls::ICurveViewer& viewer,
                                  const Containers::IConstNamedAttributes& attributes, const char* prefix);
  // The x, y and z configurations.
  bool ApplySurfaceViewerConfigs(DataModel::Controls::ISurfaceViewer& viewer,
                                 const Containers::IConstNamedAttributes& attributes, const char* prefix);

  // Layout (CSkinUIElementsHandlerLayout.cpp). Every cell goes into the
  // current container, which owns it (a cell of the state's own container
  // is a root cell of the skin UI), and becomes the current container
  // until its element closes. A false result leaves the cell in place.
  //
  // COLUMN, ROW, CELL ("layout_type") and LAYER_STACK: a group cell.
  bool OpenGroup(const Containers::IConstNamedAttributes& attributes, int layoutType);
  bool OpenColumn(const Containers::IConstNamedAttributes& attributes);
  bool OpenRow(const Containers::IConstNamedAttributes& attributes);
  bool OpenCell(const Containers::IConstNamedAttributes& attributes);
  bool OpenLayerStack(const Containers::IConstNamedAttributes& attributes);
  // TABLE: a table cell, also the current table; its rows come from
  // TABLE_ROW. The result is that of the insertion alone.
  bool OpenTable(const Containers::IConstNamedAttributes& attributes);
  // Adds the cell to the current container with the element's options and
  // pushes it. In a table without a row the cell is refused with an error
  // and handed to the skin UI, which deletes it with the skin.
  bool AddLayoutCell(Layout::IGroupLayoutCell* cell, const Containers::IConstNamedAttributes& attributes);
  // Alignments, positions, ratios ("width"/"height" ending in '%') and
  // flex, then "h_align", "v_align" and "flex" published. Null: true.
  bool ApplyLayoutOptions(Layout::ILayoutOptions* options, const Containers::IConstNamedAttributes& attributes);
  // Internal alignment and "display", then the margins, internal
  // alignments and display published.
  bool ApplyGroupCellAttributes(Layout::IGroupLayoutCell& cell, const Containers::IConstNamedAttributes& attributes);
  // The same, then "layout_type" and "spacing" published when it succeeded.
  bool ApplyGroupLayoutAttributes(Layout::CGroupLayoutCell& cell, const Containers::IConstNamedAttributes& attributes);
  // A widget's cell, added and pushed, its "visible" published; null when
  // a step failed (the cell stays in place all the same).
  GUI::CLightWidgetLayoutCell* CreateLightWidgetCell(GUI::ILightWidget& widget,
                                                     const Containers::IConstNamedAttributes& attributes,
                                                     const Core::C2DSize& size, bool autoWidth, bool autoHeight,
                                                     bool applySize);
  GUI::CWidgetLayoutCell* CreateWidgetCell(GUI::IWidget& widget, const Containers::IConstNamedAttributes& attributes,
                                           const Core::C2DSize& size, bool autoWidth, bool autoHeight,
                                           bool applySize);
  // The native adapter of a light widget: its cell, its opening, and its
  // root as the host of what the element nests. True when a cell was made.
  bool AddAdapterWidget(GUI::CLightWidgetAdapter& adapter, const Containers::IConstNamedAttributes& attributes,
                        const Core::C2DSize& size, bool autoWidth, bool autoHeight, bool applySize);
  // The end of every light widget element: the widget in the current host,
  // or (no host, light mode off or "system_widget") in an adapter of its
  // own that the skin UI owns; then its mouse sensitivity ("mouse_sensitive"
  // against the default). The skin UI owns the widget from the call on.
  bool AddWidget(GUI::ILightWidget* widget, const Containers::IConstNamedAttributes& attributes,
                 bool mouseSensitive, const Core::C2DSize& size, bool autoWidth, bool autoHeight, bool applySize);
  // The end of every native widget element: cell, opening, registration
  // (the skin UI owns the widget), then the widget as the parent of what
  // the element nests, whatever the cell gave. True when a cell was made.
  bool AddNativeWidget(GUI::ICreatableWidget* widget, const Containers::IConstNamedAttributes& attributes,
                       const Core::C2DSize& size, bool autoWidth, bool autoHeight, bool applySize);

  // Meters and pads (CSkinUIElementsHandlerMetersAndPads.cpp), each on the
  // model's not-found parameter until its bindings resolve, inserted with
  // AddWidget and closed by CloseWidget. The result ANDs the insertion with
  // every set-up and publication.
  //
  // IMAGE_PARAM_METER: the frame of "image" (or "image_disabled") that
  // "param_id" shows, read-only; "images_count" frames stacked unless
  // "image_orientation" is "horizontal"; as large as a frame, whatever
  // "width" and "height" say. Not mouse-sensitive by default.
  bool OpenImageParamMeter(const Containers::IConstNamedAttributes& attributes);
  // IMAGE_PARAM_LINEAR_METER: a bar of "image" filled with "image_selected"
  // up to the read-only "param_id", under "thumb_image", each with its
  // "_disabled" form; vertical unless "orientation" is "horizontal", with
  // "margin_before" and "margin_after". Sized to hold bar and thumb, then
  // "width" and "height" replace the sides they give. Not mouse-sensitive
  // by default.
  bool OpenImageParamLinearMeter(const Containers::IConstNamedAttributes& attributes);
  // The pads: one control per axis, each bound by prefix + "param_id" and
  // set up from the attributes of its prefix ("x_", "y_", "z_"; the zoom
  // pad's "x_zoom_", "y_zoom_", "x_offset_", "y_offset_" too). "width" and
  // "height" size the pad, an absent one 0 and left to the layout.
  // XY_PARAM_PAD: the hovered point; warns when neither x nor y is bound.
  bool OpenXYParamPad(const Containers::IConstNamedAttributes& attributes);
  // XYZ_PARAM_SCRATCH_PAD: warns when no axis is bound; without z, z gets no
  // fine edit. "<prefix>pixel_range" sets and publishes an axis's range.
  bool OpenXYZParamScratchPad(const Containers::IConstNamedAttributes& attributes);
  // XYZ_IMAGE_PARAM_JOYSTICK: warns when no axis is bound; an unbound axis's
  // control is disabled, a bound one follows "<prefix>enabled" (published).
  // The "thumb_image" states; "h_margin" and "v_margin" limit the thumb's
  // travel as well as the cell.
  bool OpenXYZImageParamJoystick(const Containers::IConstNamedAttributes& attributes);
  // XY_ZOOM_SELECT_PAD: silent without bindings; "color" outlines the
  // selection (white by default).
  bool OpenXYZoomSelectPad(const Containers::IConstNamedAttributes& attributes);

  // Pre-parse declarations (CSkinUIElementsHandlerDeclarations.cpp): each
  // declares to the exposure the identifiers its attributes name, in this
  // order, those present only; nothing is built. Always true.
  // "string_id".
  bool PreParseStringId(const Containers::IConstNamedAttributes& attributes);
  // "param_id".
  bool PreParseParamId(const Containers::IConstNamedAttributes& attributes);
  // "param_info_id".
  bool PreParseParamInfoId(const Containers::IConstNamedAttributes& attributes);
  // "curve_id".
  bool PreParseCurveId(const Containers::IConstNamedAttributes& attributes);
  // "surface_id".
  bool PreParseSurfaceId(const Containers::IConstNamedAttributes& attributes);
  // "action_id", then "action".
  bool PreParseAction(const Containers::IConstNamedAttributes& attributes);
  // "x_param_id", "y_param_id", "z_param_id".
  bool PreParseXYZPad(const Containers::IConstNamedAttributes& attributes);
  // "x_param_id", "y_param_id", "x_zoom_param_id", "y_zoom_param_id",
  // "x_offset_param_id", "y_offset_param_id".
  bool PreParseZoomPad(const Containers::IConstNamedAttributes& attributes);
  // "x_param_info_id", "y_param_info_id", "z_param_info_id".
  bool PreParseGrid(const Containers::IConstNamedAttributes& attributes);
  // "x_curve_id", "y_curve_id".
  bool PreParseXYCurves(const Containers::IConstNamedAttributes& attributes);
  // With a non-empty "id" and "persistent_viewpoint" "true", the view's six
  // transform parameters: id + ".transform.tx", ".ty", ".tz", ".rx", ".ry"
  // and ".rz".
  bool PreParseView3D(const Containers::IConstNamedAttributes& attributes);

  // Curve and surface viewers (CSkinUIElementsHandlerCurveViewers.cpp):
  // light widgets on the model's not-found curve or surface until their
  // read-only bindings resolve, inserted with AddWidget (not
  // mouse-sensitive unless the skin says so) and closed by CloseWidget.
  // "width" and "height" size the drawer; an absent one leaves that axis to
  // the layout. Colours default to the element's text colour, pens to
  // solid; switch texts compare exactly. True when the viewer set-ups,
  // every publication and the insertion succeeded; the widget stays in
  // place either way.
  //
  // XY_CURVES_GRAPH: "x_curve_id" and "y_curve_id", the viewer attributes
  // prefixed "x_curve." and "y_curve.", "color", "pen_style",
  // "graph_style" ("curve" joins the points), "anti_alias" (off only for
  // "false") and "positions_count" (1024; a negative one is 0); publishes
  // ".x_extra_pixels", ".y_extra_pixels", ".anti_alias", ".graph_style"
  // and ".positions_count".
  bool OpenXYCurvesGraph(const Containers::IConstNamedAttributes& attributes);
  // CURVE_GRID: "curve_id", its viewer's attributes, origin, main and
  // subdivision colours and pens (the subdivisions in the main colour
  // unless told) and subdivision counts; publishes the extra pixels.
  bool OpenCurveGrid(const Containers::IConstNamedAttributes& attributes);
  // CURVE_XSCALE and CURVE_YSCALE: "curve_id", its viewer's attributes, the
  // labels' value format, "color", the margin and label centring of the
  // ruler's own axis ("h_margin"/"text_h_align" or
  // "v_margin"/"text_v_align") and the element's font.
  bool OpenCurveXScale(const Containers::IConstNamedAttributes& attributes);
  bool OpenCurveYScale(const Containers::IConstNamedAttributes& attributes);
  // SURFACE_COLORMAP_2DPLOT: "surface_id", the "x_", "y_" and "z_" viewer
  // attributes, "low_color" (black), "high_color" (white), "anti_alias"
  // and "sample_rate" (1); publishes the extra pixels.
  bool OpenSurfaceColormap2DPlot(const Containers::IConstNamedAttributes& attributes);

  // Picture widgets (CSkinUIElementsHandlerImageControls.cpp), each closed
  // by CloseWidget. "width" and "height" of -1 are absent; a negative one is
  // 0. A missing picture leaves its slot empty and the widget sized from
  // what did load. The result is that of AddWidget, for the knob and the
  // slider ANDed with their control's set-up; nothing is logged here.
  //
  // IMAGE: "image" tiled ("repeat" "true") or stretched ("stretch" "true",
  // which wins), as large as its picture unless sized; a tiled picture
  // leaves every axis without a size to the layout. Not mouse-sensitive
  // unless "mouse_sensitive" says so.
  bool OpenImage(const Containers::IConstNamedAttributes& attributes);
  // IMAGE_GROUP_BOX: the nine frame pictures "image_top_left" to
  // "image_bottom_right" and "image_center"; sized by the layout on every
  // axis without a size, and laid out at once only when both are given.
  bool OpenImageGroupBox(const Containers::IConstNamedAttributes& attributes);
  // IMAGE_PARAM_KNOB: a knob on "param_id" with "images_count" frames per
  // state strip ("image" and its "_disabled", "_hover", "_focus" and
  // "_pushed" forms), stacked unless "image_orientation" is "horizontal";
  // dragged along y unless "orientation" is "horizontal"; "pixel_range".
  bool OpenImageParamKnob(const Containers::IConstNamedAttributes& attributes);
  // IMAGE_PARAM_SLIDER: a slider on "param_id", vertical unless
  // "orientation" is "horizontal": the track "image" and "image_selected"
  // and the "thumb_image", each with its "_disabled", "_hover" and "_focus"
  // forms; the margins, the track's and the thumb's centres, "pixel_range".
  // Sized to hold track and thumb, then "width" and "height" replace the
  // sides they give.
  bool OpenImageParamSlider(const Containers::IConstNamedAttributes& attributes);

  // The 3D view and its objects (CSkinUIElementsHandler3D.cpp).
  //
  // VIEW_3D: an OpenGL view over an empty scene that the 3D elements it
  // nests hang on; "x_ratio", "y_ratio", "z_ratio" (1), the default
  // viewpoint "transform.tx", ".ty" (0), ".tz" (-2) and ".rx", ".ry", ".rz"
  // in degrees (0), "width" and "height" (absent: 0 and left to the
  // layout). With an "id" it publishes the ratios, the viewpoint (its drags
  // are gestures of the skin; with "persistent_viewpoint" "true" it is kept
  // with the skin's state) and the driver's "vendor", "renderer" and
  // "version". Refused, with an error, inside another view: its close then
  // pops only its text style.
  bool OpenView3D(const Containers::IConstNamedAttributes& attributes);
  // GRID_3D, XY_CURVES_3D and COLOR_SURFACE_3D: an object under the current
  // 3D parent, itself the parent of the objects it nests, closed by
  // Close3DObject; refused, with an error, outside a view. GRID_3D: three
  // axes of "x_", "y_", "z_" parameter infos and viewer attributes.
  bool OpenGrid3D(const Containers::IConstNamedAttributes& attributes);
  // "x_curve_id" and "y_curve_id" read-only, their viewers' attributes
  // under "x_curve." and "y_curve.", "color" (the text colour) and
  // "positions_count" (1024), published as ".positions_count".
  bool OpenXYCurves3D(const Containers::IConstNamedAttributes& attributes);
  // "surface_id" read-only, the viewer's axes, "low_color" (black),
  // "high_color" (white) and "draw_style", published.
  bool OpenColorSurface3D(const Containers::IConstNamedAttributes& attributes);
  // "opacity" (1, as read), "visible" and the position "x_position",
  // "y_position", "z_position" (0); "opacity" and "visible" published, both
  // tried.
  bool Apply3DObjectAttributes(GUI::OpenGL::I3DObject& object, const Containers::IConstNamedAttributes& attributes);

  // Collections (CSkinUIElementsHandlerCollections.cpp). The starts are the
  // model factory's; each end hands the pending collection an item factory
  // over the recorded content and the current state, whose items queue
  // their openings where this handler does until BuildWidgets. Nothing is
  // made without content; a factory no collection takes is dropped. True.
  bool OpenCollection(const Containers::IConstNamedAttributes& attributes);
  bool OpenForEach(const Containers::IConstNamedAttributes& attributes);
  bool CloseCollection();
  bool CloseForEach();

  CSkinModelFactory& GetModelFactory() { return m_modelFactory; }
  ISkinUI& GetSkinUI() const { return m_skinUI; }
  ISkinUI* GetParentSkinUI() const { return m_parentSkinUI; }
  CSkinParser* GetParser() const { return m_parser; }
  CoreUtilities::CMemMessageLog* GetMessageLog() const { return m_log; }
  GUI::CResourcesManager* GetResourcesManager() const { return m_resources; }

private:
  // Queues the lookup of identifier (null: nothing) as an X for the link
  // phase, and the fallback to notFound for the disconnection.
  template <typename T, typename X>
  void QueueBinding(T& target, void (T::*member)(X&), const char* identifier, X& notFound);
  // The same for a connector's Connect.
  template <typename X>
  void QueueConnection(Core::TIConnect<X>& connector, const char* identifier, X& notFound);
  // The picture of the parts handed to the target by its plain setter, or
  // by its setter with an alpha level when the picture has a mask.
  template <typename T, auto Plain, auto WithAlpha>
  bool LoadStateImage(T& target, const Containers::IConstNamedAttributes& attributes,
                      const std::vector<const char*>& parts, int index);
  // Publishes one property of the element "id": make(name) gives the
  // wrapper, which the skin model then owns.
  template <typename Make>
  bool PublishProperty(const Containers::IConstNamedAttributes& attributes, const char* prefix,
                       const char* property, Make make);
  // A graph's ".x_extra_pixels" and ".y_extra_pixels", both tried.
  template <typename Drawer, typename Maker>
  bool PublishExtraPixels(Drawer& drawer, const Containers::IConstNamedAttributes& attributes, Maker xMaker,
                          Maker yMaker);
  // The steps both curve scales share, on the attributes of their axis.
  bool OpenCurveScale(DataModel::GUIWidgets::CGUICurveAxisRuler* ruler,
                      const Containers::IConstNamedAttributes& attributes, const char* marginName,
                      const char* alignName);
  // What both kinds of widget share: cursor, "visible" and "auto_focus";
  // "enabled" and "opacity"; the three published properties.
  void ApplyWidgetBaseAttributes(GUI::IWidgetBase& widget, const Containers::IConstNamedAttributes& attributes);
  void ApplyEnabledAndOpacity(GUI::IWidgetBase& widget, const Containers::IConstNamedAttributes& attributes);
  bool PublishWidgetProperties(GUI::IWidgetBase& widget, const Containers::IConstNamedAttributes& attributes);
  // The steps shared by both widget cells.
  template <typename Cell>
  Cell* FinishWidgetCell(Cell* cell, const Containers::IConstNamedAttributes& attributes, const Core::C2DSize& size,
                         bool autoWidth, bool autoHeight, bool applySize);
  bool CloseRepeated(bool (CSkinModelFactory::*handOver)(ISkinCollectionItemFactory*));
  // Links the state's insertion points to the marks they still stand at.
  void LinkToMarks(CHandlerState& state) const;
  // The item factories made since the last build stop queueing here.
  void ReleaseItemFactories();
  // A pad's drawer sized and the pad inserted, mouse-sensitive by default.
  bool AddPad(GUI::ILightWidget* pad, const Containers::IConstNamedAttributes& attributes);
  // The element being parsed, not connected to any of the axes.
  void WarnNotConnected(const char* axes);
  void LogError(const char* text);
  void LogMessage(int level, const std::string& text);
  bool DeclareIdAttributes(const Containers::IConstNamedAttributes& attributes,
                           std::initializer_list<const char*> names);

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
};

} // namespace Tessel::SkinEngine
