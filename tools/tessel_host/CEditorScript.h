#pragma once

#include <string>
#include <vector>

#include "tools/tessel_host/SEditorStep.h"

namespace Tessel::Platform::Cocoa {

// Reads a script of editor steps, one a line; blank lines and lines
// starting with "#" are skipped:
//
//   click X,Y            double-click X,Y          right-click X,Y
//   drag X,Y DX,DY [shift] [control] [alt]
//   wheel X,Y STEPS      (up when positive, down when negative)
//   choose TITLE         the item of the open pop-up menu; "A > B" goes
//                        through the submenu of item A
//   answer PATH          the open file panel, with that file
//   cancel               the open file panel
//   wait MILLISECONDS
//   snapshot FILE.png
//
// Threads: any; reading keeps no state.
class CEditorScript
{
public:
  static constexpr int kLongestWait = 600000;
  static constexpr int kMostWheelSteps = 100;

  // The steps of the text, read as the file named (for messages); false,
  // with a message naming the file and line, for a malformed step.
  static bool Parse(const std::string& text, const std::string& file, std::vector<SEditorStep>& steps,
                    std::string& error);
  // The same for the file's contents; false, with a message, also when it
  // cannot be read.
  static bool Read(const std::string& file, std::vector<SEditorStep>& steps, std::string& error);
};

} // namespace Tessel::Platform::Cocoa
