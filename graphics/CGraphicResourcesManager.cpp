/*
 * Serves images and hit-test bitmaps from two maps that hold one share per loaded entry, while the
 * caller gets another. Combined images and bitmaps are built from plain images fetched through
 * LoadImage, so their source files enter the image map too. Shares are separate objects over a
 * counted picture, each deleted by its holder, and the count lets a partial purge tell which
 * entries are used elsewhere.
 */
#include "graphics/CGraphicResourcesManager.h"

#include <memory>
#include <vector>

#include "graphics/CDIBBitmap.h"
#include "graphics/CSharedImage.h"
#include "graphics/ImageFunctions.h"
#include "graphics/NativeGraphics.h"

namespace Tessel::Graphics {

namespace {

// A starting bucket count, not a limit; the maps grow past it.
constexpr std::size_t kBucketHint = 100;

} // namespace

CGraphicResourcesManager::CGraphicResourcesManager()
  : m_bitmaps(kBucketHint)
  , m_images(kBucketHint)
{
}

CGraphicResourcesManager::~CGraphicResourcesManager()
{
  PurgeCache(true);
}

ISharedImage* CGraphicResourcesManager::LoadImage(const Core::CCharString& path)
{
  if (path.GetLength() == 0)
    return nullptr;
  // A null entry is an earlier failure and is answered without touching the file.
  if (const auto found = m_images.find(path); found != m_images.end())
    return found->second ? found->second->Share() : nullptr;
  ISharedImage* result = nullptr;
  ISharedImage* cached = nullptr;
  if (const Platform::Gfx::ImageRef native = LoadImageFile(path.GetString()))
  {
    result = new CSharedImage(native);
    // Two shares exist from here on: result for the caller and this one for the map.
    cached = result->Share();
  }
  m_images.emplace(path, cached);
  return result;
}

ISharedImage* CGraphicResourcesManager::GetMaskedImage(const Core::CCharString& path,
                                                       const Core::CCharString& maskPath, bool* maskMissing)
{
  if (maskMissing)
    *maskMissing = false;
  std::unique_ptr<ISharedImage> image(LoadImage(path));
  if (!image)
    return nullptr;
  const std::unique_ptr<ISharedImage> mask(LoadImage(maskPath));
  if (!mask)
  {
    // The flag stays false when the picture itself fails, which lets GetImage tell the two
    // failures apart.
    if (maskMissing)
      *maskMissing = true;
    return image.release();
  }
  return CombineImageWithMask(*image, *mask, false);
}

ISharedImage* CGraphicResourcesManager::GetImage(const Core::CCharString& path, const char* maskPath)
{
  if (!maskPath || *maskPath == 0)
    return LoadImage(path);
  if (path.GetLength() == 0)
    return nullptr;
  // Plain and combined images live in one map: "a.png" with the mask "m.png" is stored as
  // "a.png<+>m.png", beside "a.png" itself.
  Core::CCharString key(path);
  key.Append("<+>");
  key.Append(maskPath);
  if (const auto found = m_images.find(key); found != m_images.end())
    return found->second ? found->second->Share() : nullptr;
  bool maskMissing = false;
  ISharedImage* result = GetMaskedImage(path, Core::CCharString(maskPath), &maskMissing);
  // A null result with the flag clear means the picture failed; storing that null keeps later
  // calls from trying it again.
  if (!maskMissing)
    m_images.emplace(key, result ? result->Share() : nullptr);
  return result;
}

ISharedBitmap* CGraphicResourcesManager::GetBitmap(const Core::CCharString& path)
{
  if (path.GetLength() == 0)
    return nullptr;
  // Only bitmaps that were made are stored, so the entry needs no null check.
  if (const auto found = m_bitmaps.find(path); found != m_bitmaps.end())
    return found->second->Share();
  const std::unique_ptr<ISharedImage> image(LoadImage(path));
  if (!image)
    return nullptr;
  // Depth 1 gives an 8-bit grey bitmap: the drawing layer turns the colours
  // to grey and leaves transparent areas black.
  auto* bitmap = new CDIBBitmap(image->GetSize(), 1);
  RenderImageToBitmap(*image, *bitmap, false, Core::C2DPoint(0, 0));
  m_bitmaps.emplace(path, bitmap->Share());
  return bitmap;
}

template <typename T>
void CGraphicResourcesManager::Purge(Cache<T>& cache, bool all)
{
  if (all)
  {
    for (auto& entry : cache)
      delete entry.second;
    cache.clear();
    return;
  }
  // Keys are gathered first because erasing inside the range loop would invalidate the iterator it
  // stands on. A count of 1 is the map's own share; with one caller left it is 2 and the entry
  // stays.
  std::vector<Core::CCharString> unused;
  for (const auto& entry : cache)
    if (entry.second && entry.second->GetShareCount() == 1)
      unused.push_back(entry.first);
  for (const Core::CCharString& key : unused)
  {
    const auto found = cache.find(key);
    delete found->second;
    cache.erase(found);
  }
}

void CGraphicResourcesManager::PurgeCache(bool all)
{
  Purge(m_bitmaps, all);
  Purge(m_images, all);
}

} // namespace Tessel::Graphics
