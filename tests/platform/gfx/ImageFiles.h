/*
 * Turns sample bytes held in memory into image files on disk, and handles whole files as plain
 * byte vectors. The two image writers pass packed rows to the codec libraries and report by their
 * result whether the file was written. A file can then be read into bytes, changed and written out
 * again; a new size put into a PNG header needs its checksum worked out afresh, which the CRC
 * function here does. The functions share no state, and callers must pass sample data that matches
 * the sizes they state.
 */
#pragma once

// Writes the PNG and JPEG files the tests read, with libpng and libjpeg
// themselves, and reads files back as bytes to damage them.

#include <gtest/gtest.h>

#include <jpeglib.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace Tessel::Platform::Gfx::Testing {

using Bytes = std::vector<unsigned char>;

// The fields must agree: rows holds height times the packed row length. A row of 3 pixels takes 12
// bytes as 8-bit RGBA, but a single byte at one bit per pixel.
struct PNGLayout
{
  int width;
  int height;
  int bitDepth;
  int colorType;
  bool interlaced;
  Bytes rows; // packed as in the file, rows one after another
  std::vector<png_color> palette;
  Bytes transparency; // tRNS: alpha per palette entry, or a 16-bit key per sample
};

inline bool WritePNGFile(const std::string& path, const PNGLayout& layout)
{
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file)
    return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back here, so this must be set before the calls below. The
  // file is closed, but what was written so far stays on disk.
  if (setjmp(png_jmpbuf(png)))
  {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, layout.width, layout.height, layout.bitDepth, layout.colorType,
               layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (!layout.palette.empty())
    png_set_PLTE(png, info, layout.palette.data(), static_cast<int>(layout.palette.size()));
  if (!layout.transparency.empty())
  {
    if (layout.colorType == PNG_COLOR_TYPE_PALETTE)
    {
      png_set_tRNS(png, info, layout.transparency.data(), static_cast<int>(layout.transparency.size()), nullptr);
    }
    else
    {
      const Bytes& t = layout.transparency;
      // Samples are big-endian pairs: bytes 1 and 2 give 1 << 8 | 2 = 258.
      auto key = [&](size_t i) { return static_cast<png_uint_16>(t[2 * i] << 8 | t[2 * i + 1]); };
      png_color_16 color{};
      color.gray = key(0);
      // A grey key has two bytes, so keys 1 and 2 may be read only when all six bytes of an RGB
      // key are there.
      if (layout.transparency.size() >= 6)
      {
        color.red = key(0);
        color.green = key(1);
        color.blue = key(2);
      }
      png_set_tRNS(png, info, nullptr, 0, &color);
    }
  }
  png_write_info(png, info);
  // The row length follows from the data, so height must not be 0. Rows are given whole for
  // interlaced files too, as png_write_image makes the passes itself.
  const size_t rowBytes = layout.rows.size() / layout.height;
  std::vector<png_bytep> rows;
  for (int y = 0; y < layout.height; ++y)
    rows.push_back(const_cast<unsigned char*>(layout.rows.data()) + y * rowBytes);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Closing flushes buffered bytes, so a full disk may show only here.
  return std::fclose(file) == 0;
}

// Grey (components 1), RGB (3) or CMYK (4, stored as CMYK or, with ycck,
// as YCCK) samples, quality 100. CMYK files carry Adobe's marker.
inline bool WriteJPEGFile(const std::string& path, int width, int height, int components, const Bytes& samples,
                          bool ycck = false)
{
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file)
    return false;
  jpeg_compress_struct info;
  // The standard handler ends the process on a fatal libjpeg error, so false comes only from
  // opening or closing the file.
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, file);
  info.image_width = width;
  info.image_height = height;
  info.input_components = components;
  info.in_color_space = components == 4 ? JCS_CMYK : components == 3 ? JCS_RGB : JCS_GRAYSCALE;
  // Reads in_color_space to choose the file's colour space, so it must follow that assignment and
  // precede the YCCK override.
  jpeg_set_defaults(&info);
  if (ycck)
    jpeg_set_colorspace(&info, JCS_YCCK);
  jpeg_set_quality(&info, 100, TRUE);
  jpeg_start_compress(&info, TRUE);
  // jpeg_write_scanlines advances next_scanline, which thus serves as the row index.
  while (info.next_scanline < info.image_height)
  {
    JSAMPROW row = const_cast<JSAMPLE*>(&samples[info.next_scanline * width * components]);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return std::fclose(file) == 0;
}

// A file that can't be opened gives the same empty result as an empty one.
inline Bytes ReadFile(const std::string& path)
{
  Bytes bytes;
  if (FILE* file = std::fopen(path.c_str(), "rb"))
  {
    // An int, so that the byte 0xFF stays distinct from EOF.
    int c;
    while ((c = std::fgetc(file)) != EOF)
      bytes.push_back(static_cast<unsigned char>(c));
    std::fclose(file);
  }
  return bytes;
}

// The assertion returns from this function only; the calling test runs on, marked as failed.
inline void WriteFile(const std::string& path, const Bytes& bytes)
{
  FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(nullptr, file) << path;
  if (!bytes.empty())
    std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

// Takes bits lowest first, as PNG chunks require. No bytes at all give 0.
inline uint32_t CRC32(const unsigned char* data, size_t length)
{
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < length; ++i)
  {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k)
      crc = crc & 1 ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
  }
  return ~crc;
}

// Replaces the width and height in a PNG's header chunk, with a good CRC.
inline Bytes WithPNGSize(Bytes png, uint32_t width, uint32_t height)
{
  auto put = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
      png[at + i] = static_cast<unsigned char>(v >> (24 - 8 * i));
  };
  put(16, width); // signature 8, length 4, "IHDR" 4
  put(20, height);
  // The checksum covers the chunk's type (4 bytes) and data (13), not its length, so 17 bytes from
  // offset 12. It ends at offset 33, the least size png may have.
  put(29, CRC32(&png[12], 17));
  return png;
}

} // namespace Tessel::Platform::Gfx::Testing
