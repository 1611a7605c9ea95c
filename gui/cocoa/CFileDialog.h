#pragma once

#include "foundation/Core/CCharString.h"
#include "gui/GUI/NativeHandles.h"

namespace Tessel::GUI {
class IWidget;
}

namespace Tessel::GUI::Dialogs {

// Cocoa's modal open or save panel, run from a plain object: the caller
// sets a title, file types, an initial file and a default extension, runs
// the dialog and gets the chosen path back as UTF-8. The settings stay as
// they are after a run, so one dialog can run several times in a row.
//
// Threads: GUI thread only.
class CFileDialog
{
public:
  CFileDialog(const CFileDialog&) = delete;
  CFileDialog& operator=(const CFileDialog&) = delete;
  virtual ~CFileDialog();

  // A null title shows an empty one.
  void SetTitle(const char* title);
  // The extension without its dot ("preset"); the description is not shown
  // on this platform. Without any file type every file can be chosen; a null
  // extension is logged and ignored.
  void AddFileType(const char* description, const char* extension);
  // The initial file; normalised ("\\" becomes "/", empty components go).
  // Null clears it.
  void SetFilePath(const char* path);
  // Appended with a dot to a chosen path whose file name holds no dot. Null
  // clears it.
  void SetDefaultExtension(const char* extension);

  // Shows the panel application-modal (the parent is not used here). True
  // for OK, with outPath a new[] path the caller deletes with delete[];
  // false with a null path otherwise. A null outPath only runs the panel.
  bool Run(IWidget* parent, char** outPath);
  // Shows the panel; true for OK.
  virtual bool RunModal() = 0;

  // The path Run hands back for the path the panel chose: with the default
  // extension appended when the file name holds no dot.
  Core::CCharString ChosenPath(const char* path) const;

protected:
  // The concrete class makes the panel and releases it in its destructor.
  CFileDialog() = default;

  // The initial file cut after its last "/": folder (with the "/") and file
  // name; both empty without an initial file.
  void SplitFilePath(Core::CCharString& directory, Core::CCharString& fileName) const;

  NativeObjectHandle m_panel = nullptr;
  // An NSMutableArray of extensions; null until the first file type.
  NativeObjectHandle m_allowedTypes = nullptr;

private:
  Core::CCharString m_filePath;
  Core::CCharString m_defaultExtension;
};

} // namespace Tessel::GUI::Dialogs
