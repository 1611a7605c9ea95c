#include "Tessel/SkinEngine/UI/CSkinUIElementsHandler.h"

#include <cmath>
#include <cstring>

#include "Tessel/SkinEngine/CSkinModel.h"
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
#include "Tessel/SkinEngine/UI/CSkinUIElementsHandlerState.h"
#include "Tessel/SkinEngine/UI/ISkinUI.h"
#include "Tessel/SkinEngine/UI/QueueOpenCommands.h"
#include "foundation/Containers/NamedAttributeReads.h"
#include "foundation/CoreUtilities/CMemMessageLog.h"
#include "graphics/CFont.h"
#include "graphics/CFontManager.h"
#include "graphics/SystemFonts.h"
#include "gui/Layout/CTableLayoutCell.h"
#include "gui/Layout/IGroupLayoutCell.h"

namespace Tessel::SkinEngine {

namespace {

// The top of a stack, or the inherited value when it is empty.
template <typename T>
T TopOr(const std::vector<T>& stack, const T& inherited)
{
  return stack.empty() ? inherited : stack.back();
}

template <typename T>
void PopIfAny(std::vector<T>& stack)
{
  if (!stack.empty())
    stack.pop_back();
}

} // namespace

CSkinUIElementsHandler::CHandlerState::CHandlerState()
  : font(Graphics::CFontManager::GetInstance(), Graphics::GetDefaultFontDescription())
{
  font.SetWeight(400);
  font.SetUnderline(false);
}

CSkinUIElementsHandler::CHandlerState& CSkinUIElementsHandler::CHandlerState::operator=(const CHandlerState& other)
{
  container = other.container;
  containerCell = other.containerCell;
  cellLink = other.cellLink;
  table = other.table;
  tableRow = other.tableRow;
  rowLink = other.rowLink;
  nativeParent = other.nativeParent;
  lightHost = other.lightHost;
  previousSibling = other.previousSibling;
  parent3D = other.parent3D;
  font.CopyFrom(other.font);
  textColor = other.textColor;
  lightMode = other.lightMode;
  return *this;
}

CSkinUIElementsHandler::CSkinUIElementsHandler(CoreUtilities::CMemMessageLog* log, CSkinParser* parser,
                                               ISkinUI& skinUI, GUI::CResourcesManager* resources,
                                               ISkinUI* parentSkinUI)
  : m_parser(parser)
  , m_log(log)
  , m_resources(resources)
  , m_modelFactory(log, parser, &skinUI.GetModel(), nullptr)
  , m_skinUI(skinUI)
  , m_parentSkinUI(parentSkinUI)
  , m_openListReceiver(this)
  , m_savedState(std::make_unique<CHandlerState>())
  , m_imageElements(std::make_unique<CSkinUIImageElements>(*this))
  , m_knobElements(std::make_unique<CSkinUIKnobElements>(*this))
  , m_imageLoader(std::make_unique<CSkinUIImageLoader>(*this))
  , m_buttonElements(std::make_unique<CSkinUIButtonElements>(*this))
  , m_textElements(std::make_unique<CSkinUITextElements>(*this))
  , m_textStyles(std::make_unique<CSkinUITextStyles>(*this))
  , m_tooltipElements(std::make_unique<CSkinUITooltipElements>(*this))
  , m_meterAndPadElements(std::make_unique<CSkinUIMeterAndPadElements>(*this))
  , m_graphElements(std::make_unique<CSkinUIGraphElements>(*this))
  , m_curveViewerElements(std::make_unique<CSkinUICurveViewerElements>(*this))
  , m_3DElements(std::make_unique<CSkinUI3DElements>(*this))
  , m_layoutElements(std::make_unique<CSkinUILayoutElements>(*this))
  , m_collectionElements(std::make_unique<CSkinUICollectionElements>(*this))
  , m_modelBindings(std::make_unique<CSkinUIModelBindings>(*this))
  , m_preParseDeclarations(std::make_unique<CSkinUIPreParseDeclarations>(*this))
  , m_widgetAttributes(std::make_unique<CSkinUIWidgetAttributes>(*this))
{
  if (parentSkinUI != nullptr)
    m_modelFactory.SetSecondModel(&parentSkinUI->GetModel());
  Reset();
  RegisterElementHandlers();
}

CSkinUIElementsHandler::~CSkinUIElementsHandler()
{
  Reset();
}

void CSkinUIElementsHandler::Reset()
{
  m_openList.Clear();
  m_containers.clear();
  m_tables.clear();
  m_3DParents.clear();
  m_refusedViews.clear();
  m_parents.clear();
  m_fonts.clear();
  m_textColors.clear();
  // Their collections may be gone already: forgotten, not touched.
  m_itemFactories.clear();
  m_cellMark = {};
  m_rowMark = {};
  m_modelFactory.Clean();
}

void CSkinUIElementsHandler::QueueOpen(GUI::IChildCreate* object, Core::ICommand* command)
{
  m_openList.QueueOpen(object, command);
}

void CSkinUIElementsHandler::RemoveOpen(GUI::IChildCreate* object)
{
  m_openList.RemoveOpen(object);
}

void CSkinUIElementsHandler::SetWidgetOpenList(ISkinWidgetOpenList* receiver)
{
  m_openListReceiver = receiver != nullptr ? receiver : this;
}

void CSkinUIElementsHandler::QueueWidgetOpen(GUI::ICreatableWidget& widget)
{
  // A light host wins over a native parent: the free function would prefer
  // the widget, so only one of the two is handed on.
  const CWidgetPair parent = GetCurrentParent();
  if (parent.second != nullptr)
    SkinEngine::QueueWidgetOpen(*m_openListReceiver, widget, nullptr, parent.second, m_previousSibling.first);
  else
    SkinEngine::QueueWidgetOpen(*m_openListReceiver, widget, parent.first, nullptr, m_previousSibling.first);
}

void CSkinUIElementsHandler::QueueWindowOpen(GUI::IChildCreate& window)
{
  const CWidgetPair parent = GetCurrentParent();
  if (parent.second != nullptr)
    SkinEngine::QueueWindowOpen(*m_openListReceiver, window, nullptr, parent.second);
  else
    SkinEngine::QueueWindowOpen(*m_openListReceiver, window, parent.first, nullptr);
}

bool CSkinUIElementsHandler::BuildWidgets()
{
  const bool linked = m_modelFactory.LinkObjects();
  if (m_savedState->container != nullptr)
    m_savedState->container->EnableLayout(m_openWidgets);
  if (m_log != nullptr)
    m_log->Log(CoreUtilities::CMemMessageLog::kInformation, "Building widgets...", 0);
  m_openList.OpenAll();
  ReleaseItemFactories();
  return linked;
}

CSkinUIElementsHandler::CHandlerState CSkinUIElementsHandler::GetState() const
{
  CHandlerState state(*m_savedState);
  state.previousSibling = m_previousSibling;
  if (state.container != nullptr)
    state.containerCell = state.container->GetCurrentCell();
  if (state.table != nullptr)
    state.tableRow = state.table->GetCurrentRow();
  LinkToMarks(state);
  return state;
}

void CSkinUIElementsHandler::SetState(const CHandlerState& state)
{
  *m_savedState = state;
  if (state.container != nullptr)
    state.container->SetCurrentCell(state.containerCell);
  if (state.table != nullptr)
    state.table->SetCurrentRow(state.tableRow);
  m_previousSibling = state.previousSibling;
  m_cellMark = {state.container, state.containerCell, state.cellLink};
  m_rowMark = {state.table, state.tableRow, state.rowLink};
}

void CSkinUIElementsHandler::LinkToMarks(CHandlerState& state) const
{
  state.cellLink = m_cellMark.LinkAt(state.container, state.containerCell);
  state.rowLink = m_rowMark.LinkAt(state.table, state.tableRow);
}

CSkinUIElementsHandler::CHandlerState CSkinUIElementsHandler::GetCurrentState() const
{
  CHandlerState state(*m_savedState);
  state.container = GetCurrentContainer();
  state.table = GetCurrentTable();
  const CWidgetPair parent = GetCurrentParent();
  state.nativeParent = parent.first;
  state.lightHost = parent.second;
  state.previousSibling = m_previousSibling;
  state.parent3D = GetCurrent3DParent();
  state.textColor = GetCurrentTextColor();
  state.font.CopyFrom(GetCurrentFont());
  state.containerCell = state.container != nullptr ? state.container->GetCurrentCell() : nullptr;
  state.tableRow = state.table != nullptr ? state.table->GetCurrentRow() : nullptr;
  LinkToMarks(state);
  return state;
}

bool CSkinUIElementsHandler::OpenModel(const Containers::IConstNamedAttributes& attributes)
{
  const bool result = m_modelFactory.OnModelStart(attributes);
  if (m_parentSkinUI != nullptr)
    m_skinUI.SetRefreshPriority(m_parentSkinUI->GetRefreshPriority());
  return result;
}

bool CSkinUIElementsHandler::OpenTableRow(const Containers::IConstNamedAttributes& attributes)
{
  PushTextStyle(attributes);
  Layout::CTableLayoutCell* table = GetCurrentTable();
  if (table == nullptr) {
    LogError("Cannot TABLE_ROW element outside a TABLE element.");
    return false;
  }
  Layout::CTableLayoutCell::SRowOptions row;
  const char* height = attributes.GetValue("height");
  if (height != nullptr && *height != 0) {
    if (height[std::strlen(height) - 1] == '%') {
      // Unreadable or beyond the float range: no ratio.
      const float percent = Containers::GetFloatAttribute(attributes, "height", NAN);
      if (std::isfinite(percent))
        row.heightRatio = 0.01f * percent;
    }
    else
      row.height = Containers::GetIntAttribute(attributes, "height", row.height);
  }
  table->AddRow(row);
  // A row added to an inherited table belongs to this skin, not to the table's.
  if (table == m_savedState->table) {
    if (Layout::ITableLayoutRow* added = table->GetCurrentRow())
      m_skinUI.AddTableRow(added);
  }
  return true;
}

void CSkinUIElementsHandler::PushWidgetParent(GUI::IWidget* nativeParent, GUI::ILightWidget* lightHost)
{
  m_parents.emplace_back(nativeParent, lightHost);
}

void CSkinUIElementsHandler::PopContainer()
{
  PopIfAny(m_fonts);
  PopIfAny(m_textColors);
  PopIfAny(m_containers);
}

void CSkinUIElementsHandler::PopWidgetParent()
{
  if (m_parents.empty()) {
    m_previousSibling = m_savedState->previousSibling;
    return;
  }
  m_previousSibling = m_parents.back();
  m_parents.pop_back();
}

void CSkinUIElementsHandler::Pop3DParent()
{
  PopIfAny(m_3DParents);
}

Layout::IGroupLayoutCell* CSkinUIElementsHandler::GetCurrentContainer() const
{
  return TopOr(m_containers, m_savedState->container);
}

Layout::CTableLayoutCell* CSkinUIElementsHandler::GetCurrentTable() const
{
  return TopOr(m_tables, m_savedState->table);
}

CSkinUIElementsHandler::CWidgetPair CSkinUIElementsHandler::GetCurrentParent() const
{
  return TopOr(m_parents, CWidgetPair(m_savedState->nativeParent, m_savedState->lightHost));
}

GUI::OpenGL::I3DObject* CSkinUIElementsHandler::GetCurrent3DParent() const
{
  return TopOr(m_3DParents, m_savedState->parent3D);
}

void CSkinUIElementsHandler::Hang3DObject(GUI::OpenGL::I3DObject* object)
{
  GUI::OpenGL::I3DObject* parent = GetCurrent3DParent();
  if (parent == nullptr || object == nullptr)
    return;
  parent->AddChild(object);
  if (m_3DParents.empty())
    m_skinUI.Add3DObject(parent, object);
  Push3DParent(object);
}

const Graphics::CSharedFont& CSkinUIElementsHandler::GetCurrentFont() const
{
  return m_fonts.empty() ? m_savedState->font : m_fonts.back();
}

Core::CRGBColor CSkinUIElementsHandler::GetCurrentTextColor() const
{
  return TopOr(m_textColors, m_savedState->textColor);
}

bool CSkinUIElementsHandler::IsLightMode() const
{
  return m_savedState->lightMode;
}

bool CSkinUIElementsHandler::CloseWidget()
{
  PopWidgetParent();
  PopContainer();
  return true;
}

bool CSkinUIElementsHandler::CloseView3D()
{
  // A refused view pushed its text style alone.
  const bool refused = !m_refusedViews.empty() && m_refusedViews.back();
  PopIfAny(m_refusedViews);
  if (refused) {
    PopIfAny(m_fonts);
    PopIfAny(m_textColors);
    return true;
  }
  Pop3DParent();
  return CloseWidget();
}

bool CSkinUIElementsHandler::CloseGroup()
{
  PopContainer();
  return true;
}

bool CSkinUIElementsHandler::CloseTable()
{
  PopIfAny(m_tables);
  PopContainer();
  return true;
}

bool CSkinUIElementsHandler::CloseTableRow()
{
  PopIfAny(m_fonts);
  PopIfAny(m_textColors);
  return true;
}

bool CSkinUIElementsHandler::Close3DObject()
{
  Pop3DParent();
  return true;
}

void CSkinUIElementsHandler::LogError(const char* text)
{
  LogMessage(CoreUtilities::CMemMessageLog::kError, text);
}

void CSkinUIElementsHandler::LogMessage(int kind, const std::string& text)
{
  if (m_log != nullptr)
    m_log->Log(kind, text.c_str(), 0);
}

// ---------------------------------------------------------------------------
// The element families' members, forwarded

bool CSkinUIElementsHandler::OpenImage(const Containers::IConstNamedAttributes& attributes)
{
  return m_imageElements->OpenImage(attributes);
}

bool CSkinUIElementsHandler::OpenImageGroupBox(const Containers::IConstNamedAttributes& attributes)
{
  return m_imageElements->OpenImageGroupBox(attributes);
}

bool CSkinUIElementsHandler::OpenImageParamKnob(const Containers::IConstNamedAttributes& attributes)
{
  return m_knobElements->OpenImageParamKnob(attributes);
}

bool CSkinUIElementsHandler::OpenImageParamSlider(const Containers::IConstNamedAttributes& attributes)
{
  return m_knobElements->OpenImageParamSlider(attributes);
}

bool CSkinUIElementsHandler::LoadImageAttribute(const Containers::IConstNamedAttributes& attributes,
                                                const std::vector<const char*>& parts, Graphics::ISharedImage*& image,
                                                Graphics::ISharedBitmap*& mouseMask)
{
  return m_imageLoader->LoadImageAttribute(attributes, parts, image, mouseMask);
}

bool CSkinUIElementsHandler::LoadImageAttribute(const Containers::IConstNamedAttributes& attributes, const char* name,
                                                Graphics::ISharedImage*& image, Graphics::ISharedBitmap*& mouseMask)
{
  return m_imageLoader->LoadImageAttribute(attributes, name, image, mouseMask);
}

bool CSkinUIElementsHandler::LoadPushableStateImage(DataModel::GUIWidgets::CPushableImageWidgetGraphics& graphics,
                                                    const Containers::IConstNamedAttributes& attributes,
                                                    const std::vector<const char*>& parts, int state)
{
  return m_imageLoader->LoadPushableStateImage(graphics, attributes, parts, state);
}

bool CSkinUIElementsHandler::LoadCatalogImage(Graphics::CImageCatalog& catalog,
                                              const Containers::IConstNamedAttributes& attributes,
                                              const std::vector<const char*>& parts, int index)
{
  return m_imageLoader->LoadCatalogImage(catalog, attributes, parts, index);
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

bool CSkinUIElementsHandler::LoadGroupBoxImage(DataModel::GUIWidgets::CImageGroupBoxGraphics& graphics,
                                               const Containers::IConstNamedAttributes& attributes,
                                               const std::vector<const char*>& parts, int part)
{
  return m_imageLoader->LoadGroupBoxImage(graphics, attributes, parts, part);
}

bool CSkinUIElementsHandler::LoadPushableStateImages(DataModel::GUIWidgets::CPushableImageWidgetGraphics& graphics,
                                                     const Containers::IConstNamedAttributes& attributes)
{
  return m_imageLoader->LoadPushableStateImages(graphics, attributes);
}

GUI::CCursor* CSkinUIElementsHandler::LoadCursorAttribute(const Containers::IConstNamedAttributes& attributes)
{
  return m_imageLoader->LoadCursorAttribute(attributes);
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

bool CSkinUIElementsHandler::SetUpEditBox(GUI::Widgets::CTextEditBoxBase& box,
                                          const Containers::IConstNamedAttributes& attributes)
{
  return m_textElements->SetUpEditBox(box, attributes);
}

bool CSkinUIElementsHandler::OpenParamText(const Containers::IConstNamedAttributes& attributes)
{
  return m_textElements->OpenParamText(attributes);
}

bool CSkinUIElementsHandler::OpenParamTextControl(const Containers::IConstNamedAttributes& attributes)
{
  return m_textElements->OpenParamTextControl(attributes);
}

void CSkinUIElementsHandler::PushTextStyle(const Containers::IConstNamedAttributes& attributes)
{
  m_textStyles->PushTextStyle(attributes);
}

void CSkinUIElementsHandler::ApplyFontAttributes(Graphics::IFontDescription& font,
                                                 const Containers::IConstNamedAttributes& attributes)
{
  CSkinUITextStyles::ApplyFontAttributes(font, attributes);
}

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

bool CSkinUIElementsHandler::OpenLoadFont(const Containers::IConstNamedAttributes& attributes)
{
  return m_textStyles->OpenLoadFont(attributes);
}

void CSkinUIElementsHandler::ApplyTooltipAttributes(GUI::Widgets::CTooltipBase& tooltip,
                                                    const Containers::IConstNamedAttributes& attributes)
{
  m_tooltipElements->ApplyTooltipAttributes(tooltip, attributes);
}

bool CSkinUIElementsHandler::OpenTooltip(const Containers::IConstNamedAttributes& attributes)
{
  return m_tooltipElements->OpenTooltip(attributes);
}

bool CSkinUIElementsHandler::OpenParamTooltip(const Containers::IConstNamedAttributes& attributes)
{
  return m_tooltipElements->OpenParamTooltip(attributes);
}

bool CSkinUIElementsHandler::OpenImageParamMeter(const Containers::IConstNamedAttributes& attributes)
{
  return m_meterAndPadElements->OpenImageParamMeter(attributes);
}

bool CSkinUIElementsHandler::OpenImageParamLinearMeter(const Containers::IConstNamedAttributes& attributes)
{
  return m_meterAndPadElements->OpenImageParamLinearMeter(attributes);
}

bool CSkinUIElementsHandler::AddPad(GUI::ILightWidget* pad, const Containers::IConstNamedAttributes& attributes)
{
  return m_meterAndPadElements->AddPad(pad, attributes);
}

void CSkinUIElementsHandler::WarnNotConnected(const char* axes)
{
  m_meterAndPadElements->WarnNotConnected(axes);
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

void CSkinUIElementsHandler::ApplyGridLineAttributes(DataModel::GUIWidgets::CGridGraphics& graphics,
                                                     const Containers::IConstNamedAttributes& attributes)
{
  m_graphElements->ApplyGridLineAttributes(graphics, attributes);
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

bool CSkinUIElementsHandler::OpenCurveScale(DataModel::GUIWidgets::CGUICurveAxisRuler* ruler,
                                            const Containers::IConstNamedAttributes& attributes,
                                            const char* marginName, const char* alignName)
{
  return m_curveViewerElements->OpenCurveScale(ruler, attributes, marginName, alignName);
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

bool CSkinUIElementsHandler::OpenView3D(const Containers::IConstNamedAttributes& attributes)
{
  return m_3DElements->OpenView3D(attributes);
}

bool CSkinUIElementsHandler::Apply3DObjectAttributes(GUI::OpenGL::I3DObject& object,
                                                     const Containers::IConstNamedAttributes& attributes)
{
  return m_3DElements->Apply3DObjectAttributes(object, attributes);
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

bool CSkinUIElementsHandler::OpenGroup(const Containers::IConstNamedAttributes& attributes, int layoutType)
{
  return m_layoutElements->OpenGroup(attributes, layoutType);
}

bool CSkinUIElementsHandler::OpenTable(const Containers::IConstNamedAttributes& attributes)
{
  return m_layoutElements->OpenTable(attributes);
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

bool CSkinUIElementsHandler::ApplyGroupLayoutAttributes(Layout::CGroupLayoutCell& cell,
                                                        const Containers::IConstNamedAttributes& attributes)
{
  return m_layoutElements->ApplyGroupLayoutAttributes(cell, attributes);
}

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

bool CSkinUIElementsHandler::AddAdapterWidget(GUI::CLightWidgetAdapter& adapter,
                                              const Containers::IConstNamedAttributes& attributes,
                                              const Core::C2DSize& size, bool autoWidth, bool autoHeight,
                                              bool applySize)
{
  return m_layoutElements->AddAdapterWidget(adapter, attributes, size, autoWidth, autoHeight, applySize);
}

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

bool CSkinUIElementsHandler::OpenCollection(const Containers::IConstNamedAttributes& attributes)
{
  return m_collectionElements->OpenCollection(attributes);
}

bool CSkinUIElementsHandler::OpenForEach(const Containers::IConstNamedAttributes& attributes)
{
  return m_collectionElements->OpenForEach(attributes);
}

bool CSkinUIElementsHandler::CloseCollection()
{
  return m_collectionElements->CloseCollection();
}

bool CSkinUIElementsHandler::CloseForEach()
{
  return m_collectionElements->CloseForEach();
}

bool CSkinUIElementsHandler::CloseRepeated(bool (CSkinModelFactory::*handOver)(ISkinCollectionItemFactory*))
{
  return m_collectionElements->CloseRepeated(handOver);
}

void CSkinUIElementsHandler::ReleaseItemFactories()
{
  m_collectionElements->ReleaseItemFactories();
}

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

bool CSkinUIElementsHandler::DeclareIdAttributes(const Containers::IConstNamedAttributes& attributes,
                                                 std::initializer_list<const char*> names)
{
  return m_preParseDeclarations->DeclareIdAttributes(attributes, names);
}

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

void CSkinUIElementsHandler::ApplyWidgetBaseAttributes(GUI::IWidgetBase& widget,
                                                       const Containers::IConstNamedAttributes& attributes)
{
  m_widgetAttributes->ApplyWidgetBaseAttributes(widget, attributes);
}

void CSkinUIElementsHandler::ApplyEnabledAndOpacity(GUI::IWidgetBase& widget,
                                                    const Containers::IConstNamedAttributes& attributes)
{
  m_widgetAttributes->ApplyEnabledAndOpacity(widget, attributes);
}

bool CSkinUIElementsHandler::PublishWidgetProperties(GUI::IWidgetBase& widget,
                                                     const Containers::IConstNamedAttributes& attributes)
{
  return m_widgetAttributes->PublishWidgetProperties(widget, attributes);
}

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

bool CSkinUIElementsHandler::ApplyParamControlAttributes(DataModel::Controls::CParamControl& control,
                                                         const Containers::IConstNamedAttributes& attributes,
                                                         const char* prefix)
{
  return m_widgetAttributes->ApplyParamControlAttributes(control, attributes, prefix);
}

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
