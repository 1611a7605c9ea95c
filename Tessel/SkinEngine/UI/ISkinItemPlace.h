#pragma once

namespace Tessel::Layout {
class ILayoutCell;
class ITableLayoutRow;
} // namespace Tessel::Layout

namespace Tessel::SkinEngine {

// Where the cells (rows) of a collection's item go in the container (table)
// it shares with its neighbours, asked when the item is built. A cell
// remembered from the items of a collection can be gone by then (its count
// shrank) and one remembered from before they came misses them, so a place
// that follows a collection, or starts an item, keeps a link to it and asks
// it each time where it ends now.
//
// Threads: the GUI thread.
class ISkinItemPlace
{
public:
  // After cell (row), unless a link answers for it. Null cell or row: the
  // front.
  struct SPlace
  {
    Layout::ILayoutCell* cell = nullptr;
    const ISkinItemPlace* cellLink = nullptr;
    Layout::ITableLayoutRow* row = nullptr;
    const ISkinItemPlace* rowLink = nullptr;
  };

  // Where what stands before this place ends: one step back along the links.
  virtual SPlace GetPrevious() const = 0;

  // The cell (row) after which the next one goes, following the links
  // step by step: a long chain of empty items costs no stack.
  static Layout::ILayoutCell* ResolveCell(SPlace place)
  {
    while (place.cellLink != nullptr)
      place = place.cellLink->GetPrevious();
    return place.cell;
  }
  static Layout::ITableLayoutRow* ResolveRow(SPlace place)
  {
    while (place.rowLink != nullptr)
      place = place.rowLink->GetPrevious();
    return place.row;
  }

protected:
  ~ISkinItemPlace() = default;
};

} // namespace Tessel::SkinEngine
