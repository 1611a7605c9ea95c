/*
 * Keeps one place per item and fills it by replaying the recorded content into a new item model.
 * Places and items are separate: BeginChange must add the places before CreateItem can fill them,
 * and DestroyItem empties a place without removing it. EndChange then cuts places from the end,
 * destroying what they still hold.
 */
#include "Tessel/SkinEngine/CSkinModelCollectionItemFactory.h"

#include <algorithm>

#include "Tessel/SkinEngine/CSkinModelCollectionItem.h"
#include "Tessel/SkinEngine/CSkinModelFactory.h"
#include "Tessel/SkinEngine/CSkinParser.h"
#include "Tessel/SkinEngine/IParsedTemplate.h"
#include "foundation/Containers/CNamedAttributes.h"
#include "foundation/CoreUtilities/CMemMessageLog.h"

namespace Tessel::SkinEngine {

CSkinModelCollectionItemFactory::CSkinModelCollectionItemFactory(CSkinModel* parentModel, IParsedTemplate* content,
                                                                 const Serialization::ISerializable& parserState)
  : m_parentModel(parentModel), m_content(content)
{
  parserState.Serialize(m_parserState);
}

// Items still held (a factory deleted without its collection's teardown)
// go with it.
CSkinModelCollectionItemFactory::~CSkinModelCollectionItemFactory() = default;

void CSkinModelCollectionItemFactory::BeginChange(int delta)
{
  if (delta > 0)
    m_items.resize(m_items.size() + static_cast<std::size_t>(delta));
}

void CSkinModelCollectionItemFactory::EndChange(int delta)
{
  // The cut is capped at the current size, so -3 with two places leaves none. Widening before the
  // negation keeps the lowest int from overflowing.
  if (delta < 0)
    m_items.resize(m_items.size() - std::min(m_items.size(), static_cast<std::size_t>(-static_cast<long long>(delta))));
}

void CSkinModelCollectionItemFactory::CreateItem(int index, const Containers::IConstNamedAttributes& attributes)
{
  if (!IsPlace(index))
    return;
  auto item = std::make_unique<CSkinModelCollectionItem>(m_parentModel);
  {
    // The inner scope destroys factory, parser and log, in that order, before the item is stored;
    // each is built on the ones before it.
    CoreUtilities::CMemMessageLog log;
    CSkinParser parser(&log);
    parser.GetPublicState().DeSerialize(m_parserState);
    CSkinModelFactory factory(&log, &parser, &item->GetModel(), m_parentModel);
    factory.OnModelStart(Containers::CNamedAttributes());
    if (m_content != nullptr)
      delete m_content->Instantiate(attributes, parser);
    // Linking comes after the replay because it runs the work the replayed elements queued.
    factory.LinkObjects();
  }
  // Stored only once linked, so GetItem does not return a half-built item. An item already in this
  // place is destroyed here, after its successor is complete.
  m_items[static_cast<std::size_t>(index)] = std::move(item);
}

void CSkinModelCollectionItemFactory::DestroyItem(int index)
{
  if (IsPlace(index))
    m_items[static_cast<std::size_t>(index)].reset();
}

ISkinCollectionItem* CSkinModelCollectionItemFactory::GetItem(int index)
{
  return IsPlace(index) ? m_items[static_cast<std::size_t>(index)].get() : nullptr;
}

} // namespace Tessel::SkinEngine
