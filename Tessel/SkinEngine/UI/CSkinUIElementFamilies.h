/*
 * Gives one object a flat set of members whose work is done by sixteen separate helper objects,
 * one for each family of skin elements or shared services. A call comes in with an element's
 * attributes, goes to the family that owns that member, and the family can call back through the
 * handler reference it was built with to use another family's members. The families thus depend on
 * the handler and not on each other's headers. The object holds nothing but the owning pointers to
 * the families, so their lifetime is tied to the handler's.
 */
#pragma once

#include <memory>
#include <vector>

#include "audio/Plugin/SkinModelObjectTypes.h"
#include "foundation/Core/TIConnect.h"
#include "gui/OpenGL/E3DDrawStyle.h"

namespace Tessel::Containers {
// Declarations are enough for the types below because the members take and return them only by
// pointer or reference. A source file that calls a method on one of them, or converts a derived
// object to it, has to include the real header. The param, curve, surface and string interfaces
// and the draw style enumeration come from the included headers instead.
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
// With only a declaration the compiler doesn't know which boxes derive from this class. A caller
// that passes a concrete edit box to SetUpEditBox needs that box's full definition for the
// conversion to compile.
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

// The family classes stay incomplete here, so a change inside a family's header doesn't force
// every user of this header to rebuild. The price is that anything that destroys a family must be
// compiled where its definition is visible.
class CSkinModelFactory;
class CSkinUI3DElements;
class CSkinUIButtonElements;
class CSkinUICollectionElements;
class CSkinUICurveViewerElements;
// The handler can only be declared here. Its own definition needs this class complete, as it
// derives from it, so including the handler's header would make the two headers depend on each
// other.
class CSkinUIElementsHandler;
class CSkinUIGraphElements;
class CSkinUIImageElements;
class CSkinUIImageLoader;
class CSkinUIKnobElements;
class CSkinUILayoutElements;
class CSkinUIMeterAndPadElements;
class CSkinUIModelBindings;
class CSkinUIPreParseDeclarations;
class CSkinUITextElements;
class CSkinUITextStyles;
class CSkinUITooltipElements;
class CSkinUIWidgetAttributes;

// The element families of a skin UI elements handler, and the handler's
// members that stand for them: each member forwards to its family's class,
// whose header documents it. The handler derives from this class, so the
// members are the handler's own (the element table binds them as such).
// A new element is a family member here, its family class, and a row in
// the element table (CSkinUIElementsHandlerRegistration.cpp).
//
// Threads: the GUI thread, as the handler.
class CSkinUIElementFamilies
{
public:
  using Attributes = Containers::IConstNamedAttributes;

  // A copy would need families of its own, since unique_ptr can't be copied, and those families
  // would have to refer to the new handler and not the old one. Declaring the copy operations also
  // stops the compiler from generating move operations, which would leave moved families referring
  // to the handler they came from.
  CSkinUIElementFamilies(const CSkinUIElementFamilies&) = delete;
  CSkinUIElementFamilies& operator=(const CSkinUIElementFamilies&) = delete;

  // CSkinUIImageElements.
  bool OpenImage(const Attributes& attributes);
  // Members that take only the attributes and return bool share one member pointer type, so they
  // can stand in the same table. Adding a parameter to one of them, even with a default value,
  // changes that type and it no longer fits.
  bool OpenImageGroupBox(const Attributes& attributes);
  // CSkinUIKnobElements.
  bool OpenImageParamKnob(const Attributes& attributes);
  bool OpenImageParamSlider(const Attributes& attributes);
  // CSkinUIImageLoader.
  bool LoadImageAttribute(const Attributes& attributes, const std::vector<const char*>& parts,
                          Graphics::ISharedImage*& image, Graphics::ISharedBitmap*& mouseMask);
  // The overload is chosen by the third argument: a plain string picks this one, and a braced list
  // of two or more strings picks the vector one. A braced list with a single string, such as
  // {"a"}, also picks this one, because initialising a pointer from it ranks above building a
  // vector. Both overloads take references to the caller's pointers, so one call can set the image
  // and the mouse mask together.
  bool LoadImageAttribute(const Attributes& attributes, const char* name, Graphics::ISharedImage*& image,
                          Graphics::ISharedBitmap*& mouseMask);
  // The parts vector holds bare character pointers and copies no text, so the strings must stay
  // alive at least for the length of the call. The same goes for the other loaders that take
  // parts.
  bool LoadPushableStateImage(DataModel::GUIWidgets::CPushableImageWidgetGraphics& graphics,
                              const Attributes& attributes, const std::vector<const char*>& parts, int state);
  bool LoadCatalogImage(Graphics::CImageCatalog& catalog, const Attributes& attributes,
                        const std::vector<const char*>& parts, int index);
  bool LoadMeterStateImage(DataModel::GUIWidgets::CGUIImageParamMeterGraphics& graphics, const Attributes& attributes,
                           const std::vector<const char*>& parts, int state);
  bool LoadKnobStateImage(DataModel::GUIWidgets::CParamKnobGraphics& graphics, const Attributes& attributes,
                          const std::vector<const char*>& parts, int state);
  bool LoadJoystickThumbImage(DataModel::GUIWidgets::CImageJoystickGraphics& graphics, const Attributes& attributes,
                              const std::vector<const char*>& parts, int state);
  bool LoadGroupBoxImage(DataModel::GUIWidgets::CImageGroupBoxGraphics& graphics, const Attributes& attributes,
                         const std::vector<const char*>& parts, int part);
  // The caller gives neither parts nor a state, so the choice of names and states is made behind
  // this call, unlike in LoadPushableStateImage, where the caller picks them one at a time.
  bool LoadPushableStateImages(DataModel::GUIWidgets::CPushableImageWidgetGraphics& graphics,
                               const Attributes& attributes);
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
  // A static member has no object, so it can't go through m_textStyles and its result can depend
  // only on its arguments and static data. It can be called without a handler, but it can't be
  // bound as a member pointer.
  static int GetPenStyleAttribute(const Attributes& attributes, const char* name);
  static DataModel::GUIWidgets::E3DDrawStyle GetDrawStyleAttribute(const Attributes& attributes, const char* prefix);
  bool OpenLoadFont(const Attributes& attributes);
  // CSkinUITooltipElements.
  void ApplyTooltipAttributes(GUI::Widgets::CTooltipBase& tooltip, const Attributes& attributes);
  bool OpenTooltip(const Attributes& attributes);
  bool OpenParamTooltip(const Attributes& attributes);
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
  void ApplyGridLineAttributes(DataModel::GUIWidgets::CGridGraphics& graphics, const Attributes& attributes);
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
  bool OpenGroup(const Attributes& attributes, int layoutType);
  // Column and row take no layout type, which gives them the attributes-only signature that
  // OpenGroup lacks because of its extra int.
  bool OpenColumn(const Attributes& attributes);
  bool OpenRow(const Attributes& attributes);
  bool OpenCell(const Attributes& attributes);
  bool OpenLayerStack(const Attributes& attributes);
  bool OpenTable(const Attributes& attributes);
  bool AddLayoutCell(Layout::IGroupLayoutCell* cell, const Attributes& attributes);
  bool ApplyLayoutOptions(Layout::ILayoutOptions* options, const Attributes& attributes);
  bool ApplyGroupCellAttributes(Layout::IGroupLayoutCell& cell, const Attributes& attributes);
  bool ApplyGroupLayoutAttributes(Layout::CGroupLayoutCell& cell, const Attributes& attributes);
  // The three flags at the end are plain bools side by side, so swapping two of them compiles
  // without a word. Keep the order width, height, apply size, which the cell and widget members
  // below share.
  GUI::CLightWidgetLayoutCell* CreateLightWidgetCell(GUI::ILightWidget& widget, const Attributes& attributes,
                                                     const Core::C2DSize& size, bool autoWidth, bool autoHeight,
                                                     bool applySize);
  GUI::CWidgetLayoutCell* CreateWidgetCell(GUI::IWidget& widget, const Attributes& attributes,
                                           const Core::C2DSize& size, bool autoWidth, bool autoHeight, bool applySize);
  bool AddAdapterWidget(GUI::CLightWidgetAdapter& adapter, const Attributes& attributes, const Core::C2DSize& size,
                        bool autoWidth, bool autoHeight, bool applySize);
  // Here mouseSensitive comes before the size, while the other three flags come after it.
  // AddNativeWidget has no such flag, so a call can't be changed from one to the other by renaming
  // alone.
  bool AddWidget(GUI::ILightWidget* widget, const Attributes& attributes, bool mouseSensitive,
                 const Core::C2DSize& size, bool autoWidth, bool autoHeight, bool applySize);
  bool AddNativeWidget(GUI::ICreatableWidget* widget, const Attributes& attributes, const Core::C2DSize& size,
                       bool autoWidth, bool autoHeight, bool applySize);
  // CSkinUICollectionElements.
  bool OpenCollection(const Attributes& attributes);
  bool OpenForEach(const Attributes& attributes);
  // Closing takes no attributes, so whatever it needs from the matching open must have been kept
  // since then. Only collections and for-each elements have a closing member in this class.
  bool CloseCollection();
  bool CloseForEach();
  // CSkinUIModelBindings.
  void ConnectParam(Core::TIConnect<IParamObject>& connector, const Attributes& attributes, const char* prefix);
  // A connector for a const interface is a different template instance from one for the writable
  // interface, and a reference to one doesn't bind to the other, hence separate members. These
  // calls return nothing; their outcome is left in the connector passed in. Without a prefix
  // parameter, the caller has no way to choose between two such bindings in one set of attributes.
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
  // These have the same signature as the attributes-only Open members, so binding one in place of
  // the other in a table compiles. Only the name tells them apart.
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

protected:
  // Makes the families over the handler, which is not yet built: they only
  // keep the reference.
  explicit CSkinUIElementFamilies(CSkinUIElementsHandler& handler);
  // Virtual, so that this is the handler's primary base, at the handler's
  // own address: the element table's member pointers then need no
  // adjustment of the object they are called on.
  virtual ~CSkinUIElementFamilies();

  // Members are initialised in declaration order, whatever order an initializer list uses, and
  // destroyed in reverse, so m_widgetAttributes goes first and this one last. A family's
  // constructor can't count on a family declared after it: the image elements come before
  // m_imageLoader. Since this base is destroyed after the handler's own part, a family's
  // destructor must not use the handler.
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
  // A new family pointer also needs its class declared above and its object made in the
  // constructor, or its forwarding members would call through null. Both the constructor and the
  // destructor have to be defined where the family classes are complete, since the constructor
  // must be able to destroy the families already made if a later one throws.
  std::unique_ptr<CSkinUIWidgetAttributes> m_widgetAttributes;
};

} // namespace Tessel::SkinEngine
