#pragma once

#include <unordered_map>

#include "foundation/Core/CCharString.h"
#include "foundation/CoreUtilities/CCharStringHash.h"
#include "graphics/ISharedBitmap.h"
#include "graphics/ISharedImage.h"

namespace Tessel::Graphics {

// Loads each picture file of a skin once and hands out shares: images by
// path, images combined with a mask by path "<+>" mask path, and grey
// hit-test bitmaps of "mouse" pictures by path. The caches keep shares of
// their own, so a picture stays loaded while cached even when no widget
// uses it. A file that failed to load is remembered as null and not tried
// again until a full purge. Every result is a new share owned by the
// caller, or null when there is no image.
//
// Threads: the GUI thread.
class CGraphicResourcesManager
{
public:
  CGraphicResourcesManager();
  CGraphicResourcesManager(const CGraphicResourcesManager&) = delete;
  CGraphicResourcesManager& operator=(const CGraphicResourcesManager&) = delete;
  // Purges everything.
  virtual ~CGraphicResourcesManager();

  // The plain image of a file.
  ISharedImage* LoadImage(const Core::CCharString& path);
  // The image with the mask's brightness as its alpha, not cached under the
  // combined key; the plain image, with *maskMissing set, when the mask
  // cannot be loaded.
  ISharedImage* GetMaskedImage(const Core::CCharString& path, const Core::CCharString& maskPath, bool* maskMissing);
  // The image of a path with an optional mask (null or empty for none). A
  // combination whose mask was missing is not cached, so a later call tries
  // the mask again.
  ISharedImage* GetImage(const Core::CCharString& path, const char* maskPath);
  // The 8-bit grey copy of a picture, transparent areas black; nothing is
  // cached for a picture that cannot be loaded.
  ISharedBitmap* GetBitmap(const Core::CCharString& path);
  // all: empties both caches. Otherwise removes only the entries that
  // nothing else shares; failed loads stay.
  void PurgeCache(bool all);

private:
  template <typename T>
  using Cache = std::unordered_map<Core::CCharString, T*, CoreUtilities::CCharStringHash>;

  template <typename T>
  static void Purge(Cache<T>& cache, bool all);

  Cache<ISharedBitmap> m_bitmaps;
  Cache<ISharedImage> m_images;
};

} // namespace Tessel::Graphics
