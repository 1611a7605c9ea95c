#include "gui/cocoa/CFileOpenDialog.h"

#import <AppKit/AppKit.h>

#include "gui/cocoa/OSXGUIUtils.h"

namespace Tessel::GUI::Dialogs {

CFileOpenDialog::CFileOpenDialog()
{
  m_panel = reinterpret_cast<NativeObjectHandle>([[NSOpenPanel alloc] init]);
}

CFileOpenDialog::~CFileOpenDialog()
{
  [reinterpret_cast<NSOpenPanel*>(m_panel) release];
}

bool CFileOpenDialog::RunModal()
{
  Core::CCharString directory;
  Core::CCharString fileName;
  SplitFilePath(directory, fileName);
  // No folder is nil, not "": GNUstep would take "" as the folder it shows and
  // propose the file selected there last instead of the name.
  NSString* folder = directory.GetLength() > 0 ? OSXGUIUtils::ToNSString(directory) : nil;
  NSString* name = OSXGUIUtils::ToNSString(fileName);
  // Without types (nil) every file can be chosen.
  const NSInteger result = [reinterpret_cast<NSOpenPanel*>(m_panel)
    runModalForDirectory:folder
                    file:name
                   types:reinterpret_cast<NSArray*>(m_allowedTypes)];
  [name release];
  [folder release];
  return result == NSOKButton;
}

} // namespace Tessel::GUI::Dialogs
