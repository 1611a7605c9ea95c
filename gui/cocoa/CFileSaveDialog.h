#pragma once

#include "gui/cocoa/CFileDialog.h"

namespace Tessel::GUI::Dialogs {

// The save panel: a file name in a folder, with one of the allowed
// extensions when there are any.
class CFileSaveDialog : public CFileDialog
{
public:
  CFileSaveDialog();
  ~CFileSaveDialog() override;

  // Opens in the initial file's folder with its name proposed.
  bool RunModal() override;
};

} // namespace Tessel::GUI::Dialogs
