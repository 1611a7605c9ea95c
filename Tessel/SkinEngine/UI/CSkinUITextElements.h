#pragma once

#include "Tessel/SkinEngine/UI/CSkinUIBuildContext.h"

namespace Tessel::Containers {
class IConstNamedAttributes;
} // namespace Tessel::Containers

namespace Tessel::GUI::Widgets {
class CTextEditBoxBase;
} // namespace Tessel::GUI::Widgets

namespace Tessel::SkinEngine {

// The text and edit box elements: TEXT, TEXT_FIELD, TEXT_EDIT_BOX,
// PARAM_TEXT_EDIT_BOX, PARAM_TEXT and PARAM_TEXT_CONTROL.
//
// Threads: the GUI thread, which builds skins.
class CSkinUITextElements
{
public:
  explicit CSkinUITextElements(CSkinUIBuildContext& context)
    : m_context(context)
  {}
  CSkinUITextElements(const CSkinUITextElements&) = delete;
  CSkinUITextElements& operator=(const CSkinUITextElements&) = delete;

  // Text and edit box elements.
  // Each pushes the element's text style and closes with CloseWidget. The
  // light widgets draw in the text style with "multiline", "word_break",
  // "text_h_align" and "text_v_align"; without "width" a text keeps to its
  // line and its width follows the text, without "height" its height does
  // (measured at "width" when given). A negative size is no size.
  //
  // TEXT: the string of "string_id" when the attribute is there at all,
  // else the fixed "value"; not mouse-sensitive by default; its measured
  // size always reaches its cell.
  bool OpenText(const Containers::IConstNamedAttributes& attributes);
  // TEXT_FIELD: the string of "string_id", edited by the user; mouse-
  // sensitive by default; an edit is a user gesture of the skin.
  bool OpenTextField(const Containers::IConstNamedAttributes& attributes);
  // TEXT_EDIT_BOX: a native edit box over the string of "string_id".
  bool OpenTextEditBox(const Containers::IConstNamedAttributes& attributes);
  // PARAM_TEXT_EDIT_BOX: a native edit box over the value of "param_id" in
  // the element's value format.
  bool OpenParamTextEditBox(const Containers::IConstNamedAttributes& attributes);
  // PARAM_TEXT: the value of "param_id" as text in the element's value
  // format; not mouse-sensitive by default; the size reaches the cell only
  // with a "width".
  bool OpenParamText(const Containers::IConstNamedAttributes& attributes);
  // PARAM_TEXT_CONTROL: the same, changed by drags, the wheel and keys
  // ("pixel_range", "orientation" and the control attributes), its text
  // coloured by state: "text_color_disabled" and "text_color_hover" default
  // to the text colour, "text_color_focus" to the hover one and
  // "text_color_pushed" to the focus one; mouse-sensitive by default.
  bool OpenParamTextControl(const Containers::IConstNamedAttributes& attributes);
  // Both edit boxes: the text colour and font of the text style,
  // "background_color" for both backgrounds, "background_edit_color" for
  // the edit one, edges unless "show_edges" is "false", change on type only
  // for "true"; the widget attributes, then the box inserted at "width" x
  // "height" (100 x 20 by default). True when both steps succeeded.
  bool SetUpEditBox(GUI::Widgets::CTextEditBoxBase& box, const Containers::IConstNamedAttributes& attributes);

private:
  CSkinUIBuildContext& m_context;
};

} // namespace Tessel::SkinEngine
