#pragma once

#include <unordered_map>

#include "graphics/CFontDescription.h"
#include "graphics/CFontDescriptionEqual.h"
#include "graphics/CFontDescriptionHash.h"
#include "graphics/CSharedNativeHandle.h"
#include "platform/gfx/Font.h"

namespace Tessel::Graphics {

// The process-wide cache that shares one native font between descriptions
// equal as CFontDescriptionEqual says. It lends its fonts: a font stays valid
// while its acquirer holds its share, which Release gives back.
//
// Threads: the GUI thread. GetInstance may be first called from any thread.
class CFontManager
{
public:
  CFontManager();
  CFontManager(const CFontManager&) = delete;
  CFontManager& operator=(const CFontManager&) = delete;
  // Releases the native fonts still cached.
  virtual ~CFontManager();

  // The native font of the description (possibly null), one share more.
  virtual Platform::Gfx::FontRef Acquire(const IFontDescription& description);
  // One share less for the entry equal to the description; the last share
  // removes it and releases its font. No entry: nothing happens.
  virtual void Release(const IFontDescription& description);

  // The shares of the entry equal to the description; 0 without one.
  int GetShareCount(const IFontDescription& description) const;

  // Made on first use, destroyed at exit.
  static CFontManager* GetInstance();
  // The skin language's LOAD_FONT: LoadFontFile registers a font file for
  // the process (false, logged by the drawing layer, for a file that is no
  // font), so fonts described later find its family; the fonts already
  // shared keep theirs. UnloadFontFile leaves the file registered, as
  // fontconfig cannot withdraw it.
  static bool LoadFontFile(const char* path);
  static void UnloadFontFile(const char* path);

private:
  std::unordered_map<CFontDescription, CSharedNativeHandle*, CFontDescriptionHash, CFontDescriptionEqual> m_fonts;
};

} // namespace Tessel::Graphics
