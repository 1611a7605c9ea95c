#pragma once

#include "foundation/Core/TCommand.h"
#include "graphics/CFontDescription.h"
#include "graphics/IFont.h"

namespace Tessel::Graphics {

// A font that owns its native font. A change of the description only marks
// the native font out of date; the next GetNativeFont makes a new one.
//
// Threads: the GUI thread.
class CFont : public CFontDescription, public virtual IFont
{
public:
  // Adopts native (which may be null) and takes its description, or the
  // default description for null; the native font is up to date.
  explicit CFont(Platform::Gfx::FontRef native);
  // No native font yet.
  explicit CFont(const IFontDescription& description);
  CFont(const CFont& other);
  CFont& operator=(const CFont&) = delete;
  ~CFont() override;

  using CFontDescription::CopyFrom;
  virtual void CopyFrom(const IFont& source);
  virtual void CopyFrom(const CFont& source);
  IFont* Clone() const override;
  Platform::Gfx::FontRef GetNativeFont() override;
  Platform::Gfx::FontRef GetNativeFont() const override;
  // Adopts native and takes its description (the default one for null); the
  // font is up to date with it, so GetNativeFont answers that very font.
  virtual void SetNativeFont(Platform::Gfx::FontRef native);
  // Hands the up-to-date native font to the caller and forgets it.
  virtual Platform::Gfx::FontRef DetachNativeFont();

private:
  void OnDescriptionChanged() { m_dirty = true; }

  mutable Platform::Gfx::FontRef m_native = nullptr;
  mutable bool m_dirty = false;
  Core::TCommand<CFont> m_listener{this, &CFont::OnDescriptionChanged};
};

} // namespace Tessel::Graphics
