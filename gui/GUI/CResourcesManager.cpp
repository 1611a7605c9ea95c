#include "gui/GUI/CResourcesManager.h"

#include "gui/GUI/ICursor.h"

namespace Tessel::GUI {

CResourcesManager& CResourcesManager::GetInstance()
{
  static CResourcesManager instance;
  return instance;
}

CResourcesManager::~CResourcesManager()
{
  Clear(true);
}

Graphics::CFontManager* CResourcesManager::GetFontManager()
{
  return Graphics::CFontManager::GetInstance();
}

void CResourcesManager::Clear(bool all)
{
  for (auto& [name, cursor] : m_cursors)
    delete cursor;
  m_cursors.clear();
  m_graphics.PurgeCache(all);
}

} // namespace Tessel::GUI
