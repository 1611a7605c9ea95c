/*
 * Holds picture pixels in cairo surfaces, either given whole at construction or decoded from a
 * file when rows are first asked for. A draw asks PixelsOfRows for a row range; missing bands are
 * decoded under one mutex, and an atomic flag for each band tells other threads, without the lock,
 * which rows they may read. A failed decode swaps in a transparent surface of the same size. Once
 * the picture is whole, the reader is closed and the pixels are checked for opacity. The free
 * functions create surfaces, count references, answer sizes and cut out parts.
 */
#include "platform/gfx/Image.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/gfx/Log.h"
#include "platform/gfx/Objects.h"
#include "platform/gfx/PixelMemory.h"

namespace Tessel::Platform::Gfx {

// Takes over the caller's reference to pixels, which the destructor drops. The empty m_path marks
// the image as one that never decodes.
Image::Image(cairo_surface_t* pixels, int bits)
  : bitsPerPixel(bits)
  , width(cairo_image_surface_get_width(pixels))
  , height(cairo_image_surface_get_height(pixels))
  , m_surface(pixels)
{
}

// No file is read here. The band count rounds up so that a short last band has a flag too, and the
// trailing () starts each flag as false.
Image::Image(std::string path, int w, int h, int bits)
  : bitsPerPixel(bits)
  , width(w)
  , height(h)
  , m_path(std::move(path))
  , m_surface(nullptr)
  , m_bands(new std::atomic<bool>[static_cast<size_t>((h + kBand - 1) / kBand)]())
{
}

Image::~Image()
{
  // The view goes before the surface whose memory it shows.
  if (cairo_surface_t* opaque = m_opaque.load(std::memory_order_relaxed))
    cairo_surface_destroy(opaque);
  PNGRowReaderClose(m_reader);
  if (cairo_surface_t* surface = m_surface.load(std::memory_order_relaxed))
    cairo_surface_destroy(surface);
  // The surface a failed decode replaced; it is kept until here because draws may still be reading
  // its rows.
  if (m_broken)
    cairo_surface_destroy(m_broken);
}

cairo_surface_t* Image::PixelsOfRows(int top, int bottom)
{
  if (m_path.empty())
    return m_surface.load(std::memory_order_relaxed);
  // A range past the picture is cut: with height 100, rows -5 to 130 become 0 to 100. BandsReady
  // relies on this to stay inside m_bands.
  bottom = std::clamp(bottom, 0, height);
  top = std::clamp(top, 0, bottom);
  if (!m_whole.load(std::memory_order_acquire) &&
      (m_surface.load(std::memory_order_acquire) == nullptr || !BandsReady(top, bottom)))
  {
    // Another thread may have decoded the rows while this one waited, so DecodeRows checks again
    // under the lock.
    const std::lock_guard<std::mutex> lock(m_decoding);
    DecodeRows(top, bottom);
  }
  // Loaded afresh, since decoding may have created or replaced the surface. Null when there was no
  // memory for it.
  return m_surface.load(std::memory_order_acquire);
}

// The acquire loads pair with the release store in KeepBands: a flag seen true means the band's
// pixels are visible as well.
bool Image::BandsReady(int top, int bottom) const
{
  for (int band = top / kBand; band * kBand < bottom; ++band)
    if (!m_bands[static_cast<size_t>(band)].load(std::memory_order_acquire))
      return false;
  return true;
}

// Needs m_decoding held. Rows outside the surface's ready bands must not be read by anyone, though
// the surface is already published.
void Image::DecodeRows(int top, int bottom)
{
  if (!m_started && !StartDecoding(top, bottom))
    return;
  // A surface that could not be allocated stays null, so later requests end here too.
  if (m_whole.load(std::memory_order_relaxed) || !m_surface.load(std::memory_order_relaxed) ||
      BandsReady(top, bottom))
    return;
  int from = top / kBand * kBand;
  // Ends inside the range, because BandsReady has just found a band there that is missing.
  while (m_bands[static_cast<size_t>(from / kBand)].load(std::memory_order_relaxed))
    from += kBand;
  if (!SeekRow(from) || !KeepBands(from, bottom))
    return;
  // True once the short last band is counted too: if kBand were 32, a height of 100 would need 4
  // bands, as 3 * 32 = 96 falls short.
  if (m_bandsKept * kBand >= height)
  {
    PNGRowReaderClose(m_reader);
    m_reader = nullptr;
    // Done before m_whole is set, so a thread that sees the picture whole here also sees the
    // result of the opacity check.
    FindOpaquePixels(m_surface.load(std::memory_order_relaxed));
    m_whole.store(true, std::memory_order_release);
  }
}

bool Image::StartDecoding(int top, int bottom)
{
  // Set before the attempt, so a file that fails to open is not tried again.
  m_started = true;
  bool readable = false;
  m_reader = PNGRowReaderOpen(m_path.c_str(), width, height, &readable);
  if (!m_reader)
  {
    // Read whole, or transparent when it cannot be read as it was.
    cairo_surface_t* whole = readable ? DecodeImageFilePixels(m_path.c_str(), width, height) : nullptr;
    // A null reader with readable true means a file that cannot be read by rows, such as an
    // interlaced PNG.
    Decoded(whole ? whole : CreateImageSurface(width, height));
    if (whole)
      FindOpaquePixels(whole);
    return false;
  }
  // A picture of which a draw needs a small part (a frame of a strip) is
  // written in parts; others are soon written whole.
  const bool inParts = (bottom - top) * 4 < height;
  // The first request alone decides the kind of memory: 100 rows of 1000 give 400 < 1000, so
  // parts; 250 rows give 1000, so not.
  m_surface.store(CreateDecodedImageSurface(width, height, inParts), std::memory_order_release);
  return true;
}

// On true the reader stands at or before row, and the caller passes the rows between.
bool Image::SeekRow(int row)
{
  // A strip indexed by frames is read from the top of the frame holding
  // the row; others from the top of the file, again for a row passed.
  if (PNGRowReaderSeek(m_reader, row) || row >= PNGRowReaderNext(m_reader))
    return true;
  // The row is behind the reader, which cannot step back. Bands already kept stay valid, as
  // KeepBands does not write them again.
  PNGRowReaderClose(m_reader);
  bool readable = false;
  m_reader = PNGRowReaderOpen(m_path.c_str(), width, height, &readable);
  if (m_reader)
    return true;
  // Set at most once, because Decoded sets m_whole and that ends all decoding.
  m_broken = m_surface.load(std::memory_order_relaxed);
  Decoded(CreateImageSurface(width, height));
  return false;
}

bool Image::KeepBands(int from, int bottom)
{
  // Moves the reader up to from without storing anything; bands passed here stay missing and are
  // decoded again if asked for.
  if (!ReadRows(from, false))
    return false;
  // The bands kept already are passed too: draws may be reading them.
  for (int band = from / kBand; band * kBand < bottom; ++band)
  {
    std::atomic<bool>& ready = m_bands[static_cast<size_t>(band)];
    const bool kept = ready.load(std::memory_order_relaxed);
    if (!ReadRows(std::min(height, (band + 1) * kBand), !kept))
      return false;
    if (!kept)
    {
      // Set only after the band's last row is written, as draws read the rows without the lock
      // from then on.
      ready.store(true, std::memory_order_release);
      ++m_bandsKept;
    }
  }
  return true;
}

void Image::FindOpaquePixels()
{
  if (m_path.empty())
    FindOpaquePixels(m_surface.load(std::memory_order_relaxed));
}

void Image::FindOpaquePixels(cairo_surface_t* surface)
{
  if (!surface || cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32)
    return;
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  if (!data)
    return;
  for (int y = 0; y < height; ++y)
  {
    const unsigned char* row = data + static_cast<size_t>(y) * static_cast<size_t>(stride);
    // The AND of a row keeps 0xFF on top only if each alpha is 0xFF: 0xFF102030 with 0x80000000
    // gives 0x80000000, which is below 0xFF000000.
    std::uint32_t all = 0xFF000000u;
    for (int x = 0; x < width; ++x)
    {
      std::uint32_t pixel;
      std::memcpy(&pixel, row + static_cast<size_t>(x) * 4, sizeof pixel);
      all &= pixel;
    }
    if (all < 0xFF000000u)
      return;
  }
  // The view copies nothing and owns no pixels; it shows the same memory in a format without
  // alpha, so it must not outlive surface.
  cairo_surface_t* view = cairo_image_surface_create_for_data(data, CAIRO_FORMAT_RGB24, width, height, stride);
  if (cairo_surface_status(view) != CAIRO_STATUS_SUCCESS)
  {
    cairo_surface_destroy(view);
    return;
  }
  m_opaque.store(view, std::memory_order_release);
}

// The last two arguments are the range to pass. With the next row 40 and bottom 64, keep gives the
// empty range 0 to 0, and otherwise 40 to 64 passes every row.
bool Image::ReadRows(int bottom, bool keep)
{
  cairo_surface_t* surface = m_surface.load(std::memory_order_relaxed);
  if (PNGRowReaderRead(m_reader, surface, bottom, keep ? 0 : PNGRowReaderNext(m_reader), keep ? 0 : bottom))
    return true;
  // The rows decoded so far stay for draws under way; later ones see the
  // whole picture transparent, as when it fails at once.
  m_broken = surface;
  Decoded(CreateImageSurface(width, height));
  return false;
}

// Takes over surface, which may be null. An earlier surface is not released here, so the caller
// must have put it in m_broken first. The surface is stored before m_whole, so whoever sees the
// flag gets the final pixels.
void Image::Decoded(cairo_surface_t* surface)
{
  PNGRowReaderClose(m_reader);
  m_reader = nullptr;
  m_surface.store(surface, std::memory_order_release);
  m_whole.store(true, std::memory_order_release);
}

namespace {

// Cairo tells user data apart by the key's address, so its content does not matter.
const cairo_user_data_key_t kPixelsKey{};

} // namespace

// Cairo clears new image surfaces, so the result is fully transparent. Cairo reports failure
// through a status, which becomes null here.
cairo_surface_t* CreateImageSurface(int width, int height)
{
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS)
    return surface;
  LogMessage("no pixels of %d x %d: %s", width, height, cairo_status_to_string(cairo_surface_status(surface)));
  cairo_surface_destroy(surface);
  return nullptr;
}

cairo_surface_t* CreateDecodedImageSurface(int width, int height, bool inParts)
{
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
  const size_t bytes = static_cast<size_t>(stride) * static_cast<size_t>(height);
  void* pixels = width > 0 && height > 0 && stride > 0
                   ? (inParts ? AllocatePixelsInParts(bytes) : AllocatePixels(bytes))
                   : nullptr;
  if (!pixels)
  {
    LogMessage("no pixels of %d x %d", width, height);
    return nullptr;
  }
  cairo_surface_t* surface = cairo_image_surface_create_for_data(static_cast<unsigned char*>(pixels),
                                                                 CAIRO_FORMAT_ARGB32, width, height, stride);
  // From here the surface owns the memory: FreePixels runs when its last reference goes.
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS &&
      cairo_surface_set_user_data(surface, &kPixelsKey, pixels, &FreePixels) == CAIRO_STATUS_SUCCESS)
    return surface;
  LogMessage("no pixels of %d x %d: %s", width, height, cairo_status_to_string(cairo_surface_status(surface)));
  cairo_surface_destroy(surface);
  // Reached only when the memory was not attached, so destroying the surface has not freed it.
  FreePixels(pixels);
  return nullptr;
}

ImageRef ImageRetain(ImageRef image)
{
  return RetainObject(image);
}

void ImageRelease(ImageRef image)
{
  ReleaseObject(image);
}

size_t ImageGetWidth(ImageRef image)
{
  return IsNull(image, "ImageGetWidth", "image") ? 0 : static_cast<size_t>(image->width);
}

size_t ImageGetHeight(ImageRef image)
{
  return IsNull(image, "ImageGetHeight", "image") ? 0 : static_cast<size_t>(image->height);
}

size_t ImageGetBitsPerPixel(ImageRef image)
{
  return IsNull(image, "ImageGetBitsPerPixel", "image") ? 0 : static_cast<size_t>(image->bitsPerPixel);
}

ImageRef ImageCreateWithImageInRect(ImageRef image, const Rect& rect)
{
  if (IsNull(image, "ImageCreateWithImageInRect", "image"))
    return nullptr;
  if (!std::isfinite(rect.origin.x) || !std::isfinite(rect.origin.y) || !std::isfinite(rect.size.width) ||
      !std::isfinite(rect.size.height))
  {
    LogMessage("ImageCreateWithImageInRect: the rectangle is not finite, so it lies outside the image");
    return nullptr;
  }
  // A negative size is turned round: x 10 with width -4 covers 6 to 10.
  double x0 = std::fmin(rect.origin.x, rect.origin.x + rect.size.width);
  double y0 = std::fmin(rect.origin.y, rect.origin.y + rect.size.height);
  double x1 = std::fmax(rect.origin.x, rect.origin.x + rect.size.width);
  double y1 = std::fmax(rect.origin.y, rect.origin.y + rect.size.height);
  // Whole pixels, cut to the image.
  x0 = std::fmax(std::floor(x0), 0.0);
  y0 = std::fmax(std::floor(y0), 0.0);
  // With x 2.3 and width 4 the edges 2.3 and 6.3 widen to 2 and 7, which makes 5 columns.
  x1 = std::fmin(std::ceil(x1), static_cast<double>(image->width));
  y1 = std::fmin(std::ceil(y1), static_cast<double>(image->height));
  if (!(x1 > x0) || !(y1 > y0))
  {
    LogMessage("ImageCreateWithImageInRect: (%g, %g, %g, %g) lies outside the %d x %d image", rect.origin.x,
               rect.origin.y, rect.size.width, rect.size.height, image->width, image->height);
    return nullptr;
  }
  const int left = static_cast<int>(x0);
  const int top = static_cast<int>(y0);
  const int width = static_cast<int>(x1) - left;
  const int height = static_cast<int>(y1) - top;
  cairo_surface_t* part = CreateImageSurface(width, height);
  if (!part)
    return nullptr;
  // Decodes only the bands these rows touch when the image is read from a file.
  cairo_surface_t* pixels = image->PixelsOfRows(top, top + height);
  if (!pixels)
  {
    cairo_surface_destroy(part);
    return nullptr;
  }
  const unsigned char* source = cairo_image_surface_get_data(pixels);
  const int sourceRow = cairo_image_surface_get_stride(pixels);
  unsigned char* target = cairo_image_surface_get_data(part);
  const int targetRow = cairo_image_surface_get_stride(part);
  for (int y = 0; y < height; ++y)
  {
    // Copied row by row, as the two surfaces have strides of their own; a pixel takes 4 bytes.
    const unsigned char* from = source + static_cast<size_t>(top + y) * sourceRow + static_cast<size_t>(left) * 4;
    std::copy(from, from + static_cast<size_t>(width) * 4, target + static_cast<size_t>(y) * targetRow);
  }
  // Cairo must be told that the pixels were written directly.
  cairo_surface_mark_dirty(part);
  return new Image(part, image->bitsPerPixel);
}

} // namespace Tessel::Platform::Gfx
