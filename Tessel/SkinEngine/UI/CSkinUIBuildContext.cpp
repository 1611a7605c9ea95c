/*
 * Tracks where in the nesting of a skin's elements the build stands. Open handlers push onto
 * separate stacks and the Close functions pop the matching combination, so a push left out or
 * doubled shifts the context of the enclosing elements. Reads take the top of a stack and fall
 * back on the saved state, which SetState replaces. Closing a widget makes it the previous sibling
 * that the next queued widget opening is given. Two marks remember the cell and the row after
 * which a collection, filled later, stands.
 */
#include "Tessel/SkinEngine/UI/CSkinUIBuildContext.h"

#include "Tessel/SkinEngine/UI/CSkinUIElementsHandlerState.h"
#include "Tessel/SkinEngine/UI/ISkinUI.h"
#include "Tessel/SkinEngine/UI/QueueOpenCommands.h"
#include "foundation/Core/CRGBColor.h"
#include "foundation/CoreUtilities/CMemMessageLog.h"
#include "graphics/CSharedFont.h"
#include "gui/Layout/CTableLayoutCell.h"
#include "gui/Layout/IGroupLayoutCell.h"
#include "gui/OpenGL/I3DObject.h"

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

CSkinUIBuildContext::CSkinUIBuildContext(CoreUtilities::CMemMessageLog* log, CSkinParser* parser, ISkinUI& skinUI,
                                         ISkinUI* parentSkinUI, GUI::CResourcesManager* resources,
                                         CSkinModelFactory& modelFactory, ISkinWidgetOpenList& ownOpenList)
  : m_log(log)
  , m_parser(parser)
  , m_skinUI(skinUI)
  , m_parentSkinUI(parentSkinUI)
  , m_resources(resources)
  , m_modelFactory(modelFactory)
  , m_ownOpenList(ownOpenList)
  , m_openListReceiver(&ownOpenList)
  , m_savedState(std::make_unique<CState>())
{
}

// Out of line because unique_ptr needs the complete CState to delete it, and the header only
// declares that type.
CSkinUIBuildContext::~CSkinUIBuildContext() = default;

void CSkinUIBuildContext::LogError(const char* text) const
{
  // The text becomes a std::string before the log is checked, so it must not be null even when
  // there is no log.
  LogMessage(CoreUtilities::CMemMessageLog::kError, text);
}

void CSkinUIBuildContext::LogMessage(int level, const std::string& text) const
{
  if (m_log != nullptr)
    m_log->Log(level, text.c_str(), 0);
}

void CSkinUIBuildContext::PushWidgetParent(GUI::IWidget* nativeParent, GUI::ILightWidget* lightHost)
{
  m_parents.emplace_back(nativeParent, lightHost);
}

void CSkinUIBuildContext::Hang3DObject(GUI::OpenGL::I3DObject* object)
{
  GUI::OpenGL::I3DObject* parent = GetCurrent3DParent();
  if (parent == nullptr || object == nullptr)
    return;
  parent->AddChild(object);
  // Asked before the push below, which would make the stack non-empty. With an empty stack the
  // object also goes to the skin UI; one nested in it finds a parent on the stack and is only
  // added to that.
  if (m_3DParents.empty())
    m_skinUI.Add3DObject(parent, object);
  Push3DParent(object);
}

void CSkinUIBuildContext::PushTextStyle(const Graphics::CSharedFont& font, Core::CRGBColor textColor)
{
  m_fonts.push_back(font);
  m_textColors.push_back(textColor);
}

void CSkinUIBuildContext::PopContainer()
{
  // One text style belongs to each container, so whoever pushes a container must push a style too,
  // or this takes the style of an enclosing element.
  PopTextStyle();
  PopIfAny(m_containers);
}

void CSkinUIBuildContext::PopTable()
{
  PopIfAny(m_tables);
}

void CSkinUIBuildContext::PopWidgetParent()
{
  if (m_parents.empty()) {
    m_previousSibling = m_savedState->previousSibling;
    return;
  }
  // Copied before the pop, which ends the element. After A closes inside P, A is the sibling of
  // what follows in P; when P closes, P takes its place.
  m_previousSibling = m_parents.back();
  m_parents.pop_back();
}

void CSkinUIBuildContext::Pop3DParent()
{
  PopIfAny(m_3DParents);
}

void CSkinUIBuildContext::PopTextStyle()
{
  PopIfAny(m_fonts);
  PopIfAny(m_textColors);
}

bool CSkinUIBuildContext::PopViewRefusal()
{
  const bool refused = !m_refusedViews.empty() && m_refusedViews.back();
  PopIfAny(m_refusedViews);
  return refused;
}

// The previous sibling and the open list receiver stay as they are. An emptied mark has a null
// group, which LinkAt never matches.
void CSkinUIBuildContext::Clear()
{
  m_containers.clear();
  m_tables.clear();
  m_3DParents.clear();
  m_refusedViews.clear();
  m_parents.clear();
  m_fonts.clear();
  m_textColors.clear();
  m_cellMark = {};
  m_rowMark = {};
}

bool CSkinUIBuildContext::CloseWidget()
{
  PopWidgetParent();
  PopContainer();
  return true;
}

bool CSkinUIBuildContext::CloseView3D()
{
  if (PopViewRefusal()) {
    PopTextStyle();
    return true;
  }
  Pop3DParent();
  return CloseWidget();
}

bool CSkinUIBuildContext::CloseGroup()
{
  PopContainer();
  return true;
}

bool CSkinUIBuildContext::CloseTable()
{
  PopTable();
  PopContainer();
  return true;
}

bool CSkinUIBuildContext::CloseTableRow()
{
  PopTextStyle();
  return true;
}

bool CSkinUIBuildContext::Close3DObject()
{
  Pop3DParent();
  return true;
}

Layout::IGroupLayoutCell* CSkinUIBuildContext::GetCurrentContainer() const
{
  return TopOr(m_containers, m_savedState->container);
}

Layout::CTableLayoutCell* CSkinUIBuildContext::GetCurrentTable() const
{
  return TopOr(m_tables, m_savedState->table);
}

CSkinUIBuildContext::CWidgetPair CSkinUIBuildContext::GetCurrentParent() const
{
  // The pair is chosen whole: a pushed native widget with a null light host hides a light host in
  // the saved state.
  return TopOr(m_parents, CWidgetPair(m_savedState->nativeParent, m_savedState->lightHost));
}

GUI::OpenGL::I3DObject* CSkinUIBuildContext::GetCurrent3DParent() const
{
  return TopOr(m_3DParents, m_savedState->parent3D);
}

const Graphics::CSharedFont& CSkinUIBuildContext::GetCurrentFont() const
{
  // Written out because this returns a reference: TopOr answers by value, and a reference to its
  // result would dangle. The reference holds only until the font stack or the saved state changes.
  return m_fonts.empty() ? m_savedState->font : m_fonts.back();
}

Core::CRGBColor CSkinUIBuildContext::GetCurrentTextColor() const
{
  return TopOr(m_textColors, m_savedState->textColor);
}

bool CSkinUIBuildContext::IsLightMode() const
{
  return m_savedState->lightMode;
}

void CSkinUIBuildContext::QueueWidgetOpen(GUI::ICreatableWidget& widget)
{
  // A light host wins over a native parent: the free function would prefer
  // the widget, so only one of the two is handed on.
  const CWidgetPair parent = GetCurrentParent();
  if (parent.second != nullptr)
    SkinEngine::QueueWidgetOpen(*m_openListReceiver, widget, nullptr, parent.second, m_previousSibling.first);
  else
    SkinEngine::QueueWidgetOpen(*m_openListReceiver, widget, parent.first, nullptr, m_previousSibling.first);
}

void CSkinUIBuildContext::QueueWindowOpen(GUI::IChildCreate& window)
{
  const CWidgetPair parent = GetCurrentParent();
  if (parent.second != nullptr)
    SkinEngine::QueueWindowOpen(*m_openListReceiver, window, nullptr, parent.second);
  else
    SkinEngine::QueueWindowOpen(*m_openListReceiver, window, parent.first, nullptr);
}

void CSkinUIBuildContext::SetOpenListReceiver(ISkinWidgetOpenList* receiver)
{
  m_openListReceiver = receiver != nullptr ? receiver : &m_ownOpenList;
}

CSkinUIBuildContext::CState CSkinUIBuildContext::GetState() const
{
  // Ignores the stacks: the container and the table are those SetState installed, not those of the
  // innermost open element, and only their positions are read anew.
  CState state(*m_savedState);
  state.previousSibling = m_previousSibling;
  if (state.container != nullptr)
    state.containerCell = state.container->GetCurrentCell();
  if (state.table != nullptr)
    state.tableRow = state.table->GetCurrentRow();
  LinkToMarks(state);
  return state;
}

void CSkinUIBuildContext::SetState(const CState& state)
{
  *m_savedState = state;
  if (state.container != nullptr)
    state.container->SetCurrentCell(state.containerCell);
  if (state.table != nullptr)
    state.table->SetCurrentRow(state.tableRow);
  m_previousSibling = state.previousSibling;
  // Sets the marks again, so that GetState gives the same links back while the container and the
  // table still stand at these positions.
  m_cellMark = {state.container, state.containerCell, state.cellLink};
  m_rowMark = {state.table, state.tableRow, state.rowLink};
}

CSkinUIBuildContext::CState CSkinUIBuildContext::GetCurrentState() const
{
  CState state(*m_savedState);
  state.container = GetCurrentContainer();
  state.table = GetCurrentTable();
  const CWidgetPair parent = GetCurrentParent();
  state.nativeParent = parent.first;
  state.lightHost = parent.second;
  state.previousSibling = m_previousSibling;
  state.parent3D = GetCurrent3DParent();
  state.textColor = GetCurrentTextColor();
  state.font.CopyFrom(GetCurrentFont());
  // Overwritten even with null, since the cell copied from the saved state may belong to another
  // container than the current one.
  state.containerCell = state.container != nullptr ? state.container->GetCurrentCell() : nullptr;
  state.tableRow = state.table != nullptr ? state.table->GetCurrentRow() : nullptr;
  LinkToMarks(state);
  return state;
}

void CSkinUIBuildContext::MarkPlace(const CState& state, const ISkinItemPlace* link)
{
  m_cellMark = {state.container, state.containerCell, link};
  m_rowMark = {state.table, state.tableRow, link};
}

void CSkinUIBuildContext::LinkToMarks(CState& state) const
{
  // With a mark of container G, cell A and link L, a state at A in G gets L. Once a cell B is
  // added and is the current one, the comparison fails and the link is null.
  state.cellLink = m_cellMark.LinkAt(state.container, state.containerCell);
  state.rowLink = m_rowMark.LinkAt(state.table, state.tableRow);
}

} // namespace Tessel::SkinEngine
