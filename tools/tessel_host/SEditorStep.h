#pragma once

#include <cstdint>
#include <string>

namespace Tessel::Platform::Cocoa {

// One step of a script that drives a plug-in's editor as a user would
// (CEditorScript reads them). Positions are in the editor's coordinates:
// pixels from its top-left corner.
//
// Threads: a plain value, read on the main thread and played there
// (CScriptPlayer).
struct SEditorStep
{
  enum class EKind
  {
    kClick,
    kDoubleClick,
    kRightClick,
    kDrag,
    kWheel,
    kChoose,
    kAnswer,
    kCancel,
    kOk,
    kWait,
    kSnapshot,
  };

  // Keys held through a drag.
  static constexpr std::uint32_t kShift = 1;
  static constexpr std::uint32_t kControl = 2;
  static constexpr std::uint32_t kAlt = 4;

  EKind kind = EKind::kWait;
  // Where the step stands in its script, for messages.
  int line = 0;
  int x = 0;
  int y = 0;
  // A drag's motion; a wheel's steps in dy (up when positive).
  int dx = 0;
  int dy = 0;
  std::uint32_t keys = 0;
  int milliseconds = 0;
  // The menu item's title, the panel's path or the snapshot's file.
  std::string text;

  bool HasPosition() const
  {
    return kind == EKind::kClick || kind == EKind::kDoubleClick || kind == EKind::kRightClick ||
           kind == EKind::kDrag || kind == EKind::kWheel;
  }
};

} // namespace Tessel::Platform::Cocoa
