#include "gui/cocoa/CFileSaveDialog.h"

#import <AppKit/AppKit.h>

#include <cstdint>

#include "gui/cocoa/OSXGUIUtils.h"
#include "gui/cocoa/OSXRuntime.h"
#include "platform/cocoa/KeyRepeats.h"

namespace Tessel::GUI::Dialogs {

namespace {

const char kTypesVariable[] = "m_allowedTypesMember";
const char kDialogVariable[] = "m_dialogMember";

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

// The implementation of the selector that the hook own replaced, the one
// the class above it has; nullptr when it has none.
template <typename Function>
Function Inherited(id self, SEL selector, Function own)
{
  Class superclass = OSXRuntime::SuperclassAbove(self, selector, OSXRuntime::ToImplementation(own));
  return OSXRuntime::FromImplementation<Function>(class_getMethodImplementation(superclass, selector));
}

// A held key acts where it was pressed, at its press: the application
// offers a key-down to the key window's key equivalents (Return's is the
// default button) before it sends it to its window, and a key-down that a
// window's rule refuses is used up at both.
using KeyRule = bool (*)(id window, NSEvent* event);

template <KeyRule kActs>
BOOL PerformKeyEquivalent(id self, SEL selector, NSEvent* event)
{
  if (!kActs(self, event))
    return YES;
  auto perform = Inherited<BOOL (*)(id, SEL, NSEvent*)>(self, selector, &PerformKeyEquivalent<kActs>);
  return perform != nullptr ? perform(self, selector, event) : NO;
}

template <KeyRule kActs>
void SendEvent(id self, SEL selector, NSEvent* event)
{
  if (!kActs(self, event))
    return;
  auto send = Inherited<void (*)(id, SEL, NSEvent*)>(self, selector, &SendEvent<kActs>);
  if (send != nullptr)
    send(self, selector, event);
}

template <KeyRule kActs>
void AddKeyRule(Class nativeClass)
{
  Core::CCharString types(@encode(BOOL));
  types.Append("@:@");
  OSXRuntime::AddMethod(nativeClass, "performKeyEquivalent:",
                        OSXRuntime::ToImplementation(&PerformKeyEquivalent<kActs>), types);
  OSXRuntime::AddMethod(nativeClass, "sendEvent:", OSXRuntime::ToImplementation(&SendEvent<kActs>), "v@:@");
}

// The question takes no repeat: the Return that pressed OK in the panel,
// held, repeats here and would answer it.
bool IsNoRepeat(id, NSEvent* event)
{
  return !Platform::Cocoa::IsKeyRepeat(event);
}

void CompleteQuestionClass(Class nativeClass)
{
  AddKeyRule<&IsNoRepeat>(nativeClass);
}

// The panel takes the repeats of a key pressed in it since it became key
// (a letter held in the name types on), not those of a key pressed
// elsewhere: a Return held in the question answers it at its press, and
// its repeats, which reach the panel once the question has gone, would
// press OK and ask again. The key pressed is kept as its code plus one.
const char kPressedKeyVariable[] = "m_pressedKeyMember";

bool IsPressedHere(id panel, NSEvent* event)
{
  if ([event type] != NSKeyDown)
    return true;
  const auto key = static_cast<std::uintptr_t>([event keyCode]) + 1;
  if (!Platform::Cocoa::IsKeyRepeat(event))
  {
    OSXRuntime::SetPointerVariable(panel, kPressedKeyVariable, reinterpret_cast<void*>(key));
    return true;
  }
  return reinterpret_cast<std::uintptr_t>(OSXRuntime::GetPointerVariable(panel, kPressedKeyVariable)) == key;
}

void ResignKeyWindow(id self, SEL selector)
{
  OSXRuntime::SetPointerVariable(self, kPressedKeyVariable, nullptr);
  auto resign = Inherited<void (*)(id, SEL)>(self, selector, &ResignKeyWindow);
  if (resign != nullptr)
    resign(self, selector);
}

void CompletePanelClass(Class nativeClass)
{
  AddKeyRule<&IsPressedHere>(nativeClass);
  OSXRuntime::AddMethod(nativeClass, "resignKeyWindow", OSXRuntime::ToImplementation(&ResignKeyWindow), "v@:");
  OSXRuntime::AddPointerVariable(nativeClass, kPressedKeyVariable, "^v");
}

// Runs the alert, the panel's question or refusal, in a window of its own
// each time, of a class that takes no repeat, titled so unless title is
// nil; the button pressed. GNUstep's shared alert panel, shown again under
// a window manager, drew none of its focus's moves (Space pressed Replace
// with Cancel shown focused).
NSInteger RunAlert(NSAlert* alert, NSString* title)
{
  // The alert's window is made as it runs: made first, it is run here.
  if (![alert respondsToSelector:@selector(_setupPanel)])
    return [alert runModal];
  [alert performSelector:@selector(_setupPanel)];
  NSWindow* box = [alert window];
  if (box == nil)
    return NSAlertErrorReturn;
  if (title != nil)
    [box setTitle:title];
  Core::CCharString name;
  name.Attach(OSXRuntime::MakeClassName("CFileSaveDialog_Question_"));
  name.Append(OSXRuntime::GetClassName(object_getClass(box)));
  OSXRuntime::SetClass(box, OSXRuntime::GetOrBuildClass(name, object_getClass(box), &CompleteQuestionClass));
  const NSInteger answer = [NSApp runModalForWindow:box];
  [box orderOut:nil];
  return answer;
}

// Asks whether the file at path is to be replaced, as the system's save
// panel asks; true for Replace. Cancel is the default button, and Escape
// ends the question as Cancel.
bool AskToReplace(NSString* path)
{
  NSAlert* alert = [[[NSAlert alloc] init] autorelease];
  [alert setMessageText:[NSString stringWithFormat:@"\"%@\" already exists. Do you want to replace it?",
                                                   [path lastPathComponent]]];
  [alert setInformativeText:[NSString stringWithFormat:@"Replacing it overwrites the file in \"%@\".",
                                                       [path stringByDeletingLastPathComponent]]];
  [alert addButtonWithTitle:@"Cancel"];
  [alert addButtonWithTitle:@"Replace"];
  return RunAlert(alert, nil) == NSAlertSecondButtonReturn;
}

// Says that a folder is where the file at path would go: a file cannot
// replace it. Titled as GNUstep's panel titles its own refusals.
void RefuseFolder(NSString* path)
{
  NSAlert* alert = [[[NSAlert alloc] init] autorelease];
  [alert setMessageText:[NSString stringWithFormat:@"\"%@\" is a folder.", [path lastPathComponent]]];
  [alert setInformativeText:[NSString stringWithFormat:@"A folder of that name is in \"%@\": choose another name.",
                                                       [path stringByDeletingLastPathComponent]]];
  [alert addButtonWithTitle:@"OK"];
  RunAlert(alert, @"Save");
}

// panel:userEnteredFilename:confirmed: at OK. The file saved is the path
// with the default extension (Run adds it), and the question is about it:
// GNUstep's panel asks about the name as typed, with Replace its default
// button, and so missed "mine" saved over "mine.preset" and asked about a
// file "mine" that nothing replaces. Where either exists the answer is
// given here and the panel ends as its OK ends, without its own question;
// Cancel leaves the panel as it was. Otherwise the panel goes on (it
// offers to make a missing folder).
NSString* UserEnteredFilename(id self, SEL, NSSavePanel* panel, NSString* filename, BOOL confirmed)
{
  auto* dialog = static_cast<const CFileDialog*>(OSXRuntime::GetPointerVariable(self, kDialogVariable));
  if (!confirmed || dialog == nullptr || filename == nil)
    return filename;
  NSString* saved = [NSString stringWithUTF8String:dialog->ChosenPath([filename UTF8String])];
  NSFileManager* files = [NSFileManager defaultManager];
  BOOL folder = NO;
  const bool replaces = [files fileExistsAtPath:saved isDirectory:&folder];
  if (!replaces && ![files fileExistsAtPath:filename])
    return filename;
  if (replaces && folder)
  {
    RefuseFolder(saved);
    return nil;
  }
  if (replaces && !AskToReplace(saved))
    return nil;
  [NSApp stopModalWithCode:NSOKButton];
  // The next panel opens in this folder, as after GNUstep's own OK.
  if ([panel respondsToSelector:@selector(_updateDefaultDirectory)])
    [panel performSelector:@selector(_updateDefaultDirectory)];
  [panel close];
  return nil;
}

void CompleteFilterClass(Class nativeClass)
{
  Core::CCharString types(@encode(BOOL));
  types.Append("@:@@");
  OSXRuntime::AddMethod(nativeClass, "panel:shouldShowFilename:", OSXRuntime::ToImplementation(&ShouldShowFilename),
                        types);
  types = "@@:@@";
  types.Append(@encode(BOOL));
  OSXRuntime::AddMethod(nativeClass, "panel:userEnteredFilename:confirmed:",
                        OSXRuntime::ToImplementation(&UserEnteredFilename), types);
  OSXRuntime::AddPointerVariable(nativeClass, kTypesVariable, "^v");
  OSXRuntime::AddPointerVariable(nativeClass, kDialogVariable, "^v");
}

} // namespace

CFileSaveDialog::CFileSaveDialog()
{
  Core::CCharString name;
  name.Attach(OSXRuntime::MakeClassName("CFileSaveDialog_Panel"));
  Class panelClass = OSXRuntime::GetOrBuildClass(name, [NSSavePanel class], &CompletePanelClass);
  m_panel = reinterpret_cast<NativeObjectHandle>([[(panelClass != Nil ? panelClass : [NSSavePanel class]) alloc] init]);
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
  OSXRuntime::SetPointerVariable(filter, kDialogVariable, static_cast<CFileDialog*>(this));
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
