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
  : CSkinUIElementFamilies(*this)
  , m_parser(parser)
  , m_log(log)
  , m_resources(resources)
  , m_modelFactory(log, parser, &skinUI.GetModel(), nullptr)
  , m_skinUI(skinUI)
  , m_parentSkinUI(parentSkinUI)
  , m_openListReceiver(this)
  , m_savedState(std::make_unique<CHandlerState>())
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
  m_collectionElements->ReleaseItemFactories();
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

void CSkinUIElementsHandler::PushTextStyle(const Containers::IConstNamedAttributes& attributes)
{
  m_textStyles->PushTextStyle(attributes);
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

} // namespace Tessel::SkinEngine
