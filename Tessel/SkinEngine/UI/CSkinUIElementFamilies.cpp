/*
 * Passes each call for a skin element, an image, a model binding or a set of widget attributes on
 * to the helper object that does the work. The sixteen helpers are made together over one handler,
 * so what they share during a build is reached through it and not through this class. Arguments go
 * through as given and results come back unchanged; no check or report is added on the way. A
 * change of behaviour therefore belongs in a helper, while a new element needs both a helper
 * method and a forward here.
 */
#include "Tessel/SkinEngine/UI/CSkinUIElementFamilies.h"

#include "Tessel/SkinEngine/UI/CSkinUI3DElements.h"
#include "Tessel/SkinEngine/UI/CSkinUIButtonElements.h"
#include "Tessel/SkinEngine/UI/CSkinUICollectionElements.h"
#include "Tessel/SkinEngine/UI/CSkinUICurveViewerElements.h"
#include "Tessel/SkinEngine/UI/CSkinUIGraphElements.h"
#include "Tessel/SkinEngine/UI/CSkinUIImageElements.h"
#include "Tessel/SkinEngine/UI/CSkinUIImageLoader.h"
#include "Tessel/SkinEngine/UI/CSkinUIKnobElements.h"
#include "Tessel/SkinEngine/UI/CSkinUILayoutElements.h"
#include "Tessel/SkinEngine/UI/CSkinUIMeterAndPadElements.h"
#include "Tessel/SkinEngine/UI/CSkinUIModelBindings.h"
#include "Tessel/SkinEngine/UI/CSkinUIPreParseDeclarations.h"
#include "Tessel/SkinEngine/UI/CSkinUITextElements.h"
#include "Tessel/SkinEngine/UI/CSkinUITextStyles.h"
#include "Tessel/SkinEngine/UI/CSkinUITooltipElements.h"
#include "Tessel/SkinEngine/UI/CSkinUIWidgetAttributes.h"

namespace Tessel::SkinEngine {

// The handler is handed to each helper by reference. The curve viewer and collection helpers take
// it as a CSkinUIBuildContext and only store that reference while being constructed, so those two
// ask nothing of the handler yet. It must outlive this object, because they use it on later calls.
// The helpers are made in the order the class declares them, whatever the order of this list, so a
// constructor must not count on another helper being there.
CSkinUIElementFamilies::CSkinUIElementFamilies(CSkinUIElementsHandler& handler)
  : m_imageElements(std::make_unique<CSkinUIImageElements>(handler))
  , m_knobElements(std::make_unique<CSkinUIKnobElements>(handler))
  , m_imageLoader(std::make_unique<CSkinUIImageLoader>(handler))
  , m_buttonElements(std::make_unique<CSkinUIButtonElements>(handler))
  , m_textElements(std::make_unique<CSkinUITextElements>(handler))
  , m_textStyles(std::make_unique<CSkinUITextStyles>(handler))
  , m_tooltipElements(std::make_unique<CSkinUITooltipElements>(handler))
  , m_meterAndPadElements(std::make_unique<CSkinUIMeterAndPadElements>(handler))
  , m_graphElements(std::make_unique<CSkinUIGraphElements>(handler))
  , m_curveViewerElements(std::make_unique<CSkinUICurveViewerElements>(handler))
  , m_3DElements(std::make_unique<CSkinUI3DElements>(handler))
  , m_layoutElements(std::make_unique<CSkinUILayoutElements>(handler))
  , m_collectionElements(std::make_unique<CSkinUICollectionElements>(handler))
  , m_modelBindings(std::make_unique<CSkinUIModelBindings>(handler))
  , m_preParseDeclarations(std::make_unique<CSkinUIPreParseDeclarations>(handler))
  , m_widgetAttributes(std::make_unique<CSkinUIWidgetAttributes>(handler))
{
}

// Defaulted here, where the includes above make the helper types complete: unique_ptr needs the
// full type to delete its object. Moving it to a place that only has forward declarations would
// not compile.
CSkinUIElementFamilies::~CSkinUIElementFamilies() = default;

bool CSkinUIElementFamilies::OpenImage(const Containers::IConstNamedAttributes& attributes)
{
  return m_imageElements->OpenImage(attributes);
}

bool CSkinUIElementFamilies::OpenImageGroupBox(const Containers::IConstNamedAttributes& attributes)
{
  return m_imageElements->OpenImageGroupBox(attributes);
}

// Knob and slider go to one helper object, so anything it keeps between calls is common to both.
bool CSkinUIElementFamilies::OpenImageParamKnob(const Containers::IConstNamedAttributes& attributes)
{
  return m_knobElements->OpenImageParamKnob(attributes);
}

bool CSkinUIElementFamilies::OpenImageParamSlider(const Containers::IConstNamedAttributes& attributes)
{
  return m_knobElements->OpenImageParamSlider(attributes);
}

// image and mouseMask are references to the caller's own pointers, so what the loader assigns is
// seen by the caller after the return. The bool is a separate answer and says nothing here about
// which of the two was set.
bool CSkinUIElementFamilies::LoadImageAttribute(const Containers::IConstNamedAttributes& attributes,
                                                const std::vector<const char*>& parts, Graphics::ISharedImage*& image,
                                                Graphics::ISharedBitmap*& mouseMask)
{
  return m_imageLoader->LoadImageAttribute(attributes, parts, image, mouseMask);
}

// A plain string picks this overload and a vector of parts the other one; const char* does not
// convert to a vector by itself, so the two calls cannot be mixed up.
bool CSkinUIElementFamilies::LoadImageAttribute(const Containers::IConstNamedAttributes& attributes, const char* name,
                                                Graphics::ISharedImage*& image, Graphics::ISharedBitmap*& mouseMask)
{
  return m_imageLoader->LoadImageAttribute(attributes, name, image, mouseMask);
}

// The state number goes through unaltered, with no clamping at this level. The graphics object is
// a reference, so it has to exist before its images are loaded.
bool CSkinUIElementFamilies::LoadPushableStateImage(DataModel::GUIWidgets::CPushableImageWidgetGraphics& graphics,
                                                    const Containers::IConstNamedAttributes& attributes,
                                                    const std::vector<const char*>& parts, int state)
{
  return m_imageLoader->LoadPushableStateImage(graphics, attributes, parts, state);
}

// Here the number is a place in the catalog and not a widget state, though both are plain ints and
// the compiler would accept one for the other.
bool CSkinUIElementFamilies::LoadCatalogImage(Graphics::CImageCatalog& catalog,
                                              const Containers::IConstNamedAttributes& attributes,
                                              const std::vector<const char*>& parts, int index)
{
  return m_imageLoader->LoadCatalogImage(catalog, attributes, parts, index);
}

// The state loaders differ in the graphics class they fill, which is why they have separate names
// and are not one call: each hands its image to another kind of object.
bool CSkinUIElementFamilies::LoadMeterStateImage(DataModel::GUIWidgets::CGUIImageParamMeterGraphics& graphics,
                                                 const Containers::IConstNamedAttributes& attributes,
                                                 const std::vector<const char*>& parts, int state)
{
  return m_imageLoader->LoadMeterStateImage(graphics, attributes, parts, state);
}

bool CSkinUIElementFamilies::LoadKnobStateImage(DataModel::GUIWidgets::CParamKnobGraphics& graphics,
                                                const Containers::IConstNamedAttributes& attributes,
                                                const std::vector<const char*>& parts, int state)
{
  return m_imageLoader->LoadKnobStateImage(graphics, attributes, parts, state);
}

// Same shape as the knob loader, but for the joystick's thumb only, as far as the call tells: no
// image for another part is passed or asked for.
bool CSkinUIElementFamilies::LoadJoystickThumbImage(DataModel::GUIWidgets::CImageJoystickGraphics& graphics,
                                                    const Containers::IConstNamedAttributes& attributes,
                                                    const std::vector<const char*>& parts, int state)
{
  return m_imageLoader->LoadJoystickThumbImage(graphics, attributes, parts, state);
}

// The last argument is a part of the box and not a state, so a caller that loops over it counts
// box parts.
bool CSkinUIElementFamilies::LoadGroupBoxImage(DataModel::GUIWidgets::CImageGroupBoxGraphics& graphics,
                                               const Containers::IConstNamedAttributes& attributes,
                                               const std::vector<const char*>& parts, int part)
{
  return m_imageLoader->LoadGroupBoxImage(graphics, attributes, parts, part);
}

// Takes neither parts nor a state: the loader itself decides which states to go through and under
// which names, where LoadPushableStateImage leaves both to the caller.
bool CSkinUIElementFamilies::LoadPushableStateImages(DataModel::GUIWidgets::CPushableImageWidgetGraphics& graphics,
                                                     const Containers::IConstNamedAttributes& attributes)
{
  return m_imageLoader->LoadPushableStateImages(graphics, attributes);
}

// The one loader here that returns its object and not a bool, so the pointer is also the only
// answer the caller gets. Nothing is kept at this level.
GUI::CCursor* CSkinUIElementFamilies::LoadCursorAttribute(const Containers::IConstNamedAttributes& attributes)
{
  return m_imageLoader->LoadCursorAttribute(attributes);
}

// Buttons come in four kinds, parameter button, toggle switch, menu button and action button, each
// in an image form and an invisible one. All eight openers lead to the same helper, so a new kind
// needs a forward for each form it has.
bool CSkinUIElementFamilies::OpenImageParamButton(const Containers::IConstNamedAttributes& attributes)
{
  return m_buttonElements->OpenImageParamButton(attributes);
}

bool CSkinUIElementFamilies::OpenImageParamToggleSwitch(const Containers::IConstNamedAttributes& attributes)
{
  return m_buttonElements->OpenImageParamToggleSwitch(attributes);
}

bool CSkinUIElementFamilies::OpenImageParamMenuButton(const Containers::IConstNamedAttributes& attributes)
{
  return m_buttonElements->OpenImageParamMenuButton(attributes);
}

bool CSkinUIElementFamilies::OpenImageActionButton(const Containers::IConstNamedAttributes& attributes)
{
  return m_buttonElements->OpenImageActionButton(attributes);
}

// The invisible openers mirror the image ones above by name, but each is a helper method of its
// own: a change to one form does not reach the other through this class.
bool CSkinUIElementFamilies::OpenInvisibleParamButton(const Containers::IConstNamedAttributes& attributes)
{
  return m_buttonElements->OpenInvisibleParamButton(attributes);
}

bool CSkinUIElementFamilies::OpenInvisibleParamToggleSwitch(const Containers::IConstNamedAttributes& attributes)
{
  return m_buttonElements->OpenInvisibleParamToggleSwitch(attributes);
}

bool CSkinUIElementFamilies::OpenInvisibleParamMenuButton(const Containers::IConstNamedAttributes& attributes)
{
  return m_buttonElements->OpenInvisibleParamMenuButton(attributes);
}

bool CSkinUIElementFamilies::OpenInvisibleActionButton(const Containers::IConstNamedAttributes& attributes)
{
  return m_buttonElements->OpenInvisibleActionButton(attributes);
}

bool CSkinUIElementFamilies::OpenText(const Containers::IConstNamedAttributes& attributes)
{
  return m_textElements->OpenText(attributes);
}

bool CSkinUIElementFamilies::OpenTextField(const Containers::IConstNamedAttributes& attributes)
{
  return m_textElements->OpenTextField(attributes);
}

bool CSkinUIElementFamilies::OpenTextEditBox(const Containers::IConstNamedAttributes& attributes)
{
  return m_textElements->OpenTextEditBox(attributes);
}

bool CSkinUIElementFamilies::OpenParamTextEditBox(const Containers::IConstNamedAttributes& attributes)
{
  return m_textElements->OpenParamTextEditBox(attributes);
}

// Works on a box the caller already has, where the openers around it get attributes alone. That
// lets different openers use one set-up, whatever class of box they make, as long as it derives
// from CTextEditBoxBase.
bool CSkinUIElementFamilies::SetUpEditBox(GUI::Widgets::CTextEditBoxBase& box,
                                          const Containers::IConstNamedAttributes& attributes)
{
  return m_textElements->SetUpEditBox(box, attributes);
}

bool CSkinUIElementFamilies::OpenParamText(const Containers::IConstNamedAttributes& attributes)
{
  return m_textElements->OpenParamText(attributes);
}

bool CSkinUIElementFamilies::OpenParamTextControl(const Containers::IConstNamedAttributes& attributes)
{
  return m_textElements->OpenParamTextControl(attributes);
}

// Calls a static function, so no text style object takes part: the font passed in and the
// attributes are all it is given. With no result, a caller cannot learn from it whether an
// attribute was refused.
void CSkinUIElementFamilies::ApplyFontAttributes(Graphics::IFontDescription& font,
                                                 const Containers::IConstNamedAttributes& attributes)
{
  CSkinUITextStyles::ApplyFontAttributes(font, attributes);
}

// Unlike the font call above, this one goes through the helper object and so can use the build's
// current state. Its result should be joined with the caller's other results, or a failure is
// lost.
bool CSkinUIElementFamilies::ApplyTextAttributes(Graphics::CTextDrawer& drawer,
                                                 const Containers::IConstNamedAttributes& attributes)
{
  return m_textStyles->ApplyTextAttributes(drawer, attributes);
}

// Static as well. The XY curves graph calls the CSkinUITextStyles function directly with
// "pen_style", so a rule added only in this forward would not reach it.
int CSkinUIElementFamilies::GetPenStyleAttribute(const Containers::IConstNamedAttributes& attributes, const char* name)
{
  return CSkinUITextStyles::GetPenStyleAttribute(attributes, name);
}

// The result is a draw style and nothing else, so there is no separate sign for an unreadable
// text. The prefix lets one element hold several styles.
DataModel::GUIWidgets::E3DDrawStyle CSkinUIElementFamilies::GetDrawStyleAttribute(
  const Containers::IConstNamedAttributes& attributes, const char* prefix)
{
  return CSkinUITextStyles::GetDrawStyleAttribute(attributes, prefix);
}

// Belongs to the text styles and not to the text elements: it is the same helper object that
// ApplyTextAttributes uses, so both see the same state.
bool CSkinUIElementFamilies::OpenLoadFont(const Containers::IConstNamedAttributes& attributes)
{
  return m_textStyles->OpenLoadFont(attributes);
}

// Sets up a tooltip that already exists and returns nothing, while the two openers below report a
// bool.
void CSkinUIElementFamilies::ApplyTooltipAttributes(GUI::Widgets::CTooltipBase& tooltip,
                                                    const Containers::IConstNamedAttributes& attributes)
{
  m_tooltipElements->ApplyTooltipAttributes(tooltip, attributes);
}

bool CSkinUIElementFamilies::OpenTooltip(const Containers::IConstNamedAttributes& attributes)
{
  return m_tooltipElements->OpenTooltip(attributes);
}

bool CSkinUIElementFamilies::OpenParamTooltip(const Containers::IConstNamedAttributes& attributes)
{
  return m_tooltipElements->OpenParamTooltip(attributes);
}

// Meters, pads and the joystick share one helper object; the six openers from here to
// OpenXYZoomSelectPad all end there.
bool CSkinUIElementFamilies::OpenImageParamMeter(const Containers::IConstNamedAttributes& attributes)
{
  return m_meterAndPadElements->OpenImageParamMeter(attributes);
}

bool CSkinUIElementFamilies::OpenImageParamLinearMeter(const Containers::IConstNamedAttributes& attributes)
{
  return m_meterAndPadElements->OpenImageParamLinearMeter(attributes);
}

bool CSkinUIElementFamilies::OpenXYParamPad(const Containers::IConstNamedAttributes& attributes)
{
  return m_meterAndPadElements->OpenXYParamPad(attributes);
}

bool CSkinUIElementFamilies::OpenXYZParamScratchPad(const Containers::IConstNamedAttributes& attributes)
{
  return m_meterAndPadElements->OpenXYZParamScratchPad(attributes);
}

bool CSkinUIElementFamilies::OpenXYZImageParamJoystick(const Containers::IConstNamedAttributes& attributes)
{
  return m_meterAndPadElements->OpenXYZImageParamJoystick(attributes);
}

bool CSkinUIElementFamilies::OpenXYZoomSelectPad(const Containers::IConstNamedAttributes& attributes)
{
  return m_meterAndPadElements->OpenXYZoomSelectPad(attributes);
}

// Despite the close names, the plain curve graph belongs to the graph elements, while
// OpenXYCurvesGraph goes to the curve viewers. Check the helper before changing either.
bool CSkinUIElementFamilies::OpenCurveGraph(const Containers::IConstNamedAttributes& attributes)
{
  return m_graphElements->OpenCurveGraph(attributes);
}

// The curve grid does not pass through here: it calls a function of the same name that takes the
// text colour as a third argument. A change meant for both grids has to be made below this level.
void CSkinUIElementFamilies::ApplyGridLineAttributes(DataModel::GUIWidgets::CGridGraphics& graphics,
                                                     const Containers::IConstNamedAttributes& attributes)
{
  m_graphElements->ApplyGridLineAttributes(graphics, attributes);
}

// Draws on another helper than OpenCurveGrid, which binds a curve by "curve_id".
bool CSkinUIElementFamilies::OpenGrid(const Containers::IConstNamedAttributes& attributes)
{
  return m_graphElements->OpenGrid(attributes);
}

bool CSkinUIElementFamilies::OpenRuler(const Containers::IConstNamedAttributes& attributes)
{
  return m_graphElements->OpenRuler(attributes);
}

bool CSkinUIElementFamilies::OpenColorScale(const Containers::IConstNamedAttributes& attributes)
{
  return m_graphElements->OpenColorScale(attributes);
}

// The helper pushes a text style first and does not pop it before returning, whether the result is
// true or false. The other curve and surface openers below do the same, so a caller must not treat
// false as if nothing had been opened.
bool CSkinUIElementFamilies::OpenXYCurvesGraph(const Containers::IConstNamedAttributes& attributes)
{
  return m_curveViewerElements->OpenXYCurvesGraph(attributes);
}

// False can come from the viewer set-up, a publication or the insertion, and the caller cannot
// tell which from the result.
bool CSkinUIElementFamilies::OpenCurveGrid(const Containers::IConstNamedAttributes& attributes)
{
  return m_curveViewerElements->OpenCurveGrid(attributes);
}

// Both scales end in one shared routine; they differ in the ruler class and in the margin and
// centring names, "h_margin" and "text_h_align" here against "v_margin" and "text_v_align" for Y.
bool CSkinUIElementFamilies::OpenCurveXScale(const Containers::IConstNamedAttributes& attributes)
{
  return m_curveViewerElements->OpenCurveXScale(attributes);
}

bool CSkinUIElementFamilies::OpenCurveYScale(const Containers::IConstNamedAttributes& attributes)
{
  return m_curveViewerElements->OpenCurveYScale(attributes);
}

// Has a surface and not a curve behind it, so its binding goes through ConnectConstSurface, and it
// falls back on its own pair of colours.
bool CSkinUIElementFamilies::OpenSurfaceColormap2DPlot(const Containers::IConstNamedAttributes& attributes)
{
  return m_curveViewerElements->OpenSurfaceColormap2DPlot(attributes);
}

bool CSkinUIElementFamilies::OpenView3D(const Containers::IConstNamedAttributes& attributes)
{
  return m_3DElements->OpenView3D(attributes);
}

// Takes the object through its interface, so one call serves any class that implements I3DObject,
// whichever opener made it.
bool CSkinUIElementFamilies::Apply3DObjectAttributes(GUI::OpenGL::I3DObject& object,
                                                     const Containers::IConstNamedAttributes& attributes)
{
  return m_3DElements->Apply3DObjectAttributes(object, attributes);
}

bool CSkinUIElementFamilies::OpenGrid3D(const Containers::IConstNamedAttributes& attributes)
{
  return m_3DElements->OpenGrid3D(attributes);
}

bool CSkinUIElementFamilies::OpenXYCurves3D(const Containers::IConstNamedAttributes& attributes)
{
  return m_3DElements->OpenXYCurves3D(attributes);
}

bool CSkinUIElementFamilies::OpenColorSurface3D(const Containers::IConstNamedAttributes& attributes)
{
  return m_3DElements->OpenColorSurface3D(attributes);
}

bool CSkinUIElementFamilies::OpenColumn(const Containers::IConstNamedAttributes& attributes)
{
  return m_layoutElements->OpenColumn(attributes);
}

bool CSkinUIElementFamilies::OpenRow(const Containers::IConstNamedAttributes& attributes)
{
  return m_layoutElements->OpenRow(attributes);
}

// Column, row, cell and table openers share the layout helper, and with it the handler state that
// says where the next cell goes.
bool CSkinUIElementFamilies::OpenCell(const Containers::IConstNamedAttributes& attributes)
{
  return m_layoutElements->OpenCell(attributes);
}

bool CSkinUIElementFamilies::OpenLayerStack(const Containers::IConstNamedAttributes& attributes)
{
  return m_layoutElements->OpenLayerStack(attributes);
}

// The layout type comes beside the attributes, so the caller decides it and not the skin text;
// OpenColumn and OpenRow take attributes alone.
bool CSkinUIElementFamilies::OpenGroup(const Containers::IConstNamedAttributes& attributes, int layoutType)
{
  return m_layoutElements->OpenGroup(attributes, layoutType);
}

bool CSkinUIElementFamilies::OpenTable(const Containers::IConstNamedAttributes& attributes)
{
  return m_layoutElements->OpenTable(attributes);
}

// The cell is a bare pointer and is not deleted here, also when the result is false: who owns it
// afterwards is for the helper to settle.
bool CSkinUIElementFamilies::AddLayoutCell(Layout::IGroupLayoutCell* cell,
                                           const Containers::IConstNamedAttributes& attributes)
{
  return m_layoutElements->AddLayoutCell(cell, attributes);
}

// Takes a pointer where the calls around it take references, and passes a null one on untested.
bool CSkinUIElementFamilies::ApplyLayoutOptions(Layout::ILayoutOptions* options,
                                                const Containers::IConstNamedAttributes& attributes)
{
  return m_layoutElements->ApplyLayoutOptions(options, attributes);
}

bool CSkinUIElementFamilies::ApplyGroupCellAttributes(Layout::IGroupLayoutCell& cell,
                                                      const Containers::IConstNamedAttributes& attributes)
{
  return m_layoutElements->ApplyGroupCellAttributes(cell, attributes);
}

// Wants the concrete CGroupLayoutCell, so a cell known only by its interface can go to
// ApplyGroupCellAttributes but not here.
bool CSkinUIElementFamilies::ApplyGroupLayoutAttributes(Layout::CGroupLayoutCell& cell,
                                                        const Containers::IConstNamedAttributes& attributes)
{
  return m_layoutElements->ApplyGroupLayoutAttributes(cell, attributes);
}

// autoWidth, autoHeight and applySize are three bools in a row: a swapped pair still compiles, so
// their order has to be kept the same from the caller through to the helper. The two axes are
// separate so that one can be fixed while the other is left to the layout.
GUI::CLightWidgetLayoutCell* CSkinUIElementFamilies::CreateLightWidgetCell(GUI::ILightWidget& widget,
  const Containers::IConstNamedAttributes& attributes, const Core::C2DSize& size, bool autoWidth, bool autoHeight,
  bool applySize)
{
  return m_layoutElements->CreateLightWidgetCell(widget, attributes, size, autoWidth, autoHeight, applySize);
}

// The counterpart for a full widget: it gives a CWidgetLayoutCell, which is why the two are not
// one function.
GUI::CWidgetLayoutCell* CSkinUIElementFamilies::CreateWidgetCell(GUI::IWidget& widget,
  const Containers::IConstNamedAttributes& attributes, const Core::C2DSize& size, bool autoWidth, bool autoHeight,
  bool applySize)
{
  return m_layoutElements->CreateWidgetCell(widget, attributes, size, autoWidth, autoHeight, applySize);
}

bool CSkinUIElementFamilies::AddAdapterWidget(GUI::CLightWidgetAdapter& adapter,
                                              const Containers::IConstNamedAttributes& attributes,
                                              const Core::C2DSize& size, bool autoWidth, bool autoHeight,
                                              bool applySize)
{
  return m_layoutElements->AddAdapterWidget(adapter, attributes, size, autoWidth, autoHeight, applySize);
}

// mouseSensitive stands before the size, apart from the other bools. It is a starting value that
// the skin can overrule: the curve viewers are inserted as not sensitive unless their attributes
// say otherwise.
bool CSkinUIElementFamilies::AddWidget(GUI::ILightWidget* widget, const Containers::IConstNamedAttributes& attributes,
                                       bool mouseSensitive, const Core::C2DSize& size, bool autoWidth,
                                       bool autoHeight, bool applySize)
{
  return m_layoutElements->AddWidget(widget, attributes, mouseSensitive, size, autoWidth, autoHeight, applySize);
}

// Has no mouseSensitive argument, so a call cannot be switched from AddWidget by changing the name
// alone.
bool CSkinUIElementFamilies::AddNativeWidget(GUI::ICreatableWidget* widget,
                                             const Containers::IConstNamedAttributes& attributes,
                                             const Core::C2DSize& size, bool autoWidth, bool autoHeight, bool applySize)
{
  return m_layoutElements->AddNativeWidget(widget, attributes, size, autoWidth, autoHeight, applySize);
}

// Items do not appear at the start: the collection gets its item factory at CloseCollection, once
// the content between the two has been recorded. A start must be followed by its own end.
bool CSkinUIElementFamilies::OpenCollection(const Containers::IConstNamedAttributes& attributes)
{
  return m_collectionElements->OpenCollection(attributes);
}

// Pairs with CloseForEach and not with CloseCollection, since each end hands the item factory over
// through a model factory function chosen for it.
bool CSkinUIElementFamilies::OpenForEach(const Containers::IConstNamedAttributes& attributes)
{
  return m_collectionElements->OpenForEach(attributes);
}

// The item factory copies the handler state as it is at this call, and the first item starts from
// it. The close therefore has to run while the container and cell are still those where the
// element stood.
bool CSkinUIElementFamilies::CloseCollection()
{
  return m_collectionElements->CloseCollection();
}

// A true result is no proof that items will follow: it is also given when there was no content to
// repeat.
bool CSkinUIElementFamilies::CloseForEach()
{
  return m_collectionElements->CloseForEach();
}

// No result comes back, so an opener cannot tell from the call whether its identifier was found.
// This holds for all the Connect calls here.
void CSkinUIElementFamilies::ConnectParam(Core::TIConnect<IParamObject>& connector,
                                          const Containers::IConstNamedAttributes& attributes, const char* prefix)
{
  m_modelBindings->ConnectParam(connector, attributes, prefix);
}

// Has no prefix, so two read-only parameters of one element could not be told apart through this
// call.
void CSkinUIElementFamilies::ConnectConstParam(Core::TIConnect<IConstParamObject>& connector,
                                               const Containers::IConstNamedAttributes& attributes)
{
  m_modelBindings->ConnectConstParam(connector, attributes);
}

// Takes a whole viewer configuration and not a connector, unlike the other bindings.
void CSkinUIElementFamilies::ConnectParamInfo(DataModel::Controls::CParamViewerConfig& config,
                                              const Containers::IConstNamedAttributes& attributes, const char* prefix)
{
  m_modelBindings->ConnectParamInfo(config, attributes, prefix);
}

// Null is a valid prefix and is what the curve grid and the scales pass, so a change here must
// keep accepting it.
void CSkinUIElementFamilies::ConnectConstCurve(Core::TIConnect<IConstCurveObject>& connector,
                                               const Containers::IConstNamedAttributes& attributes, const char* prefix)
{
  m_modelBindings->ConnectConstCurve(connector, attributes, prefix);
}

void CSkinUIElementFamilies::ConnectConstSurface(Core::TIConnect<IConstSurfaceObject>& connector,
                                                 const Containers::IConstNamedAttributes& attributes)
{
  m_modelBindings->ConnectConstSurface(connector, attributes);
}

// For a string the widget may write to; ConnectConstString below is for reading only, and the
// connector's type keeps the two apart.
void CSkinUIElementFamilies::ConnectString(Core::TIConnect<IStringObject>& connector,
                                           const Containers::IConstNamedAttributes& attributes, const char* prefix)
{
  m_modelBindings->ConnectString(connector, attributes, prefix);
}

void CSkinUIElementFamilies::ConnectConstString(Core::TIConnect<IConstStringObject>& connector,
                                                const Containers::IConstNamedAttributes& attributes, const char* prefix)
{
  m_modelBindings->ConnectConstString(connector, attributes, prefix);
}

void CSkinUIElementFamilies::ConnectAction(Core::TIConnect<DataModel::Objects::IConstAction>& connector,
                                           const Containers::IConstNamedAttributes& attributes)
{
  m_modelBindings->ConnectAction(connector, attributes);
}

// The pre-parse calls get attributes alone, with no widget, cell or connector, and go to a helper
// apart from those that open elements.
bool CSkinUIElementFamilies::PreParseStringId(const Containers::IConstNamedAttributes& attributes)
{
  return m_preParseDeclarations->PreParseStringId(attributes);
}

bool CSkinUIElementFamilies::PreParseParamId(const Containers::IConstNamedAttributes& attributes)
{
  return m_preParseDeclarations->PreParseParamId(attributes);
}

bool CSkinUIElementFamilies::PreParseParamInfoId(const Containers::IConstNamedAttributes& attributes)
{
  return m_preParseDeclarations->PreParseParamInfoId(attributes);
}

bool CSkinUIElementFamilies::PreParseCurveId(const Containers::IConstNamedAttributes& attributes)
{
  return m_preParseDeclarations->PreParseCurveId(attributes);
}

bool CSkinUIElementFamilies::PreParseSurfaceId(const Containers::IConstNamedAttributes& attributes)
{
  return m_preParseDeclarations->PreParseSurfaceId(attributes);
}

bool CSkinUIElementFamilies::PreParseAction(const Containers::IConstNamedAttributes& attributes)
{
  return m_preParseDeclarations->PreParseAction(attributes);
}

bool CSkinUIElementFamilies::PreParseXYZPad(const Containers::IConstNamedAttributes& attributes)
{
  return m_preParseDeclarations->PreParseXYZPad(attributes);
}

bool CSkinUIElementFamilies::PreParseZoomPad(const Containers::IConstNamedAttributes& attributes)
{
  return m_preParseDeclarations->PreParseZoomPad(attributes);
}

bool CSkinUIElementFamilies::PreParseGrid(const Containers::IConstNamedAttributes& attributes)
{
  return m_preParseDeclarations->PreParseGrid(attributes);
}

// OpenXYCurvesGraph binds two curves, from "x_curve_id" and "y_curve_id", which a call made for a
// single "curve_id" would miss.
bool CSkinUIElementFamilies::PreParseXYCurves(const Containers::IConstNamedAttributes& attributes)
{
  return m_preParseDeclarations->PreParseXYCurves(attributes);
}

bool CSkinUIElementFamilies::PreParseView3D(const Containers::IConstNamedAttributes& attributes)
{
  return m_preParseDeclarations->PreParseView3D(attributes);
}

// Full and light widgets have separate interfaces and separate calls, so an attribute meant for
// both has to be handled in both helper methods.
bool CSkinUIElementFamilies::ApplyWidgetAttributes(GUI::IWidget& widget,
                                                   const Containers::IConstNamedAttributes& attributes)
{
  return m_widgetAttributes->ApplyWidgetAttributes(widget, attributes);
}

bool CSkinUIElementFamilies::ApplyLightWidgetAttributes(GUI::ILightWidget& widget,
                                                        const Containers::IConstNamedAttributes& attributes)
{
  return m_widgetAttributes->ApplyLightWidgetAttributes(widget, attributes);
}

bool CSkinUIElementFamilies::ApplyParamViewerConfig(DataModel::Controls::IParamViewerConfig& config,
                                                    const Containers::IConstNamedAttributes& attributes,
                                                    const char* prefix)
{
  return m_widgetAttributes->ApplyParamViewerConfig(config, attributes, prefix);
}

bool CSkinUIElementFamilies::ApplyParamControlAttributes(DataModel::Controls::CParamControl& control,
                                                         const Containers::IConstNamedAttributes& attributes,
                                                         const char* prefix)
{
  return m_widgetAttributes->ApplyParamControlAttributes(control, attributes, prefix);
}

// Takes the control and the prefix again because nothing is remembered at this level after
// ApplyParamControlAttributes.
bool CSkinUIElementFamilies::PublishControlValue(DataModel::Controls::CParamControl& control,
                                                 const Containers::IConstNamedAttributes& attributes,
                                                 const char* prefix)
{
  return m_widgetAttributes->PublishControlValue(control, attributes, prefix);
}

bool CSkinUIElementFamilies::ApplyParamViewerAttributes(DataModel::Controls::IParamViewer& viewer,
                                                        const Containers::IConstNamedAttributes& attributes)
{
  return m_widgetAttributes->ApplyParamViewerAttributes(viewer, attributes);
}

// The prefix has another form than in ConnectConstCurve: for its X curve the XY graph passes
// "x_curve." here and "x_" there. The two are not interchangeable.
bool CSkinUIElementFamilies::ApplyCurveViewerAttributes(DataModel::Controls::ICurveViewer& viewer,
                                                        const Containers::IConstNamedAttributes& attributes,
                                                        const char* prefix)
{
  return m_widgetAttributes->ApplyCurveViewerAttributes(viewer, attributes, prefix);
}

// The colour map passes a null prefix, as its viewer attributes already carry "x_", "y_" and "z_"
// for the three axes.
bool CSkinUIElementFamilies::ApplySurfaceViewerConfigs(DataModel::Controls::ISurfaceViewer& viewer,
                                                       const Containers::IConstNamedAttributes& attributes,
                                                       const char* prefix)
{
  return m_widgetAttributes->ApplySurfaceViewerConfigs(viewer, attributes, prefix);
}

} // namespace Tessel::SkinEngine
