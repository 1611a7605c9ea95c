#pragma once

#include <map>

#include "foundation/Core/CCharString.h"
#include "graphics/CFontManager.h"
#include "graphics/CGraphicResourcesManager.h"

namespace Tessel::GUI {

class ICursor;

// The process's shared GUI resources: the cache of skin pictures and the
// way to the font manager. The skin window empties it when the skin is
// reloaded.
//
// Threads: the GUI thread; GetInstance may be first called from any thread.
class CResourcesManager
{
public:
  CResourcesManager(const CResourcesManager&) = delete;
  CResourcesManager& operator=(const CResourcesManager&) = delete;

  // Made on first use, kept to the end of the process.
  static CResourcesManager& GetInstance();

  Graphics::CFontManager* GetFontManager();
  Graphics::CGraphicResourcesManager& GetGraphicResourcesManager() { return m_graphics; }

  // Destroys the named cursors and purges the picture cache (all: as
  // CGraphicResourcesManager::PurgeCache).
  void Clear(bool all);

private:
  CResourcesManager() = default;
  ~CResourcesManager();

  std::map<Core::CCharString, ICursor*> m_cursors;
  Graphics::CGraphicResourcesManager m_graphics;
};

} // namespace Tessel::GUI
