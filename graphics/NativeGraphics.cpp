/*
 * Turns sizes, font descriptions and file paths into native contexts, fonts and images, and reads
 * properties back from them. A context made here lies over a separate heap buffer, so whoever ends
 * the context must free that buffer as well. LoadImageFile takes the file's version, looks it up
 * in a process-wide table under a lock, and reads the file only when the path is new or its
 * version differs. ReadImageFile redraws opaque pictures through CreateBitmapContext before they
 * reach the table, so later lookups return the converted image.
 */
#include "graphics/NativeGraphics.h"

#include <sys/stat.h>

#include <cstdio>
#include <mutex>
#include <new>
#include <string>
#include <unordered_map>

#include "graphics/IFontDescription.h"
#include "platform/gfx/ImageFile.h"

namespace Tessel::Graphics {

using namespace Platform::Gfx;

namespace {

// Font heights are pixels, layer font sizes points of 3/4 pixel, in single
// precision.
constexpr float kPointsPerPixel = 0.75f;
// Slightly above 4/3, because FillFontDescription truncates: height 16 becomes size 12, and 12
// times this gives 16 again, where a factor of 1.333 would give 15.996 and thus 15.
constexpr float kPixelsPerPoint = 1.3333334f;

struct Layout
{
  ColorSpace space;
  size_t bitsPerComponent;
  uint32_t bitmapInfo;
};

bool IsASCII(const std::string& text)
{
  // The cast matters where char is signed: byte 0xC3 would be negative there and pass as ASCII. An
  // empty text counts as ASCII.
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80)
      return false;
  return true;
}

} // namespace

void ReleaseIfNotNull(ContextRef context)
{
  ContextRelease(context);
}

void ReleaseIfNotNull(ImageRef image)
{
  ImageRelease(image);
}

void ReleaseIfNotNull(FontRef font)
{
  FontRelease(font);
}

void ReleaseIfNotNull(const NativeRef& native)
{
  std::visit(
    [](auto reference) {
      // Without this test an empty handle would convert back to a NativeRef and call this same
      // overload without end.
      if constexpr (!std::is_same_v<decltype(reference), std::monostate>)
        ReleaseIfNotNull(reference);
    },
    native);
}

ContextRef GetBitmapContext(ContextRef context)
{
  return context && BitmapContextGetData(context) ? context : nullptr;
}

void* GetBitmapContextData(ContextRef context)
{
  return context ? BitmapContextGetData(context) : nullptr;
}

int GetBitmapContextBitsPerPixel(ContextRef context)
{
  return context ? static_cast<int>(BitmapContextGetBitsPerPixel(context)) : 0;
}

Core::C2DSize GetBitmapContextSize(ContextRef context)
{
  if (!context)
    return Core::C2DSize();
  return Core::C2DSize(static_cast<int>(BitmapContextGetWidth(context)),
                       static_cast<int>(BitmapContextGetHeight(context)));
}

Core::C2DSize GetImageSize(ImageRef image)
{
  if (!image)
    return Core::C2DSize();
  return Core::C2DSize(static_cast<int>(ImageGetWidth(image)), static_cast<int>(ImageGetHeight(image)));
}

int GetImageBitsPerPixel(ImageRef image)
{
  return image ? static_cast<int>(ImageGetBitsPerPixel(image)) : 0;
}

ContextRef CreateBitmapContext(const Core::C2DSize& size, int bitsPerPixel)
{
  // Tested before the casts below, which would turn a negative side into a huge size_t.
  if (size.width <= 0 || size.height <= 0)
    return nullptr;
  const size_t width = static_cast<size_t>(size.width);
  const size_t height = static_cast<size_t>(size.height);
  Layout layout;
  size_t rowLength = 0;
  bool overflows = false;
  switch (bitsPerPixel)
  {
  case 1:
  case 8:
    layout = {ColorSpace::DeviceGray, 8, kImageAlphaNone};
    // Rounds the row up to a multiple of 4 bytes: width 5 gives 8, width 8 stays 8.
    rowLength = (width + 3) & ~size_t{3};
    break;
  case 16:
    layout = {ColorSpace::DeviceRGB, 5, kBitmapByteOrder16Little | kImageAlphaNoneSkipFirst};
    // An odd width gets one pixel of padding, which keeps rows at multiples of 4 bytes: width 5
    // gives (5 + 1) * 2 = 12.
    overflows = __builtin_mul_overflow(width + (width & 1), size_t{2}, &rowLength);
    break;
  case 24:
  case 32:
    layout = {ColorSpace::DeviceRGB, 8, kBitmapByteOrder32Little | kImageAlphaPremultipliedFirst};
    overflows = __builtin_mul_overflow(width, size_t{4}, &rowLength);
    break;
  default: return nullptr;
  }
  // Refused before anything is allocated, where a short buffer or a huge one
  // would otherwise be.
  size_t length = 0;
  overflows = overflows || __builtin_mul_overflow(rowLength, height, &length);
  if (overflows || width > kMaxContextSide || height > kMaxContextSide)
  {
    std::fprintf(stderr, "Graphics: no bitmap context of %d x %d pixels: its buffer would be too large\n",
                 size.width, size.height);
    return nullptr;
  }
  auto* buffer = new (std::nothrow) unsigned char[length]();
  if (!buffer)
  {
    std::fprintf(stderr, "Graphics: no memory for a bitmap context of %d x %d pixels\n", size.width, size.height);
    return nullptr;
  }
  ContextRef context = BitmapContextCreate(buffer, width, height, layout.bitsPerComponent, rowLength, layout.space,
                                           layout.bitmapInfo);
  // On failure the buffer still belongs to this function. On success it is reachable only through
  // the context's data pointer, which is where FreeBitmapContext finds it.
  if (!context)
    delete[] buffer;
  return context;
}

ContextRef CreateFlippedBitmapContext(const Core::C2DSize& size, int bitsPerPixel)
{
  ContextRef context = CreateBitmapContext(size, bitsPerPixel);
  if (context)
  {
    ContextSetTextMatrix(context, AffineTransformMake(1, 0, 0, -1, 0, 0));
    // The translation must come before the scaling: user y then lands at height - y, so with
    // height 100, y 10 lands at 90. In the other order the drawing would fall outside the bitmap.
    ContextTranslateCTM(context, 0, size.height);
    ContextScaleCTM(context, 1, -1);
  }
  return context;
}

void FreeBitmapContext(ContextRef context)
{
  if (!context)
    return;
  // The pointer is fetched first, since the context may be gone after its release, and the buffer
  // is deleted last, so that the context does not outlive its pixels.
  auto* buffer = static_cast<unsigned char*>(BitmapContextGetData(context));
  ContextRelease(context);
  delete[] buffer;
}

FontRef CreateNativeFont(const IFontDescription& description)
{
  FontRef font =
    FontCreateWithName(description.GetFaceName(), static_cast<float>(description.GetHeight()) * kPointsPerPixel);
  // Only exactly 700 counts as bold; 600 or 800 adds no trait. FillFontDescription reports bold as
  // the same 700, so the value survives a round trip.
  const bool bold = description.GetWeight() == 700;
  if (font && (description.GetItalic() || description.GetUnderline() || bold))
  {
    const uint32_t traits = (bold ? kFontBoldTrait : 0u) | (description.GetItalic() ? kFontItalicTrait : 0u);
    // When no styled copy can be made, the plain font is kept and returned. Otherwise the plain
    // one is released, so the caller owns a single font either way.
    if (FontRef styled = FontCreateCopyWithSymbolicTraits(font, 0, traits, traits))
    {
      FontRelease(font);
      font = styled;
    }
  }
  return font;
}

void FillFontDescription(FontRef font, IFontDescription& description)
{
  if (!font)
    return;
  description.SetUnderline(false);
  description.SetReservedStyle(false);
  description.SetQuality(2);
  description.SetEscapement(0.0f);
  description.SetWidth(0);
  description.SetFaceName("");
  const std::string family = FontCopyFamilyName(font);
  if (IsASCII(family))
    description.SetFaceName(family.c_str());
  description.SetHeight(static_cast<int>(static_cast<float>(FontGetSize(font)) * kPixelsPerPoint));
  const uint32_t traits = FontGetSymbolicTraits(font);
  description.SetItalic((traits & kFontItalicTrait) != 0);
  description.SetWeight(traits & kFontBoldTrait ? 700 : 400);
}

namespace {

// Which version of a file a picture was read from.
struct SFileVersion
{
  // Device and inode reveal another file moved onto the same path, even one of equal size and
  // time. The change time reveals a rewrite whose modification time was set back.
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  timespec changed{};

  bool operator==(const SFileVersion& other) const
  {
    return device == other.device && inode == other.inode && size == other.size &&
           modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec &&
           changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
  }
};

bool ReadFileVersion(const char* path, SFileVersion& version)
{
  struct stat status;
  // Anything but a regular file fails here and so bypasses the table. On failure the version is
  // left untouched.
  if (path == nullptr || stat(path, &status) != 0 || !S_ISREG(status.st_mode))
    return false;
  version.device = status.st_dev;
  version.inode = status.st_ino;
  version.size = status.st_size;
  version.modified = status.st_mtim;
  version.changed = status.st_ctim;
  return true;
}

// The pictures read so far, by path, each with the version of its file: a
// second editor, or the same one reopened, decodes nothing again, while a
// file written since is read anew. Images never change, so one serves every
// thread; the lock guards the table only.
class CDecodedPictures
{
public:
  ~CDecodedPictures()
  {
    for (auto& entry : m_pictures)
      ImageRelease(entry.second.image);
  }
  // A new reference, or null when the file is not known as it is now.
  ImageRef Find(const std::string& path, const SFileVersion& version)
  {
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_pictures.find(path);
    // The reference is taken while the lock is held; otherwise Keep on another thread could
    // release the image between the lookup and the retain.
    return found != m_pictures.end() && found->second.version == version ? ImageRetain(found->second.image)
                                                                         : nullptr;
  }
  void Keep(const std::string& path, const SFileVersion& version, ImageRef image)
  {
    const std::lock_guard<std::mutex> lock(m_mutex);
    SEntry& entry = m_pictures[path];
    // A new path starts with a null image here; a known one drops its outdated picture. The
    // caller's own reference keeps the new image alive throughout, even if it is the one being
    // replaced.
    ImageRelease(entry.image);
    entry.version = version;
    entry.image = ImageRetain(image);
  }

private:
  struct SEntry
  {
    SFileVersion version;
    ImageRef image = nullptr;
  };
  std::mutex m_mutex;
  std::unordered_map<std::string, SEntry> m_pictures;
};

CDecodedPictures& DecodedPictures()
{
  static CDecodedPictures s_pictures;
  return s_pictures;
}

ImageRef ReadImageFile(const char* path)
{
  // The pixels of a picture with alpha are decoded at its first drawing: a
  // state's strip that is never shown is never decoded.
  ImageRef image = ImageCreateWithFileDeferred(path);
  // Null reports 0 bits, so a failed read also leaves here unchanged.
  if (GetImageBitsPerPixel(image) != 24)
    return image;
  const Core::C2DSize size = GetImageSize(image);
  ContextRef context = CreateBitmapContext(size, 24);
  if (!context)
  {
    ImageRelease(image);
    return nullptr;
  }
  ContextDrawImage(context, RectMake(0, 0, size.width, size.height), image);
  ImageRelease(image);
  ImageRef converted = BitmapContextCreateImage(context);
  FreeBitmapContext(context);
  return converted;
}

} // namespace

ImageRef LoadImageFile(const char* path)
{
  SFileVersion version;
  // The version is taken before the pixels are read: if the file changes in between, the entry
  // carries the older version and the next call reads it anew. A null path also stops here, before
  // a std::string would be built from it.
  if (!ReadFileVersion(path, version))
    return ReadImageFile(path); // which says what is wrong
  if (ImageRef kept = DecodedPictures().Find(path, version))
    return kept;
  // Reading happens outside the lock, so slow files do not block other threads. Two threads
  // missing the same file may both read it; the later Keep replaces the earlier entry, and each
  // caller still holds a valid image.
  ImageRef image = ReadImageFile(path);
  if (image != nullptr)
    DecodedPictures().Keep(path, version, image);
  return image;
}

} // namespace Tessel::Graphics
