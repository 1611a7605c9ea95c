#include "graphics/CFontManager.h"

#include "graphics/CFont.h"
#include "platform/gfx/FontFiles.h"

namespace Tessel::Graphics {

namespace {

constexpr size_t kBucketHint = 100;

} // namespace

CFontManager::CFontManager()
  : m_fonts(kBucketHint)
{
}

CFontManager::~CFontManager()
{
  // At exit: fonts still borrowed go with the cache.
  for (auto& entry : m_fonts)
    for (int shares = entry.second->GetShareCount(); shares > 0; --shares)
      entry.second->Release();
}

Platform::Gfx::FontRef CFontManager::Acquire(const IFontDescription& description)
{
  CFontDescription key(description);
  auto found = m_fonts.find(key);
  if (found != m_fonts.end())
  {
    found->second->Share();
    return found->second->Get<Platform::Gfx::FontRef>();
  }
  Platform::Gfx::FontRef native = CFont(description).DetachNativeFont();
  m_fonts.reserve(m_fonts.size() + 1);
  m_fonts.emplace(key, new CSharedNativeHandle(native));
  return native;
}

void CFontManager::Release(const IFontDescription& description)
{
  auto found = m_fonts.find(CFontDescription(description));
  if (found == m_fonts.end())
    return;
  CSharedNativeHandle* holder = found->second;
  if (holder->GetShareCount() == 1)
    m_fonts.erase(found);
  holder->Release();
}

int CFontManager::GetShareCount(const IFontDescription& description) const
{
  auto found = m_fonts.find(CFontDescription(description));
  return found == m_fonts.end() ? 0 : found->second->GetShareCount();
}

CFontManager* CFontManager::GetInstance()
{
  // Never destroyed, as the default fonts it holds: a plug-in editor that
  // its host destroys after the module's statics still reaches them.
  static CFontManager* const manager = new CFontManager;
  return manager;
}

bool CFontManager::LoadFontFile(const char* path)
{
  return Platform::Gfx::FontRegisterFile(path);
}

void CFontManager::UnloadFontFile(const char*)
{
  // Fontconfig cannot withdraw an application font: the file stays
  // registered, and loading it again registers nothing more.
}

} // namespace Tessel::Graphics
