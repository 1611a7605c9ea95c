/*
 * Pairs each Acquire with one Release: GetNativeFont swaps the borrowed font after a description
 * change, and the destructor returns the last one.
 */
#include "graphics/CSharedFont.h"

#include "graphics/CFontManager.h"

namespace Tessel::Graphics {

CSharedFont::CSharedFont(CFontManager* manager)
  : m_manager(manager)
{
  GetChangedEvent().AddListener(m_listener);
}

CSharedFont::CSharedFont(CFontManager* manager, const IFontDescription& description)
  : CFontDescription(description)
  , m_manager(manager)
{
  GetChangedEvent().AddListener(m_listener);
}

// The copy starts without a borrowed font and marked out of date, so it acquires its own and both
// objects can release independently.
CSharedFont::CSharedFont(const CSharedFont& other)
  : IFontDescription()
  , IFont()
  , CFontDescription(other)
  , m_manager(other.m_manager)
{
  GetChangedEvent().AddListener(m_listener);
}

CSharedFont::~CSharedFont()
{
  // m_borrowed is set only after an Acquire, so the manager is not null here; it must still be
  // alive.
  if (m_borrowed)
    m_manager->Release(m_borrowedAs);
  GetChangedEvent().RemoveListener(&m_listener);
}

void CSharedFont::CopyFrom(const CSharedFont& source)
{
  CFontDescription::CopyFrom(static_cast<const IFontDescription&>(source));
}

IFont* CSharedFont::Clone() const
{
  return new CSharedFont(*this);
}

Platform::Gfx::FontRef CSharedFont::GetNativeFont()
{
  // The cast selects the const overload; without it this method would call itself endlessly.
  return static_cast<const CSharedFont*>(this)->GetNativeFont();
}

Platform::Gfx::FontRef CSharedFont::GetNativeFont() const
{
  if (!m_dirty || !m_manager)
    return m_native;
  // The new font is borrowed before the old one goes back, so that a change
  // that keeps the same entry (underline, quality...) keeps its font alive.
  Platform::Gfx::FontRef native = m_manager->Acquire(*this);
  if (m_borrowed)
    m_manager->Release(m_borrowedAs);
  m_native = native;
  m_borrowed = true;
  m_borrowedAs.CopyFrom(static_cast<const IFontDescription&>(*this));
  m_dirty = false;
  return m_native;
}

} // namespace Tessel::Graphics
