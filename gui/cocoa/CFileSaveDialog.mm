#include "gui/cocoa/CFileSaveDialog.h"

#import <AppKit/AppKit.h>

#include "gui/cocoa/OSXGUIUtils.h"

namespace Tessel::GUI::Dialogs {

CFileSaveDialog::CFileSaveDialog()
{
  m_panel = reinterpret_cast<NativeObjectHandle>([[NSSavePanel alloc] init]);
}

CFileSaveDialog::~CFileSaveDialog()
{
  [reinterpret_cast<NSSavePanel*>(m_panel) release];
}

bool CFileSaveDialog::RunModal()
{
  Core::CCharString directory;
  Core::CCharString fileName;
  SplitFilePath(directory, fileName);
  auto* panel = reinterpret_cast<NSSavePanel*>(m_panel);
  // Without types (nil) any extension goes.
  [panel setAllowedFileTypes:reinterpret_cast<NSArray*>(m_allowedTypes)];
  // No folder is nil, not "": GNUstep would take "" as the folder it shows and
  // propose the file selected there last instead of the name.
  NSString* folder = directory.GetLength() > 0 ? OSXGUIUtils::ToNSString(directory) : nil;
  NSString* name = OSXGUIUtils::ToNSString(fileName);
  const NSInteger result = [panel runModalForDirectory:folder file:name];
  [name release];
  [folder release];
  return result == NSOKButton;
}

} // namespace Tessel::GUI::Dialogs
