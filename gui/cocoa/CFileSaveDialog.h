#pragma once

#include "gui/cocoa/CFileDialog.h"

namespace Tessel::GUI::Dialogs {

// The save panel: a file name in a folder, kept as typed; the allowed
// types choose which files the panel lists. A file that the save would
// replace (the default extension counted) is replaced only once the user
// answers Replace to the panel's question.
class CFileSaveDialog : public CFileDialog
{
public:
  CFileSaveDialog();
  ~CFileSaveDialog() override;

  // Opens in the initial file's folder with its name proposed.
  bool RunModal() override;

private:
  // The panel's delegate that lists only folders and files of the allowed
  // types; owned.
  NativeObjectHandle m_filter = nullptr;
};

} // namespace Tessel::GUI::Dialogs
