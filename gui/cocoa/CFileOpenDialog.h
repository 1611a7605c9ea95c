#pragma once

#include "gui/cocoa/CFileDialog.h"

namespace Tessel::GUI::Dialogs {

// The open panel: an existing file of one of the allowed types.
class CFileOpenDialog : public CFileDialog
{
public:
  CFileOpenDialog();
  ~CFileOpenDialog() override;

  // Opens in the initial file's folder with its name selected.
  bool RunModal() override;
};

} // namespace Tessel::GUI::Dialogs
