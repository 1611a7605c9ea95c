#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "Tessel/SkinEngine/ISkinCollectionItemFactory.h"
#include "Tessel/SkinEngine/UI/CSkinUIElementsHandlerState.h"
#include "Tessel/SkinEngine/UI/ISkinItemPlace.h"
#include "foundation/Serialization/CMemDataObject.h"

namespace Tessel::GUI {
class CResourcesManager;
} // namespace Tessel::GUI

namespace Tessel::Serialization {
class ISerializable;
} // namespace Tessel::Serialization

namespace Tessel::SkinEngine {

class CSkinUICollectionItem;
class IParsedTemplate;
class ISkinUI;
class ISkinWidgetOpenList;

// Builds the items of a collection written in a skin's user interface: each
// item replays the recorded content through an element handler of its own,
// starting from the handler state the previous item ended with (the first
// from the state where the element stood), so that the items' cells follow
// one another where the element stood. Where an item's cells and rows go is
// asked when it is built: after the previous item's end as it is then (its
// own collections may have grown or shrunk since), or where the element
// stood. The factory is itself a place: what follows the element directly
// goes after its last item. The layout of that place is held off for the
// whole of a count change and runs once at its end.
//
// Items made while the skin is still being built queue their widget
// openings on the builder's list (the objects receiver); later items open
// their own. An item whose text has errors is kept, and the parsing report
// of the first such item of a change is shown.
//
// Threads: the GUI thread.
class CSkinUICollectionItemFactory : public virtual ISkinCollectionItemFactory, public ISkinItemPlace
{
public:
  using CHandlerState = CSkinUIElementsHandlerState;

  // Takes the content over; keeps a copy of the state and of the recording
  // parser's public state, so that relative paths resolve as in the file
  // that held the content. The skin UI and the resources outlive the
  // factory.
  CSkinUICollectionItemFactory(ISkinUI& skinUI, IParsedTemplate* content, GUI::CResourcesManager* resources,
                               const CHandlerState& state, const Serialization::ISerializable& parserState);
  ~CSkinUICollectionItemFactory() override;
  CSkinUICollectionItemFactory(const CSkinUICollectionItemFactory&) = delete;
  CSkinUICollectionItemFactory& operator=(const CSkinUICollectionItemFactory&) = delete;

  // Null: items open their own widgets.
  void SetObjectsReceiver(ISkinWidgetOpenList* receiver) { m_receiver = receiver; }
  ISkinWidgetOpenList* GetObjectsReceiver() const { return m_receiver; }

  int GetCount() const override { return static_cast<int>(m_items.size()); }
  // Holds the layout off; a positive delta adds places and states.
  void BeginChange(int delta) override;
  void CreateItem(int index, const Containers::IConstNamedAttributes& attributes) override;
  // Withdraws the item's queued openings from the receiver, then deletes it.
  void DestroyItem(int index) override;
  ISkinCollectionItem* GetItem(int index) override;
  // Gives the layout back; a negative delta drops places and states.
  void EndChange(int delta) override;

  // State i is where item i starts; there is always one more state than
  // places.
  const CHandlerState& GetItemState(int index) const { return m_states[static_cast<std::size_t>(index)]; }

  // Where the last item built ends, or where the element stood.
  SPlace GetPrevious() const override;

private:
  // The start of item index: the end of the item before it, or where the
  // element stood.
  class CItemStart final : public ISkinItemPlace
  {
  public:
    CItemStart(const CSkinUICollectionItemFactory& factory, std::size_t index) : m_factory(factory), m_index(index) {}
    SPlace GetPrevious() const override;

  private:
    const CSkinUICollectionItemFactory& m_factory;
    std::size_t m_index;
  };

  // The stored state, placed after the previous item's end as it is now.
  CHandlerState StartState(std::size_t place) const;
  void KeepEnd(std::size_t place, const CHandlerState& end);
  bool IsPlace(int index) const { return index >= 0 && index < GetCount(); }
  Layout::IGroupLayoutCell* GetLayoutCell() const { return m_states.front().container; }

  ISkinUI& m_skinUI;
  std::unique_ptr<IParsedTemplate> m_content;
  GUI::CResourcesManager* m_resources;
  Serialization::CMemDataObject m_parserState;
  bool m_savedLayoutSwitch = true;
  // A change shows one parsing report at most: a thousand failing items
  // must not mean a thousand boxes.
  bool m_reportShown = false;
  ISkinWidgetOpenList* m_receiver = nullptr;
  std::vector<CHandlerState> m_states;
  std::vector<std::unique_ptr<CSkinUICollectionItem>> m_items;
  // Where the element stood.
  SPlace m_before;
  // Per place: its start (a deque, so that the handlers and collections of
  // the items that link to it keep their address) and its item's end.
  std::deque<CItemStart> m_starts;
  std::vector<SPlace> m_ends;
  // Items 0 to m_built - 1 are built.
  std::size_t m_built = 0;
};

} // namespace Tessel::SkinEngine
