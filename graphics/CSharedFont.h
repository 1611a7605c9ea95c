#pragma once

#include "foundation/Core/TCommand.h"
#include "graphics/CFontDescription.h"
#include "graphics/IFont.h"

namespace Tessel::Graphics {

class CFontManager;

// A font whose native font is borrowed from a font manager, so that fonts of
// equal descriptions share one. A change of the description only marks it out
// of date; the next GetNativeFont gives the old one back to the manager and
// borrows the new one. It remembers the description under which it borrowed,
// so that the font goes back to the right entry after the description has
// changed.
//
// Threads: the GUI thread.
class CSharedFont : public CFontDescription, public virtual IFont
{
public:
  // The default description.
  explicit CSharedFont(CFontManager* manager);
  CSharedFont(CFontManager* manager, const IFontDescription& description);
  // The same manager, the description copied.
  CSharedFont(const CSharedFont& other);
  CSharedFont& operator=(const CSharedFont&) = delete;
  ~CSharedFont() override;

  using CFontDescription::CopyFrom;
  virtual void CopyFrom(const CSharedFont& source);
  IFont* Clone() const override;
  Platform::Gfx::FontRef GetNativeFont() override;
  Platform::Gfx::FontRef GetNativeFont() const override;

private:
  void OnDescriptionChanged() { m_dirty = true; }

  CFontManager* m_manager;
  mutable Platform::Gfx::FontRef m_native = nullptr;
  mutable bool m_dirty = true;
  mutable bool m_borrowed = false;
  mutable CFontDescription m_borrowedAs;
  Core::TCommand<CSharedFont> m_listener{this, &CSharedFont::OnDescriptionChanged};
};

} // namespace Tessel::Graphics
