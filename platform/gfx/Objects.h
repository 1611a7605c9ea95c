#pragma once

// The layer's own view of its reference types; callers see them as opaque.

#include <cairo.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/gfx/Context.h"
#include "platform/gfx/Image.h"

namespace Tessel::Platform::Gfx {

// cairo keeps path coordinates in 24.8 fixed point: device coordinates
// beyond this would wrap around into the surface.
constexpr double kFarthest = 1 << 22;

struct Object
{
  std::atomic<int> references{1};
};

// A colour component or alpha: NaN counts as 0.
inline double Clamp01(double v)
{
  return v >= 0.0 ? (v <= 1.0 ? v : 1.0) : 0.0;
}

// Retain and release shared by every reference type.
template <class T>
T* RetainObject(T* object)
{
  if (object)
    object->references.fetch_add(1, std::memory_order_relaxed);
  return object;
}

template <class T>
void ReleaseObject(T* object)
{
  if (object && object->references.fetch_sub(1, std::memory_order_acq_rel) == 1)
    delete object;
}

// A PNG file decoded by rows from the top, for pictures of which a draw
// needs only the upper part (a frame of a strip, say). Open answers null,
// with *readable true, for a file that is read whole instead (interlaced,
// or not a PNG), and with *readable false, logged, for one that cannot be
// read or is no longer width x height. Read decodes into surface's rows
// from Next up to (without) the given row, but rows in [skipBegin,
// skipEnd) are only passed: their pixels are not written; false, logged,
// on a fault, with the rows before it decoded. Any thread, one at a time
// per reader.
struct PNGRowReader;
PNGRowReader* PNGRowReaderOpen(const char* path, int width, int height, bool* readable);
int PNGRowReaderNext(const PNGRowReader* reader);
// Moves to the top of the frame holding row when the file indexes its frames
// (see PNGFrameReader) and that top lies below Next, or row above it; false,
// the reader left as it was, otherwise.
bool PNGRowReaderSeek(PNGRowReader* reader, int row);
bool PNGRowReaderRead(PNGRowReader* reader, cairo_surface_t* surface, int rows, int skipBegin, int skipEnd);
void PNGRowReaderClose(PNGRowReader* reader);

struct Image : Object
{
  // Adopts pixels.
  Image(cairo_surface_t* pixels, int bitsPerPixel);
  // An image of a file whose pixels are decoded as draws reach their rows.
  Image(std::string path, int width, int height, int bitsPerPixel);
  ~Image();
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  // The ARGB32 pixels, owned; null only when no surface of the size could be
  // made. A deferred file that can no longer be decoded as it was read
  // gives transparent pixels (logged).
  cairo_surface_t* Pixels() { return PixelsOfRows(0, height); }
  // The same, with only the rows in [top, bottom) sure to be decoded.
  cairo_surface_t* PixelsOfRows(int top, int bottom);
  // Once the whole picture of a file is decoded and every pixel is opaque,
  // its pixels seen as RGB24, which draws copy where they would blend (the
  // same result); null before, or when a pixel is not opaque.
  cairo_surface_t* OpaquePixels() const { return m_opaque.load(std::memory_order_acquire); }
  // For an image made whole of a file's pixels: looks whether they are all
  // opaque. Before the image is shared.
  void FindOpaquePixels();

  const int bitsPerPixel;
  const int width;
  const int height;

private:
  // Rows are kept by bands of this many.
  static constexpr int kBand = 16;
  bool BandsReady(int top, int bottom) const;
  // Under m_decoding, as the steps it takes.
  void DecodeRows(int top, int bottom);
  // Opens the file's rows; false when the picture was made whole at once
  // instead (read whole, or transparent when it cannot be read).
  bool StartDecoding(int top, int bottom);
  // Puts the decoder at the row; false when the file can no longer be
  // read as it was (the picture is then transparent).
  bool SeekRow(int row);
  // Decodes from the decoder's row to the band holding bottom, keeping the
  // bands not kept yet; false when the picture broke.
  bool KeepBands(int from, int bottom);
  bool ReadRows(int bottom, bool keep);
  void Decoded(cairo_surface_t* surface);
  void FindOpaquePixels(cairo_surface_t* surface);

  const std::string m_path; // empty for an image made of its pixels
  std::mutex m_decoding;
  // Only the bands of rows draws needed are kept: the decoder passes the
  // others (their memory untouched, which for a strip's frame is most of
  // it) and starts again from the top for a band it passed. Rows kept are
  // never written again, so a reader that saw their bands marked reads them
  // unlocked; a picture that breaks midway gets new, transparent pixels
  // while the old ones stay for draws under way.
  std::atomic<cairo_surface_t*> m_surface;
  std::atomic<bool> m_whole{false};
  std::unique_ptr<std::atomic<bool>[]> m_bands; // deferred images only
  int m_bandsKept = 0;
  PNGRowReader* m_reader = nullptr;
  bool m_started = false;
  cairo_surface_t* m_broken = nullptr;
  std::atomic<cairo_surface_t*> m_opaque{nullptr}; // over m_surface's memory
};

// A new ARGB32 image surface of the size, or null (logged) when cairo cannot
// make one.
cairo_surface_t* CreateImageSurface(int width, int height);
// The same for pictures decoded from files, which mostly live as long as
// the process keeps them: large ones share mappings of large pages, or,
// decoded in parts, are pages of their own touched only where written.
cairo_surface_t* CreateDecodedImageSurface(int width, int height, bool inParts = false);

// The premultiplied pixels of the PNG or JPEG file at path when they are of
// the size given; otherwise null, logged.
cairo_surface_t* DecodeImageFilePixels(const char* path, int width, int height);

// Pixels of the buffer between device columns [x0, x1) and rows [y0, y1)
// turned into opaque 32-bit words, and back.
enum class PixelFormat
{
  Grey8,
  X1RGB5,
  BGR24,
  ARGB32,
};
void PullPixels(PixelFormat format, const unsigned char* data, size_t bytesPerRow, unsigned char* shadow,
                size_t shadowBytesPerRow, int x0, int y0, int x1, int y1);
void PushPixels(PixelFormat format, unsigned char* data, size_t bytesPerRow, const unsigned char* shadow,
                size_t shadowBytesPerRow, int x0, int y0, int x1, int y1);

struct GState
{
  AffineTransform ctm;
  Color stroke;
  Color fill;
  double alpha = 1.0;
  double lineWidth = 1.0;
  bool antialias = true;
  LineCap cap = LineCap::Butt;
  LineJoin join = LineJoin::Miter;
};

// Device pixels [x0, x1) x [y0, y1) that a drawing call may change.
struct DeviceBox
{
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
};

struct Context : Object
{
  ~Context();

  unsigned char* data = nullptr; // the caller's
  int width = 0;
  int height = 0;
  size_t bytesPerRow = 0;
  size_t bitsPerComponent = 0;
  uint32_t bitmapInfo = 0;
  PixelFormat format = PixelFormat::ARGB32;
  bool isBitmap = false;

  cairo_surface_t* surface = nullptr; // over data, or the shadow for other formats
  bool shadowed = false;
  cairo_t* cr = nullptr;

  GState state;
  std::vector<GState> saved;
  AffineTransform textMatrix;
  // The current path in device space as cairo's path elements (cairo's own
  // path is cleared by every other drawing call), with its current point
  // and the start of its last subpath.
  std::vector<cairo_path_data_t> path;
  bool hasCurrentPoint = false;
  Point currentPoint;
  Point subpathStart;

  // Sets cairo's matrix to the CTM followed by the device flip. False (and
  // nothing should be drawn) when that matrix cannot be inverted.
  bool ApplyCTM();
  // The CTM followed by the device flip.
  AffineTransform DeviceMatrix() const;
  // The device box of a user-space box under cairo's current matrix, grown
  // by margin pixels and cut to the surface.
  DeviceBox DeviceBoxOf(double ux0, double uy0, double ux1, double uy1, int margin) const;
  // The device box around device points, grown and cut the same way.
  DeviceBox BoxAround(const Point* points, int count, int margin) const;
  // Around every drawing call on a shadowed context.
  void BeginDrawing(const DeviceBox& box);
  void EndDrawing(const DeviceBox& box);
  cairo_antialias_t Antialias() const
  {
    return state.antialias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE;
  }
};

// Logs "<function>: null <what>" and answers whether pointer is null.
bool IsNull(const void* pointer, const char* function, const char* what);

} // namespace Tessel::Platform::Gfx
