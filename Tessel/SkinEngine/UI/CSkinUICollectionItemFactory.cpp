#include "Tessel/SkinEngine/UI/CSkinUICollectionItemFactory.h"

#include <algorithm>

#include "Tessel/SkinEngine/CSkinModel.h"
#include "Tessel/SkinEngine/CSkinParser.h"
#include "Tessel/SkinEngine/IParsedTemplate.h"
#include "Tessel/SkinEngine/UI/CSkinUICollectionItem.h"
#include "Tessel/SkinEngine/UI/CSkinUIElementsHandler.h"
#include "Tessel/SkinEngine/UI/ShowSkinParsingReport.h"
#include "foundation/Containers/CNamedAttributes.h"
#include "foundation/CoreUtilities/CMemMessageLog.h"
#include "gui/Layout/IGroupLayoutCell.h"

namespace Tessel::SkinEngine {

CSkinUICollectionItemFactory::CSkinUICollectionItemFactory(ISkinUI& skinUI, IParsedTemplate* content,
                                                           GUI::CResourcesManager* resources,
                                                           const CHandlerState& state,
                                                           const Serialization::ISerializable& parserState)
  : m_skinUI(skinUI)
  , m_content(content)
  , m_resources(resources)
  , m_states(1, state)
  , m_before{state.containerCell, state.cellLink, state.tableRow, state.rowLink}
{
  parserState.Serialize(m_parserState);
}

// Items still held (a factory deleted without its collection's teardown) go
// first, while what they refer to is alive.
CSkinUICollectionItemFactory::~CSkinUICollectionItemFactory()
{
  m_items.clear();
}

void CSkinUICollectionItemFactory::BeginChange(int delta)
{
  m_reportShown = false;
  if (Layout::IGroupLayoutCell* cell = GetLayoutCell())
  {
    m_savedLayoutSwitch = cell->IsLayoutEnabled();
    cell->EnableLayout(false);
  }
  if (delta > 0)
  {
    m_states.resize(m_states.size() + static_cast<std::size_t>(delta));
    m_items.resize(m_items.size() + static_cast<std::size_t>(delta));
    m_ends.resize(m_items.size());
    while (m_starts.size() < m_items.size())
      m_starts.emplace_back(*this, m_starts.size());
  }
}

void CSkinUICollectionItemFactory::EndChange(int delta)
{
  if (Layout::IGroupLayoutCell* cell = GetLayoutCell())
    cell->EnableLayout(m_savedLayoutSwitch);
  if (delta < 0)
  {
    const std::size_t drop = std::min(m_items.size(), static_cast<std::size_t>(-static_cast<long long>(delta)));
    m_items.resize(m_items.size() - drop);
    m_states.resize(m_states.size() - drop);
    m_ends.resize(m_items.size());
    while (m_starts.size() > m_items.size())
      m_starts.pop_back();
    m_built = std::min(m_built, m_items.size());
  }
}

void CSkinUICollectionItemFactory::CreateItem(int index, const Containers::IConstNamedAttributes& attributes)
{
  if (!IsPlace(index))
    return;
  const auto place = static_cast<std::size_t>(index);
  auto item = std::make_unique<CSkinUICollectionItem>(m_skinUI);
  {
    CoreUtilities::CMemMessageLog log;
    // The item looks its identifiers up in the outer model, and builds on its
    // budget: what they report is the item's, never the window's log, where
    // an item made after the build would fail the next skin's report.
    CSkinModel& outer = m_skinUI.GetModel();
    CoreUtilities::CMemMessageLog* const outerLog = outer.GetObjects().GetMessageLog();
    outer.SetMessageLog(&log);
    CSkinParser parser(&log);
    parser.GetPublicState().DeSerialize(m_parserState);
    CSkinUIElementsHandler handler(&log, &parser, item->GetSkinData(), m_resources, &m_skinUI);
    handler.SetWidgetOpenList(m_receiver);
    handler.SetState(StartState(place));
    // The shared layout stays off until the change ends.
    handler.SetOpenWidgetsFlag(false);
    handler.OpenModel(Containers::CNamedAttributes());
    if (m_content != nullptr)
      delete m_content->Instantiate(attributes, parser);
    // Taken before the item's own collections add their items: a link
    // stands for them.
    m_states[place + 1] = handler.GetState();
    KeepEnd(place, m_states[place + 1]);
    handler.BuildWidgets();
    outer.SetMessageLog(outerLog);
    if (!m_reportShown && log.GetMessagesCountOfType(CoreUtilities::CMemMessageLog::kError) > 0)
    {
      m_reportShown = true;
      ShowSkinParsingReport(log, nullptr, true, true);
    }
  }
  m_items[place] = std::move(item);
  if (place == m_built)
    ++m_built;
}

CSkinUICollectionItemFactory::CHandlerState CSkinUICollectionItemFactory::StartState(std::size_t place) const
{
  CHandlerState state(m_states[place]);
  const SPlace before = m_starts[place].GetPrevious();
  state.containerCell = ResolveCell(before);
  state.tableRow = ResolveRow(before);
  state.cellLink = &m_starts[place];
  state.rowLink = &m_starts[place];
  return state;
}

void CSkinUICollectionItemFactory::KeepEnd(std::size_t place, const CHandlerState& end)
{
  // An item that added nothing ends where it started: the step back is
  // taken once here, so that a run of empty items is no chain to follow.
  const ISkinItemPlace* const start = &m_starts[place];
  const SPlace before = m_starts[place].GetPrevious();
  SPlace& kept = m_ends[place];
  kept = {end.containerCell, end.cellLink, end.tableRow, end.rowLink};
  if (kept.cellLink == start)
  {
    kept.cell = before.cell;
    kept.cellLink = before.cellLink;
  }
  if (kept.rowLink == start)
  {
    kept.row = before.row;
    kept.rowLink = before.rowLink;
  }
}

ISkinItemPlace::SPlace CSkinUICollectionItemFactory::GetPrevious() const
{
  return m_built == 0 ? m_before : m_ends[m_built - 1];
}

ISkinItemPlace::SPlace CSkinUICollectionItemFactory::CItemStart::GetPrevious() const
{
  return m_index == 0 ? m_factory.m_before : m_factory.m_ends[m_index - 1];
}

void CSkinUICollectionItemFactory::DestroyItem(int index)
{
  if (!IsPlace(index))
    return;
  std::unique_ptr<CSkinUICollectionItem>& item = m_items[static_cast<std::size_t>(index)];
  if (item != nullptr && m_receiver != nullptr)
    item->GetSkinData().WithdrawNativeWidgets(*m_receiver);
  item.reset();
  m_built = std::min(m_built, static_cast<std::size_t>(index));
}

ISkinCollectionItem* CSkinUICollectionItemFactory::GetItem(int index)
{
  return IsPlace(index) ? m_items[static_cast<std::size_t>(index)].get() : nullptr;
}

} // namespace Tessel::SkinEngine
