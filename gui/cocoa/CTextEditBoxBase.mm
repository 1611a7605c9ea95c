#include "gui/cocoa/CTextEditBoxBase.h"

#include <cstdio>
#include <cstring>

#include "foundation/Core/TCommand.h"
#include "gui/GUI/CCursor.h"
#include "gui/cocoa/CAutoreleasePool.h"
#include "gui/cocoa/COSXNativeNotificationEvent.h"
#include "gui/cocoa/OSXFonts.h"
#include "gui/cocoa/OSXGUIUtils.h"
#include "gui/cocoa/OSXRuntime.h"

namespace Tessel::GUI::Widgets {

namespace {

const char kBoxVariable[] = "m_GUISysTextEditBoxBaseMember";

NSTextField* AsField(NativeViewHandle view)
{
  return OSXRuntime::CheckedCast(reinterpret_cast<id>(view), [NSTextField class]);
}

// The field's text, null when it has no string value.
const char* FieldText(NSTextField* field)
{
  NSString* text = [field stringValue];
  return text != nil ? [text UTF8String] : nullptr;
}

bool Differ(const char* a, const char* b)
{
  if (a == nullptr || b == nullptr)
    return a != b;
  return std::strcmp(a, b) != 0;
}

} // namespace

// The field editor's messages to the field: the box handles them when the
// view still has one, else the field's own class does.
struct CTextEditBoxNative
{
  using Handler = void (CTextEditBoxBase::*)(INativeEvent&);

  static void Dispatch(id self, SEL selector, id notification, IMP implementation, Handler handler)
  {
    Private::COSXNativeNotificationEvent event(self, selector, notification);
    if (auto* box = static_cast<CTextEditBoxBase*>(OSXRuntime::GetPointerVariable(self, kBoxVariable)))
    {
      (box->*handler)(event);
      return;
    }
    Class superclass = OSXRuntime::SuperclassAbove(self, selector, implementation);
    event.CallSuper(reinterpret_cast<NativeClassHandle>(superclass));
  }

  static void BeginEditing(id self, SEL selector, id notification)
  {
    Dispatch(self, selector, notification, OSXRuntime::ToImplementation(&BeginEditing),
             &CTextEditBoxBase::OnBeginEditing);
  }
  static void TextChanged(id self, SEL selector, id notification)
  {
    Dispatch(self, selector, notification, OSXRuntime::ToImplementation(&TextChanged),
             &CTextEditBoxBase::OnTextChanged);
  }
  static void EndEditing(id self, SEL selector, id notification)
  {
    Dispatch(self, selector, notification, OSXRuntime::ToImplementation(&EndEditing),
             &CTextEditBoxBase::OnEndEditing);
  }

  // The field editor keeps Escape to itself (GNUstep binds it to complete:,
  // Cocoa to cancelOperation:), so a window that closes on Escape or a modal
  // loop it ends would never see it while the field edits: the field hands
  // it to its window instead. Window and editor stay alive until the pool
  // drains, since the window may close and go inside.
  static BOOL DoCommand(id self, SEL selector, id textView, SEL command)
  {
    NSWindow* window = [self window];
    const bool escape = sel_isEqual(command, @selector(complete:)) || sel_isEqual(command, @selector(cancelOperation:));
    if (window != nil && escape)
    {
      [[window retain] autorelease];
      [[textView retain] autorelease];
      [window keyDown:[NSEvent keyEventWithType:NSKeyDown
                                       location:NSZeroPoint
                                  modifierFlags:0
                                      timestamp:0
                                   windowNumber:[window windowNumber]
                                        context:nil
                                     characters:@"\x1b"
                    charactersIgnoringModifiers:@"\x1b"
                                      isARepeat:NO
                                        keyCode:0]];
      return YES;
    }
    Class superclass = OSXRuntime::SuperclassAbove(self, selector, OSXRuntime::ToImplementation(&DoCommand));
    using Command = BOOL (*)(id, SEL, id, SEL);
    IMP implementation = class_getMethodImplementation(superclass, selector);
    auto super = reinterpret_cast<Command>(reinterpret_cast<void (*)()>(implementation));
    return super != nullptr ? super(self, selector, textView, command) : NO;
  }
};

CTextEditBoxBase::CTextEditBoxBase(DataModel::TICaptureValue<const char*>* value)
  : m_value(value),
    m_textColor(OSXGUIUtils::GetSystemColor(0)),
    m_backgroundColor(OSXGUIUtils::GetSystemColor(1)),
    m_editBackgroundColor(OSXGUIUtils::GetSystemColor(1))
{
  if (m_value != nullptr)
  {
    m_valueListener = new Core::TCommand<CTextEditBoxBase>(this, &CTextEditBoxBase::Invalidate);
    m_value->GetValueChangedEvent().AddListener(m_valueListener);
  }
  else
  {
    std::fprintf(stderr, "text edit box: no text value, edits go nowhere\n");
  }
  CCursor* cursor = CCursor::CreateSystemCursor(12);
  SetCursor(cursor);
  delete cursor;
  SetSize(Core::C2DSize(75, 23));
  SetCanBecomeKeyView(true);
}

CTextEditBoxBase::~CTextEditBoxBase()
{
  EndEditing();
  NSTextField* field = AsField(GetNativeView());
  // A view kept alive by the field editor must not reach the box.
  OSXRuntime::SetPointerVariable(field, kBoxVariable, nullptr);
  if (m_value != nullptr)
    m_value->GetValueChangedEvent().RemoveListener(m_valueListener, true);
  delete m_font;
  m_font = nullptr;
}

void CTextEditBoxBase::SetTextColor(const Core::CRGBColor& color)
{
  if (color == m_textColor)
    return;
  m_textColor = color;
  ApplyColor(color, false);
}

void CTextEditBoxBase::SetBackgroundColor(const Core::CRGBColor& color)
{
  if (color == m_backgroundColor)
    return;
  m_backgroundColor = color;
  ApplyColor(color, true);
}

void CTextEditBoxBase::SetEditBackgroundColor(const Core::CRGBColor& color)
{
  m_editBackgroundColor = color;
}

void CTextEditBoxBase::SetBordered(bool bordered)
{
  m_bordered = bordered;
  [AsField(GetNativeView()) setBordered:bordered ? YES : NO];
}

void CTextEditBoxBase::SetFont(const Graphics::IFont& font)
{
  Graphics::IFont* copy = font.Clone();
  delete m_font;
  m_font = copy;
  NSTextField* field = AsField(GetNativeView());
  if (field == nil)
    return;
  CAutoreleasePool pool;
  if (NSFont* native = OSXFonts::ToNSFont(m_font->GetNativeFont()))
    [field setFont:native];
}

void CTextEditBoxBase::EndEditing()
{
  if (!m_editing)
    return;
  if (NSTextField* field = AsField(GetNativeView()))
  {
    NSWindow* window = [field window];
    if (![window makeFirstResponder:window])
      [window endEditingFor:field];
  }
  // Without a window, or when the field editor did not tell.
  if (!m_editing)
    return;
  m_editing = false;
  if (m_value != nullptr)
    m_value->EndCapture();
}

void CTextEditBoxBase::CancelEditing()
{
  if (!m_editing)
    return;
  m_cancelling = true;
  EndEditing();
  m_cancelling = false;
  Invalidate();
}

void CTextEditBoxBase::SelectAll()
{
  [AsField(GetNativeView()) selectText:nil];
}

void CTextEditBoxBase::Invalidate()
{
  CWidget::Invalidate();
  if (m_updating)
    return;
  m_updating = true;
  NSTextField* field = AsField(GetNativeView());
  if (field != nil && m_value != nullptr)
  {
    CAutoreleasePool pool;
    const char* text = m_value->GetValue();
    if (Differ(FieldText(field), text))
    {
      NSString* string = OSXGUIUtils::ToNSString(text);
      [field setStringValue:string];
      [string release];
    }
  }
  m_updating = false;
}

bool CTextEditBoxBase::CreateInWidget(IWidget& parent)
{
  if (!CreateNativeView(parent.GetNativeView(), reinterpret_cast<NativeClassHandle>([NSTextField class]),
                        "CTextEditBoxBase"))
    return false;
  NSTextField* field = AsField(GetNativeView());
  if (field == nil)
    return false;
  CAutoreleasePool pool;
  OSXRuntime::SetPointerVariable(field, kBoxVariable, this);
  if (m_font != nullptr)
    if (NSFont* native = OSXFonts::ToNSFont(m_font->GetNativeFont()))
      [field setFont:native];
  ApplyColor(m_textColor, false);
  ApplyColor(m_backgroundColor, true);
  [field setBordered:m_bordered ? YES : NO];
  // Text longer than the field scrolls sideways instead of wrapping.
  [[field cell] setScrollable:YES];
  NSString* string = OSXGUIUtils::ToNSString(m_value != nullptr ? m_value->GetValue() : nullptr);
  [field setStringValue:string];
  [string release];
  return true;
}

NativeClassHandle CTextEditBoxBase::BuildNativeClass(NativeClassHandle superclass, const char* name)
{
  const NativeClassHandle handle = CWidget::BuildNativeClass(superclass, name);
  Class nativeClass = reinterpret_cast<Class>(handle);
  if (nativeClass == Nil)
    return handle;
  OSXRuntime::AddMethod(nativeClass, "textDidBeginEditing:",
                        OSXRuntime::ToImplementation(&CTextEditBoxNative::BeginEditing), "v@:@");
  OSXRuntime::AddMethod(nativeClass, "textDidChange:", OSXRuntime::ToImplementation(&CTextEditBoxNative::TextChanged),
                        "v@:@");
  OSXRuntime::AddMethod(nativeClass, "textDidEndEditing:",
                        OSXRuntime::ToImplementation(&CTextEditBoxNative::EndEditing), "v@:@");
  OSXRuntime::AddMethod(nativeClass, "textView:doCommandBySelector:",
                        OSXRuntime::ToImplementation(&CTextEditBoxNative::DoCommand), "c@:@:");
  OSXRuntime::AddPointerVariable(nativeClass, kBoxVariable, "^v");
  return handle;
}

void CTextEditBoxBase::OnNativeEvent(INativeEvent& event)
{
  CWidget::OnNativeEvent(event);
  NSEvent* native = OSXGUIUtils::AsEvent(reinterpret_cast<id>(event.GetNSEvent()));
  if (native != nil && [native type] == NSKeyUp && OSXGUIUtils::GetKeyCode(native) == 1)
    m_returnEvent.Notify();
}

void CTextEditBoxBase::OnBeginEditing(INativeEvent& event)
{
  CallNativeDefault(event);
  m_editing = true;
  if (m_value != nullptr)
    m_value->BeginCapture();
}

void CTextEditBoxBase::OnTextChanged(INativeEvent& event)
{
  CallNativeDefault(event);
  if (m_changeOnType)
    SetValueFromField();
}

void CTextEditBoxBase::OnEndEditing(INativeEvent& event)
{
  CallNativeDefault(event);
  // The field editor also ends an edit it never began (the field had the
  // focus, nothing was typed): no capture to end, no text to take.
  if (!m_editing)
    return;
  m_editing = false;
  if (!m_cancelling)
    SetValueFromField();
  if (m_value != nullptr)
    m_value->EndCapture();
}

void CTextEditBoxBase::SetValueFromField()
{
  NSTextField* field = AsField(GetNativeView());
  if (m_value == nullptr || field == nil)
    return;
  CAutoreleasePool pool;
  m_value->SetValue(FieldText(field));
}

void CTextEditBoxBase::ApplyColor(const Core::CRGBColor& color, bool background)
{
  NSTextField* field = AsField(GetNativeView());
  if (field == nil)
    return;
  NSColor* native = OSXGUIUtils::ToNSColor(color);
  if (background)
    [field setBackgroundColor:native];
  else
    [field setTextColor:native];
  [native release];
}

} // namespace Tessel::GUI::Widgets
