#include "platform/gfx/ImageFile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include "platform/gfx/Log.h"
#include "platform/gfx/Objects.h"
#include "platform/gfx/PNGFrameReader.h"

// The decoders report errors by longjmp out of the libraries' callbacks, so
// the functions that call them hold plain C data only: nothing with a
// destructor may be skipped by the jump.

namespace Tessel::Platform::Gfx {

namespace {

// Deflate expands at most 1032-fold: image data larger than this can only be
// a lie about the size of a truncated or hostile file.
constexpr unsigned long long kMaxDeflateRatio = 1032;

// a * b / 255, rounded, for bytes.
uint32_t Times(uint32_t a, uint32_t b)
{
  const uint32_t t = a * b + 128;
  return (t + (t >> 8)) >> 8;
}

uint32_t Premultiplied(uint32_t r, uint32_t g, uint32_t b, uint32_t a)
{
  return a << 24 | Times(r, a) << 16 | Times(g, a) << 8 | Times(b, a);
}

bool WithinLimits(unsigned long width, unsigned long height, const char* path)
{
  if (width == 0 || height == 0 || width > kMaxImageFileSide || height > kMaxImageFileSide ||
      static_cast<unsigned long long>(width) * height > kMaxImageFilePixels)
  {
    LogMessage("%s: %lu x %lu pixels is beyond the limits of %zu a side and %zu in all", path, width, height,
               kMaxImageFileSide, kMaxImageFilePixels);
    return false;
  }
  return true;
}

// ---- PNG reading

struct PNGRead
{
  FILE* file;
  const char* path;
  unsigned long long fileSize;
};

void OnPNGError(png_structp png, png_const_charp message)
{
  const auto* read = static_cast<const PNGRead*>(png_get_error_ptr(png));
  LogMessage("%s: damaged PNG file: %s", read->path, message);
  png_longjmp(png, 1);
}

void OnPNGWarning(png_structp, png_const_charp)
{
}

// RGBA bytes to premultiplied words, in place; opaque pixels only move
// their bytes.
void PremultiplyRow(unsigned char* row, png_uint_32 width)
{
  for (png_uint_32 x = 0; x < width; ++x)
  {
    const unsigned char* p = row + 4 * x;
    const uint32_t word = p[3] == 255 ? 0xFF000000u | uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2]
                                      : Premultiplied(p[0], p[1], p[2], p[3]);
    std::memcpy(row + 4 * x, &word, 4);
  }
}

// Reads the header up to the pixels and checks it against the limits and
// the file's size (png_longjmp on a fault); sets the transformations to
// premultiplicable RGBA bytes.
void ReadPNGHeader(png_structp png, png_infop info, const PNGRead* read, png_uint_32* width, png_uint_32* height,
                   bool* hasAlpha)
{
  png_init_io(png, read->file);
#ifdef PNG_IGNORE_ADLER32
  // Every chunk's CRC already checks the compressed bytes; zlib's own sum
  // over the inflated ones would only be paid a second time.
  png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
  png_read_info(png, info);
  int depth, colorType, interlace;
  png_get_IHDR(png, info, width, height, &depth, &colorType, &interlace, nullptr, nullptr);
  if (!WithinLimits(*width, *height, read->path))
    png_longjmp(png, 1);
  const unsigned long long packed =
    (static_cast<unsigned long long>(png_get_rowbytes(png, info)) + 1) * *height;
  if (packed > kMaxDeflateRatio * read->fileSize + 4096)
  {
    LogMessage("%s: a PNG file of %llu bytes cannot hold %u x %u pixels", read->path, read->fileSize, *width,
               *height);
    png_longjmp(png, 1);
  }
  *hasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
  png_set_expand(png);
  png_set_scale_16(png);
  png_set_gray_to_rgb(png);
  if (!*hasAlpha)
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<size_t>(*width) * 4)
    png_error(png, "unexpected row layout");
}

// The file's size and whether it has alpha, its pixels not read; false,
// logged, for a damaged header or one beyond the limits.
bool ReadPNGSize(const PNGRead* read, png_uint_32* width, png_uint_32* height, bool* hasAlpha)
{
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, const_cast<PNGRead*>(read), &OnPNGError,
                                           &OnPNGWarning);
  if (!png)
    return false;
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png)))
  {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  ReadPNGHeader(png, info, read, width, height, hasAlpha);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

cairo_surface_t* ReadPNG(const PNGRead* read, int* bitsPerPixel)
{
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, const_cast<PNGRead*>(read), &OnPNGError,
                                           &OnPNGWarning);
  if (!png)
    return nullptr;
  png_infop info = png_create_info_struct(png);
  cairo_surface_t* volatile surface = nullptr;
  png_bytep* volatile rows = nullptr;
  if (setjmp(png_jmpbuf(png)))
  {
    std::free(rows);
    if (surface)
      cairo_surface_destroy(surface);
    png_destroy_read_struct(&png, &info, nullptr);
    return nullptr;
  }
  png_uint_32 width, height;
  bool hasAlpha;
  ReadPNGHeader(png, info, read, &width, &height, &hasAlpha);

  surface = CreateDecodedImageSurface(static_cast<int>(width), static_cast<int>(height));
  if (!surface)
    png_longjmp(png, 1);
  unsigned char* pixels = cairo_image_surface_get_data(surface);
  const size_t stride = static_cast<size_t>(cairo_image_surface_get_stride(surface));
  rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * height));
  if (!rows)
    png_error(png, "out of memory");
  for (png_uint_32 y = 0; y < height; ++y)
    rows[y] = pixels + y * stride;
  png_read_image(png, rows);
  for (png_uint_32 y = 0; y < height; ++y)
    PremultiplyRow(rows[y], width);
  cairo_surface_mark_dirty(surface);
  std::free(rows);
  png_destroy_read_struct(&png, &info, nullptr);
  *bitsPerPixel = hasAlpha ? 32 : 24;
  return surface;
}

} // namespace

// A non-interlaced PNG file decoded from the top, a few rows at a time: the
// file stays open and libpng's state is kept between calls.
struct PNGRowReader
{
  PNGRead read{};
  std::string path;
  png_structp png = nullptr;
  png_infop info = nullptr;
  png_uint_32 width = 0;
  png_uint_32 next = 0; // the first row not yet decoded
  unsigned char* scratch = nullptr; // a row decoded only to pass it
  // The file's frame index, when it has one; once seeked, rows come from
  // it and libpng's state is left behind.
  std::unique_ptr<PNGFrameReader> frames;
  bool framed = false;
};

namespace {

// Opens the decoding; false (png_longjmp'd to the caller's setjmp) on a
// fault, true with *rowWise false for a file that cannot be read by rows.
void StartPNGRows(PNGRowReader* reader, int width, int height, bool* rowWise)
{
  png_uint_32 fileWidth, fileHeight;
  bool hasAlpha;
  ReadPNGHeader(reader->png, reader->info, &reader->read, &fileWidth, &fileHeight, &hasAlpha);
  if (fileWidth != static_cast<png_uint_32>(width) || fileHeight != static_cast<png_uint_32>(height))
  {
    LogMessage("%s: the picture changed from %d x %d pixels since it was opened", reader->path.c_str(), width,
               height);
    png_longjmp(reader->png, 1);
  }
  reader->width = fileWidth;
  *rowWise = png_get_interlace_type(reader->png, reader->info) == PNG_INTERLACE_NONE;
}

// Rows in [skipBegin, skipEnd) are decoded into the scratch row and not
// kept: their part of the surface is not even touched.
bool DecodePNGRows(PNGRowReader* reader, unsigned char* pixels, size_t stride, png_uint_32 end, png_uint_32 skipBegin,
                   png_uint_32 skipEnd)
{
  if (reader->framed)
  {
    for (; reader->next < end; ++reader->next)
    {
      const bool pass = reader->next >= skipBegin && reader->next < skipEnd;
      unsigned char* row = pass ? reader->scratch : pixels + reader->next * stride;
      if (!reader->frames->ReadRow(row))
        return false;
      if (!pass)
        PremultiplyRow(row, reader->width);
    }
    return true;
  }
  if (setjmp(png_jmpbuf(reader->png)))
    return false;
  for (; reader->next < end; ++reader->next)
  {
    if (reader->next >= skipBegin && reader->next < skipEnd)
    {
      png_read_row(reader->png, reader->scratch, nullptr);
      continue;
    }
    unsigned char* row = pixels + reader->next * stride;
    png_read_row(reader->png, row, nullptr);
    PremultiplyRow(row, reader->width);
  }
  return true;
}

} // namespace

namespace {

// ---- JPEG reading

struct JPEGErrors
{
  jpeg_error_mgr manager; // first: libjpeg hands its address back
  jmp_buf jump;
  const char* path;
};

[[noreturn]] void OnJPEGError(j_common_ptr info)
{
  auto* errors = reinterpret_cast<JPEGErrors*>(info->err);
  char text[JMSG_LENGTH_MAX];
  errors->manager.format_message(info, text);
  LogMessage("%s: damaged JPEG file: %s", errors->path, text);
  std::longjmp(errors->jump, 1);
}

// Warnings (corrupt or missing data, which libjpeg would paint grey) end
// the decoding as errors do; trace messages are dropped.
void OnJPEGMessage(j_common_ptr info, int level)
{
  if (level < 0)
    OnJPEGError(info);
}

// A decoded row (RGB, or CMYK with inverted inks) as opaque pixels.
void StoreJPEGRow(const JSAMPLE* row, uint32_t* words, JDIMENSION width, bool inks)
{
  const size_t components = inks ? 4 : 3;
  for (JDIMENSION x = 0; x < width; ++x)
  {
    const JSAMPLE* p = row + components * x;
    // Inverted inks: each sample is the light its ink lets through.
    words[x] = inks ? 0xFF000000u | Times(p[0], p[3]) << 16 | Times(p[1], p[3]) << 8 | Times(p[2], p[3])
                    : 0xFF000000u | p[0] << 16 | p[1] << 8 | p[2];
  }
}

cairo_surface_t* ReadJPEG(FILE* file, const char* path)
{
  jpeg_decompress_struct info;
  JPEGErrors errors;
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = &OnJPEGError;
  errors.manager.emit_message = &OnJPEGMessage;
  errors.path = path;
  cairo_surface_t* volatile surface = nullptr;
  JSAMPLE* volatile row = nullptr;
  if (setjmp(errors.jump))
  {
    std::free(row);
    if (surface)
      cairo_surface_destroy(surface);
    jpeg_destroy_decompress(&info);
    return nullptr;
  }
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, file);
  jpeg_read_header(&info, TRUE);
  const J_COLOR_SPACE space = info.jpeg_color_space;
  const bool inks = space == JCS_CMYK || space == JCS_YCCK;
  if (space != JCS_GRAYSCALE && space != JCS_YCbCr && space != JCS_RGB && !inks)
  {
    LogMessage("%s: JPEG colour space %d is neither grey, RGB nor CMYK", path, static_cast<int>(space));
    std::longjmp(errors.jump, 1);
  }
  if (!WithinLimits(info.image_width, info.image_height, path))
    std::longjmp(errors.jump, 1);
  info.out_color_space = inks ? JCS_CMYK : JCS_RGB;
  jpeg_start_decompress(&info);
  const JDIMENSION width = info.output_width;
  const JDIMENSION height = info.output_height;
  const size_t components = inks ? 4 : 3;
  surface = CreateDecodedImageSurface(static_cast<int>(width), static_cast<int>(height));
  row = static_cast<JSAMPLE*>(std::malloc(static_cast<size_t>(width) * components));
  if (!surface || !row)
    std::longjmp(errors.jump, 1);
  unsigned char* pixels = cairo_image_surface_get_data(surface);
  const size_t stride = static_cast<size_t>(cairo_image_surface_get_stride(surface));
  while (info.output_scanline < height)
  {
    JSAMPROW rows[1] = {row};
    const JDIMENSION y = info.output_scanline;
    if (jpeg_read_scanlines(&info, rows, 1) != 1)
      std::longjmp(errors.jump, 1);
    StoreJPEGRow(row, reinterpret_cast<uint32_t*>(pixels + y * stride), width, inks);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  std::free(row);
  cairo_surface_mark_dirty(surface);
  return surface;
}

// ---- PNG writing

void OnPNGWriteError(png_structp png, png_const_charp message)
{
  LogMessage("%s: cannot write PNG file: %s", static_cast<const char*>(png_get_error_ptr(png)), message);
  png_longjmp(png, 1);
}

// The image's row y as straight (not premultiplied) RGBA or RGB bytes.
void StraightRow(const unsigned char* pixels, size_t stride, int y, int width, int channels, unsigned char* row)
{
  const auto* words = reinterpret_cast<const uint32_t*>(pixels + static_cast<size_t>(y) * stride);
  for (int x = 0; x < width; ++x)
  {
    const uint32_t w = words[x];
    const uint32_t a = w >> 24;
    unsigned char* p = row + static_cast<size_t>(x) * channels;
    for (int c = 0; c < 3; ++c)
    {
      const uint32_t v = w >> (16 - 8 * c) & 255;
      p[c] = static_cast<unsigned char>(a == 0 ? 0 : a == 255 ? v : (v * 255 + a / 2) / a);
    }
    if (channels == 4)
      p[3] = static_cast<unsigned char>(a);
  }
}

bool WritePNG(FILE* file, const char* path, ImageRef image)
{
  png_structp png =
    png_create_write_struct(PNG_LIBPNG_VER_STRING, const_cast<char*>(path), &OnPNGWriteError, &OnPNGWarning);
  if (!png)
    return false;
  png_infop info = png_create_info_struct(png);
  unsigned char* volatile row = nullptr;
  if (setjmp(png_jmpbuf(png)))
  {
    std::free(row);
    png_destroy_write_struct(&png, &info);
    return false;
  }
  const bool alpha = image->bitsPerPixel == 32;
  const int channels = alpha ? 4 : 3;
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image->width), static_cast<png_uint_32>(image->height), 8,
               alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // Rows predicted from the left or from above only: libpng undoes the
  // average and Paeth filters byte by byte, several times slower to read
  // back, for files here (drawn pictures) barely smaller.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE | PNG_FILTER_SUB | PNG_FILTER_UP);
  png_write_info(png, info);
  row = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(image->width) * channels));
  if (!row)
    png_error(png, "out of memory");
  cairo_surface_t* surface = image->Pixels();
  if (!surface)
    png_error(png, "no pixels");
  cairo_surface_flush(surface);
  const unsigned char* pixels = cairo_image_surface_get_data(surface);
  const size_t stride = static_cast<size_t>(cairo_image_surface_get_stride(surface));
  for (int y = 0; y < image->height; ++y)
  {
    StraightRow(pixels, stride, y, image->width, channels, row);
    png_write_row(png, row);
  }
  png_write_end(png, nullptr);
  std::free(row);
  png_destroy_write_struct(&png, &info);
  return true;
}

void PutBigEndian(std::vector<unsigned char>& out, uint32_t value)
{
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<unsigned char>(value >> shift));
}

bool WriteChunk(FILE* file, const char* type, const std::vector<unsigned char>& data)
{
  std::vector<unsigned char> chunk;
  PutBigEndian(chunk, static_cast<uint32_t>(data.size()));
  chunk.insert(chunk.end(), type, type + 4);
  chunk.insert(chunk.end(), data.begin(), data.end());
  PutBigEndian(chunk, static_cast<uint32_t>(crc32(0, chunk.data() + 4, static_cast<uInt>(chunk.size() - 4))));
  return std::fwrite(chunk.data(), 1, chunk.size(), file) == chunk.size();
}

// The row filtered as PNG filter type `type` (0 to 4) against the row above
// (zeros for none), bpp bytes a pixel; out holds the filter byte first.
void FilterRow(int type, const unsigned char* row, const unsigned char* above, size_t bytes, size_t bpp,
               unsigned char* out)
{
  out[0] = static_cast<unsigned char>(type);
  for (size_t i = 0; i < bytes; ++i)
  {
    const int a = i >= bpp ? row[i - bpp] : 0;
    const int b = above[i];
    const int c = i >= bpp ? above[i - bpp] : 0;
    int predicted = 0;
    if (type == 1)
      predicted = a;
    else if (type == 2)
      predicted = b;
    else if (type == 3)
      predicted = (a + b) / 2;
    else if (type == 4)
    {
      const int p = a + b - c;
      const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
      predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
    }
    out[i + 1] = static_cast<unsigned char>(row[i] - predicted);
  }
}

// Filters the row with each type it may take (only those that need no row
// above where a frame starts) into best, the one whose bytes sum smallest
// as signed values, as libpng chooses.
void FilterRowBest(const unsigned char* row, const unsigned char* above, size_t bytes, bool frameTop,
                   std::vector<unsigned char>& filtered, std::vector<unsigned char>& best)
{
  uint64_t bestSum = UINT64_MAX;
  for (int type = 0; type <= (frameTop ? 1 : 4); ++type)
  {
    FilterRow(type, row, above, bytes, 4, filtered.data());
    uint64_t sum = 0;
    for (size_t i = 1; i <= bytes; ++i)
      sum += static_cast<uint64_t>(std::abs(static_cast<int>(static_cast<signed char>(filtered[i]))));
    if (sum < bestSum)
    {
      bestSum = sum;
      best.swap(filtered);
    }
  }
}

// The strip's filtered rows deflated into out, the stream fully flushed
// where each frame starts; offsets gets where each frame's bytes start.
bool DeflateStrip(ImageRef image, int frameRows, std::vector<unsigned char>& out, std::vector<uint32_t>& offsets)
{
  cairo_surface_t* surface = image->Pixels();
  if (!surface)
    return false;
  cairo_surface_flush(surface);
  const unsigned char* pixels = cairo_image_surface_get_data(surface);
  const size_t stride = static_cast<size_t>(cairo_image_surface_get_stride(surface));
  const size_t bytes = static_cast<size_t>(image->width) * 4;
  std::vector<unsigned char> row(bytes), above(bytes), filtered(bytes + 1), best(bytes + 1);
  z_stream stream{};
  if (deflateInit2(&stream, 9, Z_DEFLATED, 15, 9, Z_DEFAULT_STRATEGY) != Z_OK)
    return false;
  // Each flush adds a few bytes to the bound of the whole.
  const size_t frames = static_cast<size_t>(image->height / frameRows);
  out.resize(deflateBound(&stream, static_cast<uLong>((bytes + 1) * image->height)) + 16 * frames + 1024);
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  bool deflated = true;
  for (int y = 0; y < image->height && deflated; ++y)
  {
    const bool frameTop = y % frameRows == 0;
    if (frameTop && y > 0)
      deflated = deflate(&stream, Z_FULL_FLUSH) == Z_OK && stream.avail_out > 0;
    if (frameTop)
    {
      // The header's two bytes come out with the first block.
      offsets.push_back(y == 0 ? 2u : static_cast<uint32_t>(stream.total_out));
      std::fill(above.begin(), above.end(), 0);
    }
    StraightRow(pixels, stride, y, image->width, 4, row.data());
    FilterRowBest(row.data(), above.data(), bytes, frameTop, filtered, best);
    stream.next_in = best.data();
    stream.avail_in = static_cast<uInt>(best.size());
    deflated = deflated && deflate(&stream, Z_NO_FLUSH) == Z_OK && stream.avail_in == 0;
    above.swap(row);
  }
  deflated = deflated && deflate(&stream, Z_FINISH) == Z_STREAM_END;
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return deflated;
}

// A film strip of 32-bit pixels as 8-bit RGBA whose deflate stream is fully
// flushed where each frame starts, that row filtered without the row above,
// indexed by a "stRP" chunk (read by PNGFrameReader). Each row takes the
// filter whose bytes sum smallest as signed values, as libpng chooses.
bool WritePNGStrip(FILE* file, ImageRef image, int frameRows)
{
  std::vector<unsigned char> data;
  std::vector<uint32_t> offsets;
  if (!DeflateStrip(image, frameRows, data, offsets))
    return false;
  std::vector<unsigned char> header;
  PutBigEndian(header, static_cast<uint32_t>(image->width));
  PutBigEndian(header, static_cast<uint32_t>(image->height));
  header.insert(header.end(), {8, 6, 0, 0, 0});
  std::vector<unsigned char> index;
  PutBigEndian(index, static_cast<uint32_t>(frameRows));
  PutBigEndian(index, static_cast<uint32_t>(offsets.size()));
  for (const uint32_t offset : offsets)
    PutBigEndian(index, offset);
  static const unsigned char kSignature[8] = {137, 'P', 'N', 'G', '\r', '\n', 26, '\n'};
  return std::fwrite(kSignature, 1, sizeof kSignature, file) == sizeof kSignature &&
         WriteChunk(file, "IHDR", header) && WriteChunk(file, "stRP", index) && WriteChunk(file, "IDAT", data) &&
         WriteChunk(file, "IEND", {});
}

} // namespace

namespace {

enum class FileKind
{
  Other,
  PNG,
  JPEG,
};

// The file at path opened for reading, with its size and kind; null, logged,
// when it cannot be read as a picture.
FILE* OpenImageFile(const char* path, unsigned long long* size, FileKind* kind)
{
  if (!path || !*path)
  {
    LogMessage("ImageCreateWithFile: no path");
    return nullptr;
  }
  struct stat status;
  if (stat(path, &status) != 0)
  {
    LogMessage("%s: cannot open: %s", path, std::strerror(errno));
    return nullptr;
  }
  if (!S_ISREG(status.st_mode))
  {
    LogMessage("%s: not a file", path);
    return nullptr;
  }
  FILE* file = std::fopen(path, "rb");
  if (!file)
  {
    LogMessage("%s: cannot open: %s", path, std::strerror(errno));
    return nullptr;
  }
  unsigned char signature[8] = {};
  const size_t length = std::fread(signature, 1, sizeof signature, file);
  std::rewind(file);
  *size = static_cast<unsigned long long>(status.st_size);
  if (length == 8 && png_sig_cmp(signature, 0, 8) == 0)
  {
    *kind = FileKind::PNG;
    return file;
  }
  if (length >= 3 && signature[0] == 0xFF && signature[1] == 0xD8 && signature[2] == 0xFF)
  {
    *kind = FileKind::JPEG;
    return file;
  }
  if (length == 0)
    LogMessage("%s: empty file", path);
  else
    LogMessage("%s: neither a PNG nor a JPEG file", path);
  std::fclose(file);
  return nullptr;
}

cairo_surface_t* ReadImageFile(const char* path, int* bitsPerPixel)
{
  unsigned long long size = 0;
  FileKind kind = FileKind::Other;
  FILE* file = OpenImageFile(path, &size, &kind);
  if (!file)
    return nullptr;
  cairo_surface_t* surface = nullptr;
  if (kind == FileKind::PNG)
  {
    const PNGRead read{file, path, size};
    surface = ReadPNG(&read, bitsPerPixel);
  }
  else
  {
    surface = ReadJPEG(file, path);
    *bitsPerPixel = 24;
  }
  std::fclose(file);
  return surface;
}

} // namespace

PNGRowReader* PNGRowReaderOpen(const char* path, int width, int height, bool* readable)
{
  *readable = false;
  unsigned long long size = 0;
  FileKind kind = FileKind::Other;
  FILE* file = OpenImageFile(path, &size, &kind);
  if (!file)
    return nullptr;
  *readable = true;
  if (kind != FileKind::PNG)
  {
    std::fclose(file);
    return nullptr;
  }
  auto* reader = new PNGRowReader;
  reader->path = path;
  reader->read = PNGRead{file, reader->path.c_str(), size};
  reader->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reader->read, &OnPNGError, &OnPNGWarning);
  if (reader->png)
    reader->info = png_create_info_struct(reader->png);
  bool rowWise = false;
  if (!reader->png || !reader->info || setjmp(png_jmpbuf(reader->png)))
  {
    *readable = false;
    PNGRowReaderClose(reader);
    return nullptr;
  }
  StartPNGRows(reader, width, height, &rowWise);
  if (!rowWise)
  {
    PNGRowReaderClose(reader);
    return nullptr;
  }
  reader->frames = PNGFrameReader::Open(fileno(file), reader->path.c_str(), reader->width,
                                        static_cast<png_uint_32>(height));
  reader->scratch = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(reader->width) * 4));
  if (!reader->scratch)
  {
    LogMessage("%s: no memory to decode a row", reader->path.c_str());
    *readable = false;
    PNGRowReaderClose(reader);
    return nullptr;
  }
  return reader;
}

int PNGRowReaderNext(const PNGRowReader* reader)
{
  return static_cast<int>(reader->next);
}

bool PNGRowReaderSeek(PNGRowReader* reader, int row)
{
  if (!reader->frames || row < 0)
    return false;
  const std::uint32_t frame = static_cast<std::uint32_t>(row) / reader->frames->FrameRows();
  const png_uint_32 top = frame * reader->frames->FrameRows();
  if (top <= reader->next && static_cast<png_uint_32>(row) >= reader->next)
    return false;
  // A failure here is met by the next row read, when framed already.
  if (!reader->frames->Seek(frame))
    return false;
  reader->framed = true;
  reader->next = top;
  return true;
}

bool PNGRowReaderRead(PNGRowReader* reader, cairo_surface_t* surface, int rows, int skipBegin, int skipEnd)
{
  const png_uint_32 first = reader->next;
  const png_uint_32 end = static_cast<png_uint_32>(rows);
  if (end <= first)
    return true;
  cairo_surface_flush(surface);
  unsigned char* pixels = cairo_image_surface_get_data(surface);
  const size_t stride = static_cast<size_t>(cairo_image_surface_get_stride(surface));
  const png_uint_32 skipFrom = static_cast<png_uint_32>(std::max(skipBegin, 0));
  const png_uint_32 skipTo = static_cast<png_uint_32>(std::max(skipEnd, skipBegin));
  const bool decoded = DecodePNGRows(reader, pixels, stride, end, skipFrom, skipTo);
  // The rows kept, above and below the ones passed.
  const png_uint_32 stop = reader->next;
  const png_uint_32 above = std::min(stop, std::max(first, skipFrom));
  if (above > first)
    cairo_surface_mark_dirty_rectangle(surface, 0, static_cast<int>(first), static_cast<int>(reader->width),
                                       static_cast<int>(above - first));
  const png_uint_32 below = std::max(first, std::max(skipFrom, skipTo));
  if (stop > below)
    cairo_surface_mark_dirty_rectangle(surface, 0, static_cast<int>(below), static_cast<int>(reader->width),
                                       static_cast<int>(stop - below));
  return decoded;
}

void PNGRowReaderClose(PNGRowReader* reader)
{
  if (!reader)
    return;
  if (reader->png)
    png_destroy_read_struct(&reader->png, reader->info ? &reader->info : nullptr, nullptr);
  if (reader->read.file)
    std::fclose(reader->read.file);
  std::free(reader->scratch);
  delete reader;
}

ImageRef ImageCreateWithFile(const char* path)
{
  int bitsPerPixel = 0;
  cairo_surface_t* surface = ReadImageFile(path, &bitsPerPixel);
  if (!surface)
    return nullptr;
  Image* image = new Image(surface, bitsPerPixel);
  image->FindOpaquePixels();
  return image;
}

ImageRef ImageCreateWithFileDeferred(const char* path)
{
  unsigned long long size = 0;
  FileKind kind = FileKind::Other;
  FILE* file = OpenImageFile(path, &size, &kind);
  if (!file)
    return nullptr;
  ImageRef image = nullptr;
  if (kind == FileKind::PNG)
  {
    const PNGRead read{file, path, size};
    png_uint_32 width = 0, height = 0;
    bool hasAlpha = false;
    if (ReadPNGSize(&read, &width, &height, &hasAlpha))
      image = new Image(path, static_cast<int>(width), static_cast<int>(height), hasAlpha ? 32 : 24);
  }
  else if (cairo_surface_t* surface = ReadJPEG(file, path))
  {
    image = new Image(surface, 24);
    image->FindOpaquePixels();
  }
  std::fclose(file);
  return image;
}

cairo_surface_t* DecodeImageFilePixels(const char* path, int width, int height)
{
  int bitsPerPixel = 0;
  cairo_surface_t* surface = ReadImageFile(path, &bitsPerPixel);
  if (surface && (cairo_image_surface_get_width(surface) != width || cairo_image_surface_get_height(surface) != height))
  {
    LogMessage("%s: the picture changed from %d x %d pixels since it was opened", path, width, height);
    cairo_surface_destroy(surface);
    surface = nullptr;
  }
  return surface;
}

bool ImageWritePNG(ImageRef image, const char* path)
{
  if (IsNull(image, "ImageWritePNG", "image") || IsNull(path, "ImageWritePNG", "path"))
    return false;
  FILE* file = std::fopen(path, "wb");
  if (!file)
  {
    LogMessage("%s: cannot create: %s", path, std::strerror(errno));
    return false;
  }
  bool written = WritePNG(file, path, image);
  if (std::fclose(file) != 0 && written)
  {
    LogMessage("%s: cannot write PNG file: %s", path, std::strerror(errno));
    written = false;
  }
  if (!written)
    std::remove(path);
  return written;
}

bool ImageWritePNGStrip(ImageRef image, const char* path, int frameRows)
{
  if (IsNull(image, "ImageWritePNGStrip", "image") || IsNull(path, "ImageWritePNGStrip", "path"))
    return false;
  if (frameRows <= 0 || image->height % frameRows != 0)
  {
    LogMessage("%s: %d rows do not divide into frames of %d", path, image->height, frameRows);
    return false;
  }
  FILE* file = std::fopen(path, "wb");
  if (!file)
  {
    LogMessage("%s: cannot create: %s", path, std::strerror(errno));
    return false;
  }
  bool written = WritePNGStrip(file, image, frameRows);
  if (std::fclose(file) != 0)
    written = false;
  if (!written)
  {
    LogMessage("%s: cannot write PNG file", path);
    std::remove(path);
  }
  return written;
}

bool BitmapContextWritePNGStrip(ContextRef context, const char* path, int frameRows)
{
  ImageRef snapshot = BitmapContextCreateImage(context);
  if (!snapshot)
    return false;
  const bool written = ImageWritePNGStrip(snapshot, path, frameRows);
  ImageRelease(snapshot);
  return written;
}

bool BitmapContextWritePNG(ContextRef context, const char* path)
{
  ImageRef snapshot = BitmapContextCreateImage(context);
  if (!snapshot)
    return false;
  const bool written = ImageWritePNG(snapshot, path);
  ImageRelease(snapshot);
  return written;
}

} // namespace Tessel::Platform::Gfx
