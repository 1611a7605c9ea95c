#include "gui/cocoa/CFileDialog.h"

#import <AppKit/AppKit.h>

#include <cstdio>
#include <cstring>

#include "foundation/CoreUtilities/CFilePath.h"
#include "gui/cocoa/CAutoreleasePool.h"
#include "gui/cocoa/OSXGUIUtils.h"

namespace Tessel::GUI::Dialogs {

namespace {

NSSavePanel* AsPanel(NativeObjectHandle panel)
{
  return reinterpret_cast<NSSavePanel*>(panel);
}

} // namespace

CFileDialog::~CFileDialog()
{
  [reinterpret_cast<NSMutableArray*>(m_allowedTypes) release];
}

void CFileDialog::SetTitle(const char* title)
{
  CAutoreleasePool pool;
  NSString* text = OSXGUIUtils::ToNSString(title);
  [AsPanel(m_panel) setTitle:text];
  [text release];
}

void CFileDialog::AddFileType(const char* /*description*/, const char* extension)
{
  if (extension == nullptr)
  {
    std::fprintf(stderr, "file dialog: a file type without an extension is ignored\n");
    return;
  }
  CAutoreleasePool pool;
  if (m_allowedTypes == nullptr)
    m_allowedTypes = reinterpret_cast<NativeObjectHandle>([[NSMutableArray alloc] initWithCapacity:3]);
  NSString* text = OSXGUIUtils::ToNSString(extension);
  [reinterpret_cast<NSMutableArray*>(m_allowedTypes) addObject:text];
  [text release];
}

void CFileDialog::SetFilePath(const char* path)
{
  CoreUtilities::CFilePath normalized(path);
  normalized.Normalize();
  m_filePath.Attach(normalized.Detach());
}

void CFileDialog::SetDefaultExtension(const char* extension)
{
  m_defaultExtension = extension;
}

bool CFileDialog::Run(IWidget* /*parent*/, char** outPath)
{
  CAutoreleasePool pool;
  if (outPath != nullptr)
    *outPath = nullptr;
  // Bundles and packages are folders to browse, not files to choose.
  [AsPanel(m_panel) setTreatsFilePackagesAsDirectories:YES];
  const bool ok = RunModal();
  if (ok && outPath != nullptr)
  {
    Core::CCharString path = ChosenPath([[AsPanel(m_panel) filename] UTF8String]);
    *outPath = path.Detach();
  }
  return ok;
}

Core::CCharString CFileDialog::ChosenPath(const char* chosen) const
{
  Core::CCharString path(chosen);
  // Only the file name's dots count: a dotted folder says nothing about
  // the name typed into it.
  const int nameStart = path.ReverseFindChar('/', path.GetLength()) + 1;
  if (m_defaultExtension.GetLength() > 0 && path.FindChar('.', nameStart) < 0)
  {
    path.Append(".");
    path.AppendString(m_defaultExtension);
  }
  return path;
}

void CFileDialog::SplitFilePath(Core::CCharString& directory, Core::CCharString& fileName) const
{
  directory = "";
  fileName = "";
  if (m_filePath.GetLength() == 0)
    return;
  const CoreUtilities::CFilePath path(m_filePath);
  directory.Attach(path.GetDirectory());
  fileName.Attach(path.GetFileName());
}

} // namespace Tessel::GUI::Dialogs
