#pragma once

#include "foundation/Core/TCommand.h"
#include "foundation/Core/TIConstValue.h"
#include "graphics/C2DGraphicsBase.h"
#include "graphics/CRGBColor.h"
#include "graphics/CTextFormat.h"

namespace Tessel::Graphics {

class IFont;

// Draws the current text of a source in its own font, colours and format,
// over its whole rectangle filled with the background colour unless
// transparent. It repaints itself when the text changes and sizes itself to
// its text on the auto axes. It sets no clip: a text larger than the
// rectangle reaches beyond it, as far as the owner's clip allows.
//
// Threads: the GUI thread; the source's change event must fire there.
class CTextDrawer : public C2DGraphicsBase
{
public:
  // Listens to text, which must outlive the drawer. A clone of the default
  // font, single line centred both ways, black text on black, opaque,
  // auto-sized on both axes; sized at once.
  explicit CTextDrawer(const Core::TIConstValue<const char*>& text);
  ~CTextDrawer() override;
  CTextDrawer(const CTextDrawer&) = delete;
  CTextDrawer& operator=(const CTextDrawer&) = delete;

  void Draw(IDrawSurface& surface, const ISimple2DRegion* update) override;
  bool HitTest(const Core::C2DPoint&) override { return true; }
  bool IsTransparent() override { return m_transparent; }

  // The drawer's own font: read or clone it.
  IFont* GetFont() const { return m_font; }
  // Keeps a clone; always repaints and re-measures.
  void SetFont(const IFont& font);
  CTextFormat GetTextFormat() const { return m_format; }
  // Always repaints and re-measures.
  void SetTextFormat(const CTextFormat& format);
  CRGBColor GetTextColor() const { return m_textColor; }
  // These repaint on a real change only and never resize.
  void SetTextColor(const CRGBColor& color);
  void SetBackgroundColor(const CRGBColor& color);
  void SetTransparent(bool transparent);
  // Stores both flags and re-measures when either changes.
  void SetAutoSize(bool autoWidth, bool autoHeight);
  void SetAutoSize(bool both) { SetAutoSize(both, both); }
  // The source's text in the drawer's font and format, on surface or, for
  // null, on a scratch surface.
  Core::C2DSize MeasureText(int width, IDrawSurface* surface) const;
  // Takes the text's extent on the auto axes.
  void UpdateAutoSize();

private:
  void OnTextChanged();

  const Core::TIConstValue<const char*>& m_text;
  IFont* m_font;
  CTextFormat m_format;
  CRGBColor m_textColor;
  CRGBColor m_backgroundColor;
  bool m_transparent = false;
  bool m_autoWidth = true;
  bool m_autoHeight = true;
  Core::TCommand<CTextDrawer> m_listener{this, &CTextDrawer::OnTextChanged};
};

} // namespace Tessel::Graphics
