#include "gui/GUI/CResourcesManager.h"

#include "gui/GUI/ICursor.h"

namespace Tessel::GUI {

CResourcesManager& CResourcesManager::GetInstance()
{
  // Never destroyed: an editor that its host destroys after this module's
  // statics (an instance left to the host's own statics) still empties the
  // cache on its way out. Its pictures stay reachable to the end.
  static CResourcesManager* const instance = new CResourcesManager;
  return *instance;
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
