#pragma once

#include "Tessel/SkinEngine/UI/CSkinUIBuildContext.h"
#include "gui/OpenGL/E3DDrawStyle.h"

namespace Tessel::Containers {
class IConstNamedAttributes;
} // namespace Tessel::Containers

namespace Tessel::Graphics {
class CTextDrawer;
class IFontDescription;
} // namespace Tessel::Graphics

namespace Tessel::SkinEngine {

// Text styles and fonts: the font and colour that an element pushes for its
// content, the text drawer's attributes, pen and 3D draw styles, LOAD_FONT.
//
// Threads: the GUI thread, which builds skins.
class CSkinUITextStyles
{
public:
  explicit CSkinUITextStyles(CSkinUIBuildContext& context)
    : m_context(context)
  {}
  CSkinUITextStyles(const CSkinUITextStyles&) = delete;
  CSkinUITextStyles& operator=(const CSkinUITextStyles&) = delete;

  // Changes the font by "font_face", "font_size", "font_height",
  // "font_width", "font_weight", "text_decoration", "font_style",
  // "font_quality" and "font_escapement", in that order; relative sizes
  // are taken from the font as it came in. Sizes stay within 0 and the int
  // range; values not understood change nothing.
  static void ApplyFontAttributes(Graphics::IFontDescription& font,
                                  const Containers::IConstNamedAttributes& attributes);

  // Text drawers, graphs and fonts.
  // The current font and text colour on a transparent background, and the
  // format of "multiline", "word_break", "text_h_align" and "text_v_align"
  // (centred unless "left", "right", "top" or "bottom"). Always true.
  bool ApplyTextAttributes(Graphics::CTextDrawer& drawer, const Containers::IConstNamedAttributes& attributes);
  // The pen style named by the attribute: 1 "dash", 2 "dot", 3 "dash_dot",
  // 4 "dash_dot_dot", else 0 (solid).
  static int GetPenStyleAttribute(const Containers::IConstNamedAttributes& attributes, const char* name);
  // prefix + "draw_style": "points", "wireframe", else solid.
  static DataModel::GUIWidgets::E3DDrawStyle GetDrawStyleAttribute(const Containers::IConstNamedAttributes& attributes,
                                                                   const char* prefix);
  // LOAD_FONT: the font file of "file" loaded for the process and handed to
  // the skin UI, which unloads it with the skin. False, with an error, when
  // "file" is absent or the file holds no font.
  bool OpenLoadFont(const Containers::IConstNamedAttributes& attributes);

  // The current font changed by the font attributes and "text_color" (else
  // the current colour), pushed: what the element's content inherits.
  void PushTextStyle(const Containers::IConstNamedAttributes& attributes);

private:
  CSkinUIBuildContext& m_context;
};

} // namespace Tessel::SkinEngine
