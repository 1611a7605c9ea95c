/*
 * Turns the parser's calls for skin elements into widgets, bindings and layout by passing each one
 * to the helper object that handles its element family. The constructor builds the helpers around
 * one shared m_context, links the shared services into it, and registers the element handlers
 * last. During the parse the open and close members change the context's stacks and queue work.
 * BuildWidgets then links the model, sets the root layout and runs the queued openings, in that
 * order. Reset drops an unfinished build, and serves both construction and destruction.
 */
#include "Tessel/SkinEngine/UI/CSkinUIElementsHandler.h"

#include "Tessel/SkinEngine/UI/CSkinUI3DElements.h"
#include "Tessel/SkinEngine/UI/CSkinUIButtonElements.h"
#include "Tessel/SkinEngine/UI/CSkinUICollectionElements.h"
#include "Tessel/SkinEngine/UI/CSkinUICurveViewerElements.h"
#include "Tessel/SkinEngine/UI/CSkinUIElementsHandlerState.h"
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
#include "Tessel/SkinEngine/UI/ISkinUI.h"
#include "foundation/CoreUtilities/CMemMessageLog.h"
#include "gui/Layout/IGroupLayoutCell.h"

namespace Tessel::SkinEngine {

// Members are built in the order the header declares them, not in the order of this list. That
// puts m_modelFactory and m_openList before m_context, and m_context before every family that
// takes a reference to it. Keep that order when adding a member: a family declared above m_context
// would receive a context that is not constructed yet. Destruction runs the other way, so the
// context outlives the families. The context also receives *this while the families are still
// unbuilt, so its constructor can keep the reference but must not call back through it.
CSkinUIElementsHandler::CSkinUIElementsHandler(CoreUtilities::CMemMessageLog* log, CSkinParser* parser,
                                               ISkinUI& skinUI, GUI::CResourcesManager* resources,
                                               ISkinUI* parentSkinUI)
  : m_modelFactory(log, parser, &skinUI.GetModel(), nullptr)
  , m_context(log, parser, skinUI, parentSkinUI, resources, m_modelFactory, *this)
  , m_imageElements(std::make_unique<CSkinUIImageElements>(m_context))
  , m_knobElements(std::make_unique<CSkinUIKnobElements>(m_context))
  , m_imageLoader(std::make_unique<CSkinUIImageLoader>(m_context))
  , m_buttonElements(std::make_unique<CSkinUIButtonElements>(m_context))
  , m_textElements(std::make_unique<CSkinUITextElements>(m_context))
  , m_textStyles(std::make_unique<CSkinUITextStyles>(m_context))
  , m_tooltipElements(std::make_unique<CSkinUITooltipElements>(m_context))
  , m_meterAndPadElements(std::make_unique<CSkinUIMeterAndPadElements>(m_context))
  , m_graphElements(std::make_unique<CSkinUIGraphElements>(m_context))
  , m_curveViewerElements(std::make_unique<CSkinUICurveViewerElements>(m_context))
  , m_3DElements(std::make_unique<CSkinUI3DElements>(m_context))
  , m_layoutElements(std::make_unique<CSkinUILayoutElements>(m_context))
  , m_collectionElements(std::make_unique<CSkinUICollectionElements>(m_context))
  , m_modelBindings(std::make_unique<CSkinUIModelBindings>(m_context))
  , m_preParseDeclarations(std::make_unique<CSkinUIPreParseDeclarations>(m_context))
  , m_widgetAttributes(std::make_unique<CSkinUIWidgetAttributes>(m_context))
{
  // The shared services can be handed over only now, because all families must exist first:
  // m_imageElements, for example, is made before m_imageLoader. A family's constructor therefore
  // cannot use another family through the context. The pointers are raw and stay owned by the
  // unique_ptr members, so replacing one of those objects later would also need a new SetServices
  // call.
  m_context.SetServices({m_layoutElements.get(), m_widgetAttributes.get(), m_modelBindings.get(), m_imageLoader.get(),
                         m_textStyles.get()});
  // The factory was built with a null second model. It gets one only for a skin nested in another;
  // a top-level skin keeps working on its own model alone.
  if (parentSkinUI != nullptr)
    m_modelFactory.SetSecondModel(&parentSkinUI->GetModel());
  // Reset goes through m_collectionElements, so it can run only after the initializer list has
  // built the families. It comes before registration so that the parser gets handlers whose state
  // is already empty.
  Reset();
  // Only the handlers of the build pass are registered here. A caller that wants the pre-parse
  // pass has to call RegisterPreParseHandlers itself.
  RegisterElementHandlers();
}

// The clean-up has to happen in the body, while all members are alive: Reset uses the open list,
// the context, the collection family and the model factory, and these are destroyed only after the
// body ends.
CSkinUIElementsHandler::~CSkinUIElementsHandler()
{
  Reset();
}

// Leaves m_openWidgets as it is. After SetOpenWidgetsFlag(false), a Reset and a second build,
// BuildWidgets still passes false to the root container until the flag is set again.
void CSkinUIElementsHandler::Reset()
{
  // Queued openings go first and are not run, so that no command from the abandoned build is left
  // when the context and the model are emptied below.
  m_openList.Clear();
  m_context.Clear();
  // Their collections may be gone already: forgotten, not touched.
  m_collectionElements->ForgetItemFactories();
  // The model goes last, once the queue, the stacks and the item factories have let go of the
  // build.
  m_modelFactory.Clean();
}

// Writes to this handler's own list even when SetWidgetOpenList has sent the context's openings
// elsewhere. That lets the context of another handler name this one as its receiver without the
// call being passed on again. The list takes over the command; the object is the key by which
// RemoveOpen finds the entry.
void CSkinUIElementsHandler::QueueOpen(GUI::IChildCreate* object, Core::ICommand* command)
{
  m_openList.QueueOpen(object, command);
}

// Withdraws an opening by its object, since the caller need not have kept the command. An object
// that goes away before BuildWidgets runs has to be withdrawn this way, because the queue refers
// to it by plain pointer.
void CSkinUIElementsHandler::RemoveOpen(GUI::IChildCreate* object)
{
  m_openList.RemoveOpen(object);
}

// Call it once the whole skin text has been parsed, when every binding and opening is in its
// queue. The steps depend on their order: link, set the layout, open, release the item factories.
bool CSkinUIElementsHandler::BuildWidgets()
{
  // Linking comes first so that widgets find their model objects connected when they open. The
  // result is only kept for the return value: a failed link does not stop the steps below, so the
  // skin still appears, with the unresolved bindings missing.
  const bool linked = m_modelFactory.LinkObjects();
  // Takes the container of the saved state and not the top of the container stack, because the
  // root is where this skin was placed, whatever its elements pushed. With no saved container the
  // layout step is skipped and the openings still run.
  if (Layout::IGroupLayoutCell* root = m_context.GetSavedState().container)
    root->EnableLayout(m_openWidgets);
  // Logged between linking and opening, so messages of the link phase stand above this line and
  // those of the openings below it.
  m_context.LogMessage(CoreUtilities::CMemMessageLog::kInformation, "Building widgets...");
  // Runs after EnableLayout, so the root container already knows whether its layout is on when the
  // first widget opens.
  m_openList.OpenAll();
  // Released only after OpenAll, so the factories can go on queueing here while the openings run.
  // The factories are still alive at this point and can be told to stop, whereas Reset only
  // forgets them.
  m_collectionElements->ReleaseItemFactories();
  return linked;
}

// Pairs with SetState: a caller can take the state, let other skin text be built and then put the
// same state back. Inside nested elements it still reports the saved container, not the innermost
// one; GetCurrentState gives that.
CSkinUIElementsHandler::CHandlerState CSkinUIElementsHandler::GetState() const
{
  return m_context.GetState();
}

// Changes more than the saved copy, since it also moves the insertion point of the state's
// container. Call it before parsing the piece of skin that should land there, not halfway through
// an element.
void CSkinUIElementsHandler::SetState(const CHandlerState& state)
{
  m_context.SetState(state);
}

// For example, inside a group within a row this reports the group's container, while GetState
// would still report the one the skin started from. With nothing pushed, the answer falls back to
// the saved state.
CSkinUIElementsHandler::CHandlerState CSkinUIElementsHandler::GetCurrentState() const
{
  return m_context.GetCurrentState();
}

// The answer is that of the model factory alone.
bool CSkinUIElementsHandler::OpenModel(const Containers::IConstNamedAttributes& attributes)
{
  const bool result = m_modelFactory.OnModelStart(attributes);
  // Copied after OnModelStart and without testing its result, so the parent's priority is the one
  // that stands, even if the start set another or failed. A top-level skin has no parent and keeps
  // its own priority.
  if (ISkinUI* parent = m_context.GetParentSkinUI())
    m_context.GetSkinUI().SetRefreshPriority(parent->GetRefreshPriority());
  return result;
}

// The handler offers no matching pop, unlike for containers, widget parents and 3D parents. A
// style pushed here is left for an element's close handler to pop, so push one only for an element
// whose close does that.
void CSkinUIElementsHandler::PushTextStyle(const Containers::IConstNamedAttributes& attributes)
{
  m_textStyles->PushTextStyle(attributes);
}

// The answer of the open members goes back to the caller unchanged, here and in the families
// below. A failure is therefore decided and reported in the family class, and the handler adds no
// check or message of its own.
bool CSkinUIElementsHandler::OpenImage(const Containers::IConstNamedAttributes& attributes)
{
  return m_imageElements->OpenImage(attributes);
}

bool CSkinUIElementsHandler::OpenImageGroupBox(const Containers::IConstNamedAttributes& attributes)
{
  return m_imageElements->OpenImageGroupBox(attributes);
}

// Knobs and sliders share one family object, apart from the plain images and group boxes, although
// all of them load their pictures through the shared image loader.
bool CSkinUIElementsHandler::OpenImageParamKnob(const Containers::IConstNamedAttributes& attributes)
{
  return m_knobElements->OpenImageParamKnob(attributes);
}

bool CSkinUIElementsHandler::OpenImageParamSlider(const Containers::IConstNamedAttributes& attributes)
{
  return m_knobElements->OpenImageParamSlider(attributes);
}

// Both pointers are passed on by reference and the handler sets neither, so what they hold after a
// false answer is decided by the loader. Start them at null if they are read without testing the
// result.
bool CSkinUIElementsHandler::LoadImageAttribute(const Containers::IConstNamedAttributes& attributes, const char* name,
                                                Graphics::ISharedImage*& image, Graphics::ISharedBitmap*& mouseMask)
{
  return m_imageLoader->LoadImageAttribute(attributes, name, image, mouseMask);
}

// There is no separate success flag as with the image loads; the returned pointer is the whole
// answer.
GUI::CCursor* CSkinUIElementsHandler::LoadCursorAttribute(const Containers::IConstNamedAttributes& attributes)
{
  return m_imageLoader->LoadCursorAttribute(attributes);
}

// The overload is chosen by the type of the third-from-last argument: a plain string takes the
// single-name version and a vector takes this one. A braced list of two literals such as {"a",
// "b"} arrives here, but {"a"} converts directly to const char* and takes the other version. Pass
// a named vector when there may be just one part.
bool CSkinUIElementsHandler::LoadImageAttribute(const Containers::IConstNamedAttributes& attributes,
                                                const std::vector<const char*>& parts, Graphics::ISharedImage*& image,
                                                Graphics::ISharedBitmap*& mouseMask)
{
  return m_imageLoader->LoadImageAttribute(attributes, parts, image, mouseMask);
}

bool CSkinUIElementsHandler::LoadPushableStateImage(DataModel::GUIWidgets::CPushableImageWidgetGraphics& graphics,
                                                    const Containers::IConstNamedAttributes& attributes,
                                                    const std::vector<const char*>& parts, int state)
{
  return m_imageLoader->LoadPushableStateImage(graphics, attributes, parts, state);
}

// Takes neither name parts nor a state, so the loader chooses which states to load.
// LoadPushableStateImage is the call for one state picked by the caller.
bool CSkinUIElementsHandler::LoadPushableStateImages(DataModel::GUIWidgets::CPushableImageWidgetGraphics& graphics,
                                                     const Containers::IConstNamedAttributes& attributes)
{
  return m_imageLoader->LoadPushableStateImages(graphics, attributes);
}

bool CSkinUIElementsHandler::LoadMeterStateImage(DataModel::GUIWidgets::CGUIImageParamMeterGraphics& graphics,
                                                 const Containers::IConstNamedAttributes& attributes,
                                                 const std::vector<const char*>& parts, int state)
{
  return m_imageLoader->LoadMeterStateImage(graphics, attributes, parts, state);
}

bool CSkinUIElementsHandler::LoadKnobStateImage(DataModel::GUIWidgets::CParamKnobGraphics& graphics,
                                                const Containers::IConstNamedAttributes& attributes,
                                                const std::vector<const char*>& parts, int state)
{
  return m_imageLoader->LoadKnobStateImage(graphics, attributes, parts, state);
}

bool CSkinUIElementsHandler::LoadJoystickThumbImage(DataModel::GUIWidgets::CImageJoystickGraphics& graphics,
                                                    const Containers::IConstNamedAttributes& attributes,
                                                    const std::vector<const char*>& parts, int state)
{
  return m_imageLoader->LoadJoystickThumbImage(graphics, attributes, parts, state);
}

// The last argument selects a part of the box, where the loads above take a state. Both are plain
// int, so the compiler will not notice one passed for the other.
bool CSkinUIElementsHandler::LoadGroupBoxImage(DataModel::GUIWidgets::CImageGroupBoxGraphics& graphics,
                                               const Containers::IConstNamedAttributes& attributes,
                                               const std::vector<const char*>& parts, int part)
{
  return m_imageLoader->LoadGroupBoxImage(graphics, attributes, parts, part);
}

bool CSkinUIElementsHandler::OpenImageParamButton(const Containers::IConstNamedAttributes& attributes)
{
  return m_buttonElements->OpenImageParamButton(attributes);
}

bool CSkinUIElementsHandler::OpenImageParamToggleSwitch(const Containers::IConstNamedAttributes& attributes)
{
  return m_buttonElements->OpenImageParamToggleSwitch(attributes);
}

bool CSkinUIElementsHandler::OpenImageParamMenuButton(const Containers::IConstNamedAttributes& attributes)
{
  return m_buttonElements->OpenImageParamMenuButton(attributes);
}

bool CSkinUIElementsHandler::OpenImageActionButton(const Containers::IConstNamedAttributes& attributes)
{
  return m_buttonElements->OpenImageActionButton(attributes);
}

// The invisible variants take the same attributes argument as the image buttons and go to the same
// family object, so behaviour meant for both kinds belongs in that family and not here.
bool CSkinUIElementsHandler::OpenInvisibleParamButton(const Containers::IConstNamedAttributes& attributes)
{
  return m_buttonElements->OpenInvisibleParamButton(attributes);
}

bool CSkinUIElementsHandler::OpenInvisibleParamToggleSwitch(const Containers::IConstNamedAttributes& attributes)
{
  return m_buttonElements->OpenInvisibleParamToggleSwitch(attributes);
}

bool CSkinUIElementsHandler::OpenInvisibleParamMenuButton(const Containers::IConstNamedAttributes& attributes)
{
  return m_buttonElements->OpenInvisibleParamMenuButton(attributes);
}

bool CSkinUIElementsHandler::OpenInvisibleActionButton(const Containers::IConstNamedAttributes& attributes)
{
  return m_buttonElements->OpenInvisibleActionButton(attributes);
}

bool CSkinUIElementsHandler::OpenText(const Containers::IConstNamedAttributes& attributes)
{
  return m_textElements->OpenText(attributes);
}

bool CSkinUIElementsHandler::OpenTextField(const Containers::IConstNamedAttributes& attributes)
{
  return m_textElements->OpenTextField(attributes);
}

bool CSkinUIElementsHandler::OpenTextEditBox(const Containers::IConstNamedAttributes& attributes)
{
  return m_textElements->OpenTextEditBox(attributes);
}

bool CSkinUIElementsHandler::OpenParamTextEditBox(const Containers::IConstNamedAttributes& attributes)
{
  return m_textElements->OpenParamTextEditBox(attributes);
}

bool CSkinUIElementsHandler::OpenParamText(const Containers::IConstNamedAttributes& attributes)
{
  return m_textElements->OpenParamText(attributes);
}

bool CSkinUIElementsHandler::OpenParamTextControl(const Containers::IConstNamedAttributes& attributes)
{
  return m_textElements->OpenParamTextControl(attributes);
}

// Works on a box the caller has already made. It takes the base class, so one setup serves every
// edit box type derived from it.
bool CSkinUIElementsHandler::SetUpEditBox(GUI::Widgets::CTextEditBoxBase& box,
                                          const Containers::IConstNamedAttributes& attributes)
{
  return m_textElements->SetUpEditBox(box, attributes);
}

// Static, and calls the family's static function without touching m_textStyles. It can be used
// without a handler, and it cannot see the inherited font of the context: only the font and the
// attributes passed in count. Nothing is returned, so a caller learns of no failure.
void CSkinUIElementsHandler::ApplyFontAttributes(Graphics::IFontDescription& font,
                                                 const Containers::IConstNamedAttributes& attributes)
{
  CSkinUITextStyles::ApplyFontAttributes(font, attributes);
}

// Goes through the m_textStyles object, unlike the static helpers around it, so its outcome can
// depend on the text style inherited at this point of the parse. Call it while the element's
// surrounding styles are still on the stack.
bool CSkinUIElementsHandler::ApplyTextAttributes(Graphics::CTextDrawer& drawer,
                                                 const Containers::IConstNamedAttributes& attributes)
{
  return m_textStyles->ApplyTextAttributes(drawer, attributes);
}

int CSkinUIElementsHandler::GetPenStyleAttribute(const Containers::IConstNamedAttributes& attributes, const char* name)
{
  return CSkinUITextStyles::GetPenStyleAttribute(attributes, name);
}

DataModel::GUIWidgets::E3DDrawStyle CSkinUIElementsHandler::GetDrawStyleAttribute(
  const Containers::IConstNamedAttributes& attributes, const char* prefix)
{
  return CSkinUITextStyles::GetDrawStyleAttribute(attributes, prefix);
}

// An element handler that lives in a shared service: the family that applies fonts is also the one
// that loads them.
bool CSkinUIElementsHandler::OpenLoadFont(const Containers::IConstNamedAttributes& attributes)
{
  return m_textStyles->OpenLoadFont(attributes);
}

// Must leave the nesting stacks as it found them, because CloseTooltip pops nothing. Anything
// pushed here would stay on top and be inherited by the elements that follow.
bool CSkinUIElementsHandler::OpenTooltip(const Containers::IConstNamedAttributes& attributes)
{
  return m_tooltipElements->OpenTooltip(attributes);
}

bool CSkinUIElementsHandler::OpenParamTooltip(const Containers::IConstNamedAttributes& attributes)
{
  return m_tooltipElements->OpenParamTooltip(attributes);
}

void CSkinUIElementsHandler::ApplyTooltipAttributes(GUI::Widgets::CTooltipBase& tooltip,
                                                    const Containers::IConstNamedAttributes& attributes)
{
  m_tooltipElements->ApplyTooltipAttributes(tooltip, attributes);
}

bool CSkinUIElementsHandler::OpenImageParamMeter(const Containers::IConstNamedAttributes& attributes)
{
  return m_meterAndPadElements->OpenImageParamMeter(attributes);
}

bool CSkinUIElementsHandler::OpenImageParamLinearMeter(const Containers::IConstNamedAttributes& attributes)
{
  return m_meterAndPadElements->OpenImageParamLinearMeter(attributes);
}

bool CSkinUIElementsHandler::OpenXYParamPad(const Containers::IConstNamedAttributes& attributes)
{
  return m_meterAndPadElements->OpenXYParamPad(attributes);
}

bool CSkinUIElementsHandler::OpenXYZParamScratchPad(const Containers::IConstNamedAttributes& attributes)
{
  return m_meterAndPadElements->OpenXYZParamScratchPad(attributes);
}

bool CSkinUIElementsHandler::OpenXYZImageParamJoystick(const Containers::IConstNamedAttributes& attributes)
{
  return m_meterAndPadElements->OpenXYZImageParamJoystick(attributes);
}

bool CSkinUIElementsHandler::OpenXYZoomSelectPad(const Containers::IConstNamedAttributes& attributes)
{
  return m_meterAndPadElements->OpenXYZoomSelectPad(attributes);
}

bool CSkinUIElementsHandler::OpenCurveGraph(const Containers::IConstNamedAttributes& attributes)
{
  return m_graphElements->OpenCurveGraph(attributes);
}

bool CSkinUIElementsHandler::OpenGrid(const Containers::IConstNamedAttributes& attributes)
{
  return m_graphElements->OpenGrid(attributes);
}

bool CSkinUIElementsHandler::OpenRuler(const Containers::IConstNamedAttributes& attributes)
{
  return m_graphElements->OpenRuler(attributes);
}

bool CSkinUIElementsHandler::OpenColorScale(const Containers::IConstNamedAttributes& attributes)
{
  return m_graphElements->OpenColorScale(attributes);
}

bool CSkinUIElementsHandler::OpenXYCurvesGraph(const Containers::IConstNamedAttributes& attributes)
{
  return m_curveViewerElements->OpenXYCurvesGraph(attributes);
}

bool CSkinUIElementsHandler::OpenCurveGrid(const Containers::IConstNamedAttributes& attributes)
{
  return m_curveViewerElements->OpenCurveGrid(attributes);
}

bool CSkinUIElementsHandler::OpenCurveXScale(const Containers::IConstNamedAttributes& attributes)
{
  return m_curveViewerElements->OpenCurveXScale(attributes);
}

bool CSkinUIElementsHandler::OpenCurveYScale(const Containers::IConstNamedAttributes& attributes)
{
  return m_curveViewerElements->OpenCurveYScale(attributes);
}

bool CSkinUIElementsHandler::OpenSurfaceColormap2DPlot(const Containers::IConstNamedAttributes& attributes)
{
  return m_curveViewerElements->OpenSurfaceColormap2DPlot(attributes);
}

// A view and the objects inside it have separate closes, CloseView3D and Close3DObject. A new 3D
// element must be bound to the close that undoes exactly what its open pushes, or the 3D parent of
// later elements will be wrong.
bool CSkinUIElementsHandler::OpenView3D(const Containers::IConstNamedAttributes& attributes)
{
  return m_3DElements->OpenView3D(attributes);
}

bool CSkinUIElementsHandler::OpenGrid3D(const Containers::IConstNamedAttributes& attributes)
{
  return m_3DElements->OpenGrid3D(attributes);
}

bool CSkinUIElementsHandler::OpenXYCurves3D(const Containers::IConstNamedAttributes& attributes)
{
  return m_3DElements->OpenXYCurves3D(attributes);
}

bool CSkinUIElementsHandler::OpenColorSurface3D(const Containers::IConstNamedAttributes& attributes)
{
  return m_3DElements->OpenColorSurface3D(attributes);
}

bool CSkinUIElementsHandler::Apply3DObjectAttributes(GUI::OpenGL::I3DObject& object,
                                                     const Containers::IConstNamedAttributes& attributes)
{
  return m_3DElements->Apply3DObjectAttributes(object, attributes);
}

bool CSkinUIElementsHandler::OpenColumn(const Containers::IConstNamedAttributes& attributes)
{
  return m_layoutElements->OpenColumn(attributes);
}

bool CSkinUIElementsHandler::OpenRow(const Containers::IConstNamedAttributes& attributes)
{
  return m_layoutElements->OpenRow(attributes);
}

bool CSkinUIElementsHandler::OpenCell(const Containers::IConstNamedAttributes& attributes)
{
  return m_layoutElements->OpenCell(attributes);
}

bool CSkinUIElementsHandler::OpenLayerStack(const Containers::IConstNamedAttributes& attributes)
{
  return m_layoutElements->OpenLayerStack(attributes);
}

// Rows and tables close through their own context members, CloseTableRow and CloseTable, and not
// through CloseGroup. The current row is part of the state that GetState and SetState carry, so a
// nested piece of skin can continue in the right row.
bool CSkinUIElementsHandler::OpenTableRow(const Containers::IConstNamedAttributes& attributes)
{
  return m_layoutElements->OpenTableRow(attributes);
}

bool CSkinUIElementsHandler::OpenTable(const Containers::IConstNamedAttributes& attributes)
{
  return m_layoutElements->OpenTable(attributes);
}

// The layout type comes from the caller and not from the attributes. Because of this second
// argument it does not have the shape of the other open members, and whoever binds it to an
// element has to supply the type.
bool CSkinUIElementsHandler::OpenGroup(const Containers::IConstNamedAttributes& attributes, int layoutType)
{
  return m_layoutElements->OpenGroup(attributes, layoutType);
}

bool CSkinUIElementsHandler::AddLayoutCell(Layout::IGroupLayoutCell* cell,
                                           const Containers::IConstNamedAttributes& attributes)
{
  return m_layoutElements->AddLayoutCell(cell, attributes);
}

bool CSkinUIElementsHandler::ApplyLayoutOptions(Layout::ILayoutOptions* options,
                                                const Containers::IConstNamedAttributes& attributes)
{
  return m_layoutElements->ApplyLayoutOptions(options, attributes);
}

bool CSkinUIElementsHandler::ApplyGroupCellAttributes(Layout::IGroupLayoutCell& cell,
                                                      const Containers::IConstNamedAttributes& attributes)
{
  return m_layoutElements->ApplyGroupCellAttributes(cell, attributes);
}

// Needs the concrete CGroupLayoutCell, whereas ApplyGroupCellAttributes accepts the interface.
// Code that holds only an IGroupLayoutCell can therefore use just the other one.
bool CSkinUIElementsHandler::ApplyGroupLayoutAttributes(Layout::CGroupLayoutCell& cell,
                                                        const Containers::IConstNamedAttributes& attributes)
{
  return m_layoutElements->ApplyGroupLayoutAttributes(cell, attributes);
}

// Hands the cell back to the caller, while the Add members below report only success. The three
// flags at the end are all bool, so a swapped pair still compiles: true, false, true turns on
// autoWidth and applySize and leaves autoHeight off.
GUI::CLightWidgetLayoutCell* CSkinUIElementsHandler::CreateLightWidgetCell(GUI::ILightWidget& widget,
  const Containers::IConstNamedAttributes& attributes, const Core::C2DSize& size, bool autoWidth, bool autoHeight,
  bool applySize)
{
  return m_layoutElements->CreateLightWidgetCell(widget, attributes, size, autoWidth, autoHeight, applySize);
}

GUI::CWidgetLayoutCell* CSkinUIElementsHandler::CreateWidgetCell(GUI::IWidget& widget,
  const Containers::IConstNamedAttributes& attributes, const Core::C2DSize& size, bool autoWidth, bool autoHeight,
  bool applySize)
{
  return m_layoutElements->CreateWidgetCell(widget, attributes, size, autoWidth, autoHeight, applySize);
}

// The mouseSensitive flag stands before the size and the other three flags after it. The native
// and adapter versions have no such flag, so moving a call from one to another means dropping or
// adding that argument.
bool CSkinUIElementsHandler::AddWidget(GUI::ILightWidget* widget, const Containers::IConstNamedAttributes& attributes,
                                       bool mouseSensitive, const Core::C2DSize& size, bool autoWidth,
                                       bool autoHeight, bool applySize)
{
  return m_layoutElements->AddWidget(widget, attributes, mouseSensitive, size, autoWidth, autoHeight, applySize);
}

bool CSkinUIElementsHandler::AddNativeWidget(GUI::ICreatableWidget* widget,
                                             const Containers::IConstNamedAttributes& attributes,
                                             const Core::C2DSize& size, bool autoWidth, bool autoHeight, bool applySize)
{
  return m_layoutElements->AddNativeWidget(widget, attributes, size, autoWidth, autoHeight, applySize);
}

// Takes the adapter by reference, so the caller must have one; the two Add members above take
// pointers.
bool CSkinUIElementsHandler::AddAdapterWidget(GUI::CLightWidgetAdapter& adapter,
                                              const Containers::IConstNamedAttributes& attributes,
                                              const Core::C2DSize& size, bool autoWidth, bool autoHeight,
                                              bool applySize)
{
  return m_layoutElements->AddAdapterWidget(adapter, attributes, size, autoWidth, autoHeight, applySize);
}

// Item factories made for collections outlive the closing tag. They stay with the family until
// BuildWidgets releases them or Reset forgets them, so a build that is given up must end in Reset.
bool CSkinUIElementsHandler::OpenCollection(const Containers::IConstNamedAttributes& attributes)
{
  return m_collectionElements->OpenCollection(attributes);
}

bool CSkinUIElementsHandler::OpenForEach(const Containers::IConstNamedAttributes& attributes)
{
  return m_collectionElements->OpenForEach(attributes);
}

// Closing goes to the collection family and not to the context, since the family keeps state of
// its own between open and close. Its answer is passed on, where the context's close handlers
// answer true.
bool CSkinUIElementsHandler::CloseCollection()
{
  return m_collectionElements->CloseCollection();
}

bool CSkinUIElementsHandler::CloseForEach()
{
  return m_collectionElements->CloseForEach();
}

// The connector is not yet connected when this returns: the binding is queued and resolved by
// LinkObjects at the start of BuildWidgets. It is passed by reference, so it has to stay alive and
// in place until then. Nothing is returned here; an identifier that cannot be resolved shows up as
// a false result of BuildWidgets. The same holds for the other Connect members.
void CSkinUIElementsHandler::ConnectParam(Core::TIConnect<IParamObject>& connector,
                                          const Containers::IConstNamedAttributes& attributes, const char* prefix)
{
  m_modelBindings->ConnectParam(connector, attributes, prefix);
}

void CSkinUIElementsHandler::ConnectConstParam(Core::TIConnect<IConstParamObject>& connector,
                                               const Containers::IConstNamedAttributes& attributes)
{
  m_modelBindings->ConnectConstParam(connector, attributes);
}

// Fills a viewer's configuration instead of a connector, but is still a model binding. Settings
// read straight from the attributes go through ApplyParamViewerConfig.
void CSkinUIElementsHandler::ConnectParamInfo(DataModel::Controls::CParamViewerConfig& config,
                                              const Containers::IConstNamedAttributes& attributes, const char* prefix)
{
  m_modelBindings->ConnectParamInfo(config, attributes, prefix);
}

void CSkinUIElementsHandler::ConnectConstCurve(Core::TIConnect<IConstCurveObject>& connector,
                                               const Containers::IConstNamedAttributes& attributes, const char* prefix)
{
  m_modelBindings->ConnectConstCurve(connector, attributes, prefix);
}

void CSkinUIElementsHandler::ConnectConstSurface(Core::TIConnect<IConstSurfaceObject>& connector,
                                                 const Containers::IConstNamedAttributes& attributes)
{
  m_modelBindings->ConnectConstSurface(connector, attributes);
}

void CSkinUIElementsHandler::ConnectString(Core::TIConnect<IStringObject>& connector,
                                           const Containers::IConstNamedAttributes& attributes, const char* prefix)
{
  m_modelBindings->ConnectString(connector, attributes, prefix);
}

void CSkinUIElementsHandler::ConnectConstString(Core::TIConnect<IConstStringObject>& connector,
                                                const Containers::IConstNamedAttributes& attributes, const char* prefix)
{
  m_modelBindings->ConnectConstString(connector, attributes, prefix);
}

void CSkinUIElementsHandler::ConnectAction(Core::TIConnect<DataModel::Objects::IConstAction>& connector,
                                           const Containers::IConstNamedAttributes& attributes)
{
  m_modelBindings->ConnectAction(connector, attributes);
}

// The pre-parse members are registered as start handlers only. No close follows them, so they must
// not push anything on the nesting stacks.
bool CSkinUIElementsHandler::PreParseStringId(const Containers::IConstNamedAttributes& attributes)
{
  return m_preParseDeclarations->PreParseStringId(attributes);
}

bool CSkinUIElementsHandler::PreParseParamId(const Containers::IConstNamedAttributes& attributes)
{
  return m_preParseDeclarations->PreParseParamId(attributes);
}

bool CSkinUIElementsHandler::PreParseParamInfoId(const Containers::IConstNamedAttributes& attributes)
{
  return m_preParseDeclarations->PreParseParamInfoId(attributes);
}

bool CSkinUIElementsHandler::PreParseCurveId(const Containers::IConstNamedAttributes& attributes)
{
  return m_preParseDeclarations->PreParseCurveId(attributes);
}

bool CSkinUIElementsHandler::PreParseSurfaceId(const Containers::IConstNamedAttributes& attributes)
{
  return m_preParseDeclarations->PreParseSurfaceId(attributes);
}

bool CSkinUIElementsHandler::PreParseAction(const Containers::IConstNamedAttributes& attributes)
{
  return m_preParseDeclarations->PreParseAction(attributes);
}

// From here on the declarations belong to interface elements that the build pass meets again: a 3D
// view's attributes, for instance, go to PreParseView3D in one pass and to OpenView3D in the
// other. If an identifier attribute of such an element changes, check both places.
bool CSkinUIElementsHandler::PreParseXYZPad(const Containers::IConstNamedAttributes& attributes)
{
  return m_preParseDeclarations->PreParseXYZPad(attributes);
}

bool CSkinUIElementsHandler::PreParseZoomPad(const Containers::IConstNamedAttributes& attributes)
{
  return m_preParseDeclarations->PreParseZoomPad(attributes);
}

bool CSkinUIElementsHandler::PreParseGrid(const Containers::IConstNamedAttributes& attributes)
{
  return m_preParseDeclarations->PreParseGrid(attributes);
}

bool CSkinUIElementsHandler::PreParseXYCurves(const Containers::IConstNamedAttributes& attributes)
{
  return m_preParseDeclarations->PreParseXYCurves(attributes);
}

bool CSkinUIElementsHandler::PreParseView3D(const Containers::IConstNamedAttributes& attributes)
{
  return m_preParseDeclarations->PreParseView3D(attributes);
}

// For native widgets; light widgets have the separate member below, because the two share no
// parameter type here. An adapter that joins both kinds may need each call for its own side.
bool CSkinUIElementsHandler::ApplyWidgetAttributes(GUI::IWidget& widget,
                                                   const Containers::IConstNamedAttributes& attributes)
{
  return m_widgetAttributes->ApplyWidgetAttributes(widget, attributes);
}

bool CSkinUIElementsHandler::ApplyLightWidgetAttributes(GUI::ILightWidget& widget,
                                                        const Containers::IConstNamedAttributes& attributes)
{
  return m_widgetAttributes->ApplyLightWidgetAttributes(widget, attributes);
}

bool CSkinUIElementsHandler::ApplyParamViewerConfig(DataModel::Controls::IParamViewerConfig& config,
                                                    const Containers::IConstNamedAttributes& attributes,
                                                    const char* prefix)
{
  return m_widgetAttributes->ApplyParamViewerConfig(config, attributes, prefix);
}

// Acts on a control that can change its parameter, while ApplyParamViewerAttributes takes the
// viewer interface. The prefix is handed on so that an element with several controls can keep
// their attributes apart.
bool CSkinUIElementsHandler::ApplyParamControlAttributes(DataModel::Controls::CParamControl& control,
                                                         const Containers::IConstNamedAttributes& attributes,
                                                         const char* prefix)
{
  return m_widgetAttributes->ApplyParamControlAttributes(control, attributes, prefix);
}

// Kept apart from ApplyParamControlAttributes, which does not call it from here: a caller that
// wants the control's value published has to ask for it as a step of its own.
bool CSkinUIElementsHandler::PublishControlValue(DataModel::Controls::CParamControl& control,
                                                 const Containers::IConstNamedAttributes& attributes,
                                                 const char* prefix)
{
  return m_widgetAttributes->PublishControlValue(control, attributes, prefix);
}

bool CSkinUIElementsHandler::ApplyParamViewerAttributes(DataModel::Controls::IParamViewer& viewer,
                                                        const Containers::IConstNamedAttributes& attributes)
{
  return m_widgetAttributes->ApplyParamViewerAttributes(viewer, attributes);
}

bool CSkinUIElementsHandler::ApplyCurveViewerAttributes(DataModel::Controls::ICurveViewer& viewer,
                                                        const Containers::IConstNamedAttributes& attributes,
                                                        const char* prefix)
{
  return m_widgetAttributes->ApplyCurveViewerAttributes(viewer, attributes, prefix);
}

bool CSkinUIElementsHandler::ApplySurfaceViewerConfigs(DataModel::Controls::ISurfaceViewer& viewer,
                                                       const Containers::IConstNamedAttributes& attributes,
                                                       const char* prefix)
{
  return m_widgetAttributes->ApplySurfaceViewerConfigs(viewer, attributes, prefix);
}

} // namespace Tessel::SkinEngine
