#pragma once

namespace Tessel::DataModel::GUIWidgets::PushableWidget {

// The visual states of a pushable image widget; each value is also the
// index of the image its drawer shows.
enum EStateValue : int
{
  kDisabled = 0,
  kNormal = 1,
  kFocus = 2,
  kHover = 3,
  kPushed = 4,
};

} // namespace Tessel::DataModel::GUIWidgets::PushableWidget
