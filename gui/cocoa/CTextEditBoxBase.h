#pragma once

#include "datamodel/TICaptureValue.h"
#include "foundation/Core/CEventProvider.h"
#include "foundation/Core/CRGBColor.h"
#include "foundation/Core/ICommand.h"
#include "graphics/IFont.h"
#include "gui/cocoa/CWidget.h"

namespace Tessel::GUI::Widgets {

struct CTextEditBoxNative;

// A single-line text field, Cocoa's, bound to a text value. The field
// always shows the value's text; the user's edit goes back into the value,
// framed as one capture from the start to the end of editing. With change
// on type every keystroke sets the value, else only the end of editing
// does (Return, Tab, the loss of focus).
//
// The field follows the value without disturbing the user: it is rewritten
// only when its text differs from the value's, so a change that came from
// the field itself leaves the caret and selection where they are.
//
// Threads: GUI thread only.
class CTextEditBoxBase : public CWidget
{
public:
  // The value is not owned and must outlive the box; from now on its every
  // change reaches the field. 75 x 23, in the keyboard loop, an I-beam
  // cursor; no view until created.
  explicit CTextEditBoxBase(DataModel::TICaptureValue<const char*>* value);
  // An edit in progress ends first, as the loss of focus ends it: the text
  // reaches the value and the capture closes.
  ~CTextEditBoxBase() override;
  CTextEditBoxBase(const CTextEditBoxBase&) = delete;
  CTextEditBoxBase& operator=(const CTextEditBoxBase&) = delete;

  DataModel::TICaptureValue<const char*>* GetTextValue() { return m_value; }
  void SetChangeOnType(bool changeOnType) { m_changeOnType = changeOnType; }
  // Notified when the key-up of Return reaches the field.
  Core::IEventProvider& GetReturnEvent() { return m_returnEvent; }

  // The colours take effect at once when they differ from the current
  // ones; the edit background is kept but not shown on this platform.
  void SetTextColor(const Core::CRGBColor& color);
  void SetBackgroundColor(const Core::CRGBColor& color);
  void SetEditBackgroundColor(const Core::CRGBColor& color);
  void SetBordered(bool bordered);
  Core::CRGBColor GetTextColor() const { return m_textColor; }
  Core::CRGBColor GetBackgroundColor() const { return m_backgroundColor; }
  Core::CRGBColor GetEditBackgroundColor() const { return m_editBackgroundColor; }
  bool IsBordered() const { return m_bordered; }
  bool IsChangeOnType() const { return m_changeOnType; }
  // The font set last, null before any.
  const Graphics::IFont* GetFont() const { return m_font; }
  // Keeps a copy; applied at once, or at creation.
  void SetFont(const Graphics::IFont& font);
  // Ends an edit in progress as the loss of focus ends it: the text reaches
  // the value and the capture closes. Nothing when not editing.
  void EndEditing();
  // Ends an edit in progress without handing its text to the value: the
  // field shows the value's text again and the capture closes. Nothing
  // when not editing (with change on type, what was typed has already
  // reached the value).
  void CancelEditing();
  // Makes the field edit, with all its text selected.
  void SelectAll();

  // Also brings the field up to date with the value.
  void Invalidate() override;
  bool CreateInWidget(IWidget& parent) override;

protected:
  NativeClassHandle BuildNativeClass(NativeClassHandle superclass, const char* name) override;
  // Also notifies the return event on the key-up of Return.
  void OnNativeEvent(INativeEvent& event) override;

private:
  friend struct CTextEditBoxNative;

  // The field editor's messages, after the field's own handling.
  void OnBeginEditing(INativeEvent& event);
  void OnTextChanged(INativeEvent& event);
  void OnEndEditing(INativeEvent& event);
  void SetValueFromField();
  void ApplyColor(const Core::CRGBColor& color, bool background);

  DataModel::TICaptureValue<const char*>* m_value;
  Core::ICommand* m_valueListener = nullptr;
  bool m_updating = false;
  // Between the field editor's begin and end of an edit.
  bool m_editing = false;
  // The edit ending now keeps its text from the value.
  bool m_cancelling = false;
  bool m_changeOnType = true;
  Core::CEventProvider m_returnEvent;
  Core::CRGBColor m_textColor;
  Core::CRGBColor m_backgroundColor;
  Core::CRGBColor m_editBackgroundColor;
  Graphics::IFont* m_font = nullptr;
  bool m_bordered = true;
};

} // namespace Tessel::GUI::Widgets
