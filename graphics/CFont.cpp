/*
 * Keeps a native font in step with an editable description by building it lazily. A listener on
 * the object's own change event sets a dirty flag, and the next read of the native font releases
 * the old one and creates another. Adopting a native font works the other way round and fills the
 * description from it.
 */
#include "graphics/CFont.h"

#include "graphics/NativeGraphics.h"

namespace Tessel::Graphics {

CFont::CFont(Platform::Gfx::FontRef native)
{
  GetChangedEvent().AddListener(m_listener);
  SetNativeFont(native);
}

CFont::CFont(const IFontDescription& description)
  : CFontDescription(description)
  , m_dirty(true)
{
  GetChangedEvent().AddListener(m_listener);
}

CFont::CFont(const CFont& other)
  : IFontDescription()
  , IFont()
  , CFontDescription(other)
  , m_dirty(true)
{
  // A copied description brings no listeners along, so the copy registers its own.
  GetChangedEvent().AddListener(m_listener);
}

CFont::~CFont()
{
  ReleaseIfNotNull(m_native);
  GetChangedEvent().RemoveListener(&m_listener);
}

void CFont::CopyFrom(const IFont& source)
{
  CFontDescription::CopyFrom(static_cast<const IFontDescription&>(source));
}

void CFont::CopyFrom(const CFont& source)
{
  CFontDescription::CopyFrom(static_cast<const IFontDescription&>(source));
}

IFont* CFont::Clone() const
{
  return new CFont(*this);
}

Platform::Gfx::FontRef CFont::GetNativeFont()
{
  // The cast picks the const overload; without it this would call itself endlessly.
  return static_cast<const CFont*>(this)->GetNativeFont();
}

Platform::Gfx::FontRef CFont::GetNativeFont() const
{
  if (m_dirty)
  {
    ReleaseIfNotNull(m_native);
    m_native = CreateNativeFont(*this);
    m_dirty = false;
  }
  return m_native;
}

void CFont::SetNativeFont(Platform::Gfx::FontRef native)
{
  ReleaseIfNotNull(m_native);
  m_native = native;
  if (native)
    FillFontDescription(native, *this);
  else
    ResetToDefaults();
  // Must come last: filling or resetting the description can raise the change event, which sets
  // the flag and would make the next read replace the adopted font.
  m_dirty = false;
}

Platform::Gfx::FontRef CFont::DetachNativeFont()
{
  Platform::Gfx::FontRef native = GetNativeFont();
  m_native = nullptr;
  m_dirty = false;
  return native;
}

} // namespace Tessel::Graphics
