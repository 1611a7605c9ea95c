#pragma once

#include <memory>
#include <vector>

#include "Tessel/SkinEngine/CSkinModelFactory.h"
#include "Tessel/SkinEngine/UI/CSkinUIBuildContext.h"
#include "Tessel/SkinEngine/UI/CSkinWidgetOpenList.h"
#include "Tessel/SkinEngine/UI/ISkinWidgetOpenList.h"
#include "audio/Plugin/SkinModelObjectTypes.h"
#include "foundation/Core/CRGBColor.h"
#include "foundation/Core/TIConnect.h"
#include "graphics/CSharedFont.h"
#include "gui/OpenGL/E3DDrawStyle.h"

namespace Tessel::Containers {
class IConstNamedAttributes;
} // namespace Tessel::Containers

namespace Tessel::Core {
class C2DSize;
} // namespace Tessel::Core

namespace Tessel::DataModel::Controls {
class CParamControl;
class CParamViewerConfig;
class ICurveViewer;
class IParamViewer;
class IParamViewerConfig;
class ISurfaceViewer;
} // namespace Tessel::DataModel::Controls

namespace Tessel::DataModel::GUIWidgets {
class CGUIImageParamMeterGraphics;
class CImageGroupBoxGraphics;
class CImageJoystickGraphics;
class CParamKnobGraphics;
class CPushableImageWidgetGraphics;
} // namespace Tessel::DataModel::GUIWidgets

namespace Tessel::DataModel::Objects {
class IConstAction;
} // namespace Tessel::DataModel::Objects

namespace Tessel::Graphics {
class CTextDrawer;
class IFontDescription;
class ISharedBitmap;
class ISharedImage;
} // namespace Tessel::Graphics

namespace Tessel::GUI {
class CCursor;
class CLightWidgetAdapter;
class CLightWidgetLayoutCell;
class CWidgetLayoutCell;
} // namespace Tessel::GUI

namespace Tessel::GUI::Widgets {
class CTextEditBoxBase;
class CTooltipBase;
} // namespace Tessel::GUI::Widgets

namespace Tessel::Layout {
class CGroupLayoutCell;
class ILayoutOptions;
} // namespace Tessel::Layout

namespace Tessel::SkinEngine {

class CSkinUI3DElements;
class CSkinUIButtonElements;
class CSkinUICollectionElements;
class CSkinUICurveViewerElements;
class CSkinUIGraphElements;
class CSkinUIImageElements;
class CSkinUIKnobElements;
class CSkinUIMeterAndPadElements;
class CSkinUIPreParseDeclarations;
class CSkinUITextElements;
class CSkinUITooltipElements;

// Handles the skin UI language while the parser walks a skin: it keeps the
// nesting context of the element being parsed (CSkinUIBuildContext), owns
// the model factory that handles the model elements of the same text,
// queues the openings of the native widgets and the bindings to model
// objects, and resolves and runs them all at the end of the build
// (BuildWidgets).
//
// Each element family is a class of its own, made over the build context
// alone (images, knobs and sliders, buttons and switches, texts and edit
// boxes, meters and pads, graphs and rulers, curve viewers, 3D, layout,
// collections, and the services they share: image loading, text styles,
// model bindings, widget attributes, pre-parse declarations); the family's
// header documents each element. The handler owns the context and the
// families, and its members for them forward in one line: each element's
// open and close member, which the element table
// (CSkinUIElementsHandlerRegistration.cpp) binds, and the operations the
// elements share (bindings, attributes, images, cells), which the SKIN
// element and other callers of the handler use. The families reach each
// other through the context, never through the handler.
//
// Ownership: the queued open commands, the model factory, the build context
// and the families.
//
// Threads: the GUI thread, which builds skins; nothing is locked.
class CSkinUIElementsHandler : public virtual ISkinWidgetOpenList
{
public:
  using Attributes = Containers::IConstNamedAttributes;
  // The context a piece of skin inherits (CSkinUIElementsHandlerState.h).
  using CHandlerState = CSkinUIElementsHandlerState;
  // A native widget and a light widget, either or both null.
  using CWidgetPair = CSkinUIBuildContext::CWidgetPair;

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
  void SetWidgetOpenList(ISkinWidgetOpenList* receiver) { m_context.SetOpenListReceiver(receiver); }
  // Given to the root container by BuildWidgets (true unless set).
  void SetOpenWidgetsFlag(bool open) { m_openWidgets = open; }

  // Queue the opening of a widget or of a tool tip or window in the current
  // parent (CSkinUIBuildContext).
  void QueueWidgetOpen(GUI::ICreatableWidget& widget) { m_context.QueueWidgetOpen(widget); }
  void QueueWindowOpen(GUI::IChildCreate& window) { m_context.QueueWindowOpen(window); }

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
  bool OpenModel(const Attributes& attributes);

  // The nesting stacks (CSkinUIBuildContext).
  void PushContainer(Layout::IGroupLayoutCell* container) { m_context.PushContainer(container); }
  void PushTable(Layout::CTableLayoutCell* table) { m_context.PushTable(table); }
  void PushWidgetParent(GUI::IWidget* nativeParent, GUI::ILightWidget* lightHost)
  {
    m_context.PushWidgetParent(nativeParent, lightHost);
  }
  void Push3DParent(GUI::OpenGL::I3DObject* parent) { m_context.Push3DParent(parent); }
  // The inherited font and text colour, changed by the element's font
  // attributes and "text_color" (CSkinUITextStyles).
  void PushTextStyle(const Attributes& attributes);
  void PopContainer() { m_context.PopContainer(); }
  void PopWidgetParent() { m_context.PopWidgetParent(); }
  void Pop3DParent() { m_context.Pop3DParent(); }

  Layout::IGroupLayoutCell* GetCurrentContainer() const { return m_context.GetCurrentContainer(); }
  Layout::CTableLayoutCell* GetCurrentTable() const { return m_context.GetCurrentTable(); }
  CWidgetPair GetCurrentParent() const { return m_context.GetCurrentParent(); }
  GUI::OpenGL::I3DObject* GetCurrent3DParent() const { return m_context.GetCurrent3DParent(); }
  const Graphics::CSharedFont& GetCurrentFont() const { return m_context.GetCurrentFont(); }
  Core::CRGBColor GetCurrentTextColor() const { return m_context.GetCurrentTextColor(); }
  CWidgetPair GetPreviousSibling() const { return m_context.GetPreviousSibling(); }
  bool IsLightMode() const { return m_context.IsLightMode(); }

  // Close handlers: each pops what its elements pushed and answers true
  // (CSkinUIBuildContext).
  bool CloseWidget() { return m_context.CloseWidget(); }
  bool CloseView3D() { return m_context.CloseView3D(); }
  bool CloseGroup() { return m_context.CloseGroup(); }
  bool CloseTable() { return m_context.CloseTable(); }
  bool CloseTableRow() { return m_context.CloseTableRow(); }
  bool Close3DObject() { return m_context.Close3DObject(); }
  // The tool-tip elements push nothing, so their close pops nothing.
  bool CloseTooltip() { return true; }

  CSkinModelFactory& GetModelFactory() { return m_modelFactory; }

  // The element families' members, each forwarding to its family's class,
  // whose header documents it.
  //
  // CSkinUIImageElements.
  bool OpenImage(const Attributes& attributes);
  bool OpenImageGroupBox(const Attributes& attributes);
  // CSkinUIKnobElements.
  bool OpenImageParamKnob(const Attributes& attributes);
  bool OpenImageParamSlider(const Attributes& attributes);
  // CSkinUIImageLoader.
  bool LoadImageAttribute(const Attributes& attributes, const char* name, Graphics::ISharedImage*& image,
                          Graphics::ISharedBitmap*& mouseMask);
  bool LoadImageAttribute(const Attributes& attributes, const std::vector<const char*>& parts,
                          Graphics::ISharedImage*& image, Graphics::ISharedBitmap*& mouseMask);
  bool LoadPushableStateImage(DataModel::GUIWidgets::CPushableImageWidgetGraphics& graphics,
                              const Attributes& attributes, const std::vector<const char*>& parts, int state);
  bool LoadPushableStateImages(DataModel::GUIWidgets::CPushableImageWidgetGraphics& graphics,
                               const Attributes& attributes);
  bool LoadMeterStateImage(DataModel::GUIWidgets::CGUIImageParamMeterGraphics& graphics, const Attributes& attributes,
                           const std::vector<const char*>& parts, int state);
  bool LoadKnobStateImage(DataModel::GUIWidgets::CParamKnobGraphics& graphics, const Attributes& attributes,
                          const std::vector<const char*>& parts, int state);
  bool LoadJoystickThumbImage(DataModel::GUIWidgets::CImageJoystickGraphics& graphics, const Attributes& attributes,
                              const std::vector<const char*>& parts, int state);
  bool LoadGroupBoxImage(DataModel::GUIWidgets::CImageGroupBoxGraphics& graphics, const Attributes& attributes,
                         const std::vector<const char*>& parts, int part);
  GUI::CCursor* LoadCursorAttribute(const Attributes& attributes);
  // CSkinUIButtonElements.
  bool OpenImageParamButton(const Attributes& attributes);
  bool OpenInvisibleParamButton(const Attributes& attributes);
  bool OpenImageParamToggleSwitch(const Attributes& attributes);
  bool OpenInvisibleParamToggleSwitch(const Attributes& attributes);
  bool OpenImageParamMenuButton(const Attributes& attributes);
  bool OpenInvisibleParamMenuButton(const Attributes& attributes);
  bool OpenImageActionButton(const Attributes& attributes);
  bool OpenInvisibleActionButton(const Attributes& attributes);
  // CSkinUITextElements.
  bool OpenText(const Attributes& attributes);
  bool OpenTextField(const Attributes& attributes);
  bool OpenTextEditBox(const Attributes& attributes);
  bool OpenParamTextEditBox(const Attributes& attributes);
  bool OpenParamText(const Attributes& attributes);
  bool OpenParamTextControl(const Attributes& attributes);
  bool SetUpEditBox(GUI::Widgets::CTextEditBoxBase& box, const Attributes& attributes);
  // CSkinUITextStyles.
  static void ApplyFontAttributes(Graphics::IFontDescription& font, const Attributes& attributes);
  bool ApplyTextAttributes(Graphics::CTextDrawer& drawer, const Attributes& attributes);
  static int GetPenStyleAttribute(const Attributes& attributes, const char* name);
  static DataModel::GUIWidgets::E3DDrawStyle GetDrawStyleAttribute(const Attributes& attributes, const char* prefix);
  bool OpenLoadFont(const Attributes& attributes);
  // CSkinUITooltipElements.
  bool OpenTooltip(const Attributes& attributes);
  bool OpenParamTooltip(const Attributes& attributes);
  void ApplyTooltipAttributes(GUI::Widgets::CTooltipBase& tooltip, const Attributes& attributes);
  // CSkinUIMeterAndPadElements.
  bool OpenImageParamMeter(const Attributes& attributes);
  bool OpenImageParamLinearMeter(const Attributes& attributes);
  bool OpenXYParamPad(const Attributes& attributes);
  bool OpenXYZParamScratchPad(const Attributes& attributes);
  bool OpenXYZImageParamJoystick(const Attributes& attributes);
  bool OpenXYZoomSelectPad(const Attributes& attributes);
  // CSkinUIGraphElements.
  bool OpenCurveGraph(const Attributes& attributes);
  bool OpenGrid(const Attributes& attributes);
  bool OpenRuler(const Attributes& attributes);
  bool OpenColorScale(const Attributes& attributes);
  // CSkinUICurveViewerElements.
  bool OpenXYCurvesGraph(const Attributes& attributes);
  bool OpenCurveGrid(const Attributes& attributes);
  bool OpenCurveXScale(const Attributes& attributes);
  bool OpenCurveYScale(const Attributes& attributes);
  bool OpenSurfaceColormap2DPlot(const Attributes& attributes);
  // CSkinUI3DElements.
  bool OpenView3D(const Attributes& attributes);
  bool OpenGrid3D(const Attributes& attributes);
  bool OpenXYCurves3D(const Attributes& attributes);
  bool OpenColorSurface3D(const Attributes& attributes);
  bool Apply3DObjectAttributes(GUI::OpenGL::I3DObject& object, const Attributes& attributes);
  // CSkinUILayoutElements.
  bool OpenTableRow(const Attributes& attributes);
  bool OpenColumn(const Attributes& attributes);
  bool OpenRow(const Attributes& attributes);
  bool OpenCell(const Attributes& attributes);
  bool OpenLayerStack(const Attributes& attributes);
  bool OpenTable(const Attributes& attributes);
  bool OpenGroup(const Attributes& attributes, int layoutType);
  bool AddLayoutCell(Layout::IGroupLayoutCell* cell, const Attributes& attributes);
  bool ApplyLayoutOptions(Layout::ILayoutOptions* options, const Attributes& attributes);
  bool ApplyGroupCellAttributes(Layout::IGroupLayoutCell& cell, const Attributes& attributes);
  bool ApplyGroupLayoutAttributes(Layout::CGroupLayoutCell& cell, const Attributes& attributes);
  GUI::CLightWidgetLayoutCell* CreateLightWidgetCell(GUI::ILightWidget& widget, const Attributes& attributes,
                                                     const Core::C2DSize& size, bool autoWidth, bool autoHeight,
                                                     bool applySize);
  GUI::CWidgetLayoutCell* CreateWidgetCell(GUI::IWidget& widget, const Attributes& attributes,
                                           const Core::C2DSize& size, bool autoWidth, bool autoHeight, bool applySize);
  bool AddWidget(GUI::ILightWidget* widget, const Attributes& attributes, bool mouseSensitive,
                 const Core::C2DSize& size, bool autoWidth, bool autoHeight, bool applySize);
  bool AddNativeWidget(GUI::ICreatableWidget* widget, const Attributes& attributes, const Core::C2DSize& size,
                       bool autoWidth, bool autoHeight, bool applySize);
  bool AddAdapterWidget(GUI::CLightWidgetAdapter& adapter, const Attributes& attributes, const Core::C2DSize& size,
                        bool autoWidth, bool autoHeight, bool applySize);
  // CSkinUICollectionElements.
  bool OpenCollection(const Attributes& attributes);
  bool OpenForEach(const Attributes& attributes);
  bool CloseCollection();
  bool CloseForEach();
  // CSkinUIModelBindings.
  void ConnectParam(Core::TIConnect<IParamObject>& connector, const Attributes& attributes, const char* prefix);
  void ConnectConstParam(Core::TIConnect<IConstParamObject>& connector, const Attributes& attributes);
  void ConnectParamInfo(DataModel::Controls::CParamViewerConfig& config, const Attributes& attributes,
                        const char* prefix);
  void ConnectConstCurve(Core::TIConnect<IConstCurveObject>& connector, const Attributes& attributes,
                         const char* prefix);
  void ConnectConstSurface(Core::TIConnect<IConstSurfaceObject>& connector, const Attributes& attributes);
  void ConnectString(Core::TIConnect<IStringObject>& connector, const Attributes& attributes, const char* prefix);
  void ConnectConstString(Core::TIConnect<IConstStringObject>& connector, const Attributes& attributes,
                          const char* prefix);
  void ConnectAction(Core::TIConnect<DataModel::Objects::IConstAction>& connector, const Attributes& attributes);
  // CSkinUIPreParseDeclarations.
  bool PreParseStringId(const Attributes& attributes);
  bool PreParseParamId(const Attributes& attributes);
  bool PreParseParamInfoId(const Attributes& attributes);
  bool PreParseCurveId(const Attributes& attributes);
  bool PreParseSurfaceId(const Attributes& attributes);
  bool PreParseAction(const Attributes& attributes);
  bool PreParseXYZPad(const Attributes& attributes);
  bool PreParseZoomPad(const Attributes& attributes);
  bool PreParseGrid(const Attributes& attributes);
  bool PreParseXYCurves(const Attributes& attributes);
  bool PreParseView3D(const Attributes& attributes);
  // CSkinUIWidgetAttributes.
  bool ApplyWidgetAttributes(GUI::IWidget& widget, const Attributes& attributes);
  bool ApplyLightWidgetAttributes(GUI::ILightWidget& widget, const Attributes& attributes);
  bool ApplyParamViewerConfig(DataModel::Controls::IParamViewerConfig& config, const Attributes& attributes,
                              const char* prefix);
  bool ApplyParamControlAttributes(DataModel::Controls::CParamControl& control, const Attributes& attributes,
                                   const char* prefix);
  bool PublishControlValue(DataModel::Controls::CParamControl& control, const Attributes& attributes,
                           const char* prefix);
  bool ApplyParamViewerAttributes(DataModel::Controls::IParamViewer& viewer, const Attributes& attributes);
  bool ApplyCurveViewerAttributes(DataModel::Controls::ICurveViewer& viewer, const Attributes& attributes,
                                  const char* prefix);
  bool ApplySurfaceViewerConfigs(DataModel::Controls::ISurfaceViewer& viewer, const Attributes& attributes,
                                 const char* prefix);

private:
  CSkinModelFactory m_modelFactory;
  CSkinWidgetOpenList m_openList;
  bool m_openWidgets = true;
  CSkinUIBuildContext m_context;
  std::unique_ptr<CSkinUIImageElements> m_imageElements;
  std::unique_ptr<CSkinUIKnobElements> m_knobElements;
  std::unique_ptr<CSkinUIImageLoader> m_imageLoader;
  std::unique_ptr<CSkinUIButtonElements> m_buttonElements;
  std::unique_ptr<CSkinUITextElements> m_textElements;
  std::unique_ptr<CSkinUITextStyles> m_textStyles;
  std::unique_ptr<CSkinUITooltipElements> m_tooltipElements;
  std::unique_ptr<CSkinUIMeterAndPadElements> m_meterAndPadElements;
  std::unique_ptr<CSkinUIGraphElements> m_graphElements;
  std::unique_ptr<CSkinUICurveViewerElements> m_curveViewerElements;
  std::unique_ptr<CSkinUI3DElements> m_3DElements;
  std::unique_ptr<CSkinUILayoutElements> m_layoutElements;
  std::unique_ptr<CSkinUICollectionElements> m_collectionElements;
  std::unique_ptr<CSkinUIModelBindings> m_modelBindings;
  std::unique_ptr<CSkinUIPreParseDeclarations> m_preParseDeclarations;
  std::unique_ptr<CSkinUIWidgetAttributes> m_widgetAttributes;
};

} // namespace Tessel::SkinEngine
