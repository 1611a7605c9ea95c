#pragma once

namespace Tessel::DataModel::GUIWidgets::InactiveWidget {

// The visual states of a read-only image widget; each value is also the
// index of the image its drawer shows.
enum EStateValue : int
{
  kDisabled = 0,
  kNormal = 1,
};

} // namespace Tessel::DataModel::GUIWidgets::InactiveWidget
