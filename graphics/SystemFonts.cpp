/*
 * Builds the system user-interface font and the default font derived from it, each once, inside a
 * function-local static. Asking for the default font first constructs the user-interface font on
 * the way, because its description is taken from GetSystemUIFont. Later calls return the same
 * objects.
 */
#include "graphics/SystemFonts.h"

#include "graphics/CFont.h"
#include "graphics/CFontManager.h"
#include "graphics/CSharedFont.h"
#include "graphics/CSharedNativeHandle.h"

namespace Tessel::Graphics {

namespace {

class CSystemUIFont
{
public:
  CSystemUIFont()
    : m_holder(new CSharedNativeHandle(
        Platform::Gfx::FontCreateUIFontForLanguage(Platform::Gfx::UIFontType::System, 0.0, nullptr)))
  {
  }
  ~CSystemUIFont() { m_holder->Release(); }
  CSystemUIFont(const CSystemUIFont&) = delete;
  CSystemUIFont& operator=(const CSystemUIFont&) = delete;

  Platform::Gfx::FontRef Get() const { return m_holder->Get<Platform::Gfx::FontRef>(); }

private:
  CSharedNativeHandle* m_holder;
};

class CDefaultFont
{
public:
  // The manager and the user-interface font are made first, so they outlive
  // this font.
  CDefaultFont()
    : m_font(CFontManager::GetInstance(), CFont(GetSystemUIFont()))
  {
    m_font.GetNativeFont();
  }

  CSharedFont& Get() { return m_font; }

private:
  CSharedFont m_font;
};

CDefaultFont& DefaultFont()
{
  static CDefaultFont* const font = new CDefaultFont;
  return *font;
}

} // namespace

Platform::Gfx::FontRef GetSystemUIFont()
{
  static const CSystemUIFont* const font = new CSystemUIFont;
  // The holder keeps its own reference, so a caller's release cannot end the shared font.
  return Platform::Gfx::FontRetain(font->Get());
}

IFont& GetDefaultFont()
{
  return DefaultFont().Get();
}

const IFontDescription& GetDefaultFontDescription()
{
  // The same object as GetDefaultFont returns, seen through its description interface, so changes
  // made through one show in the other.
  return DefaultFont().Get();
}

} // namespace Tessel::Graphics
