#include "gui/cocoa/CFileSaveDialog.h"

#import <AppKit/AppKit.h>

#include "gui/cocoa/OSXGUIUtils.h"
#include "gui/cocoa/OSXRuntime.h"

namespace Tessel::GUI::Dialogs {

namespace {

const char kTypesVariable[] = "m_allowedTypesMember";

// panel:shouldShowFilename: lists folders and the files of the allowed
// types; without types, everything. GNUstep asks again for every entry of
// a listed column whenever the browser scrolls and reloads a column that
// holds one answered NO, dropping the folder chosen in it: the save would
// go to its parent. An entry gone since it was listed (another program's
// folder in /tmp) may have been a folder, so it keeps its place.
BOOL ShouldShowFilename(id self, SEL, id, NSString* path)
{
  auto* types = reinterpret_cast<NSArray*>(OSXRuntime::GetPointerVariable(self, kTypesVariable));
  BOOL folder = NO;
  if (types == nil || ![[NSFileManager defaultManager] fileExistsAtPath:path isDirectory:&folder] || folder)
    return YES;
  return [types containsObject:[path pathExtension]] ? YES : NO;
}

void CompleteFilterClass(Class nativeClass)
{
  Core::CCharString types(@encode(BOOL));
  types.Append("@:@@");
  OSXRuntime::AddMethod(nativeClass, "panel:shouldShowFilename:", OSXRuntime::ToImplementation(&ShouldShowFilename),
                        types);
  OSXRuntime::AddPointerVariable(nativeClass, kTypesVariable, "^v");
}

} // namespace

CFileSaveDialog::CFileSaveDialog()
{
  m_panel = reinterpret_cast<NativeObjectHandle>([[NSSavePanel alloc] init]);
  Class filterClass = OSXRuntime::GetOrBuildCallbackClass("CFileSaveDialog_COSXFileFilter", &CompleteFilterClass);
  m_filter = reinterpret_cast<NativeObjectHandle>(OSXRuntime::CreateInstance(filterClass));
}

CFileSaveDialog::~CFileSaveDialog()
{
  auto* panel = reinterpret_cast<NSSavePanel*>(m_panel);
  [panel setDelegate:nil];
  [panel release];
  [reinterpret_cast<id>(m_filter) release];
}

bool CFileSaveDialog::RunModal()
{
  Core::CCharString directory;
  Core::CCharString fileName;
  SplitFilePath(directory, fileName);
  auto* panel = reinterpret_cast<NSSavePanel*>(m_panel);
  // GNUstep's panel insists on its allowed types: it appends the first to a
  // name without one and refuses a name of another ("my.file"). The name
  // is kept as typed (Run adds the default extension to one without a dot);
  // the types only choose the files listed.
  [panel setAllowedFileTypes:nil];
  id filter = reinterpret_cast<id>(m_filter);
  OSXRuntime::SetPointerVariable(filter, kTypesVariable, m_allowedTypes);
  [panel setDelegate:filter];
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
