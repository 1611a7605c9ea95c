#pragma once

namespace Tessel::Layout {

// A row of a table layout, as its callers hold it.
class ITableLayoutRow
{
public:
  // Asks the table to remove (and delete) this row.
  virtual void Remove() = 0;
  virtual ~ITableLayoutRow() = default;
};

} // namespace Tessel::Layout
