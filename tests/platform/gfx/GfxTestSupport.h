#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gfx/Context.h"
#include "platform/gfx/Log.h"

namespace Tessel::Platform::Gfx::Testing {

// Collects what the layer logs while it lives.
class CLogCapture
{
public:
  CLogCapture()
    : m_previous(SetLogHandler(&Record))
  {
    Messages().clear();
  }
  ~CLogCapture() { SetLogHandler(m_previous); }
  CLogCapture(const CLogCapture&) = delete;
  CLogCapture& operator=(const CLogCapture&) = delete;

  static std::vector<std::string>& Messages()
  {
    static std::vector<std::string> messages;
    return messages;
  }

  // Whether some message since the last Clear contains text; a failure
  // names the first message logged.
  ::testing::AssertionResult Logged(const char* text) const
  {
    for (const std::string& m : Messages())
      if (m.find(text) != std::string::npos)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "\"" << text << "\" not logged; " << (Empty() ? "nothing was" : "first: " + Messages().front());
  }
  bool Empty() const { return Messages().empty(); }
  void Clear() { Messages().clear(); }

private:
  static void Record(const char* message) { Messages().emplace_back(message); }

  LogHandler m_previous;
};

// The four bitmap formats.
struct Format
{
  const char* name;
  int bitsPerPixel;
  size_t bitsPerComponent;
  ColorSpace space;
  uint32_t bitmapInfo;
};

inline const std::vector<Format>& Formats()
{
  static const std::vector<Format> formats = {
    {"8-bit grey", 8, 8, ColorSpace::DeviceGray, kImageAlphaNone},
    {"16-bit x1r5g5b5", 16, 5, ColorSpace::DeviceRGB, 0x1006},
    {"24-bit blue-green-red", 24, 8, ColorSpace::DeviceRGB, kImageAlphaNone},
    {"32-bit premultiplied", 32, 8, ColorSpace::DeviceRGB, 0x2002},
  };
  return formats;
}

inline const Format& FormatOf(int bitsPerPixel)
{
  for (const Format& f : Formats())
    if (f.bitsPerPixel == bitsPerPixel)
      return f;
  return Formats().back();
}

// A bitmap context over a buffer of exactly rows x bytesPerRow bytes (so
// that AddressSanitizer sees any write past it), zeroed unless filled.
class CBitmap
{
public:
  CBitmap(int bitsPerPixel, int width, int height, int fill = 0)
    : m_format(FormatOf(bitsPerPixel))
    , m_width(width)
    , m_height(height)
    , m_bytesPerRow(((static_cast<size_t>(width) * bitsPerPixel / 8) + 3) & ~size_t{3})
    , m_pixels(m_bytesPerRow * height, static_cast<unsigned char>(fill))
  {
    m_context = BitmapContextCreate(m_pixels.data(), width, height, m_format.bitsPerComponent, m_bytesPerRow,
                                    m_format.space, m_format.bitmapInfo);
  }
  ~CBitmap() { ContextRelease(m_context); }
  CBitmap(const CBitmap&) = delete;
  CBitmap& operator=(const CBitmap&) = delete;

  ContextRef Context() const { return m_context; }
  int Width() const { return m_width; }
  int Height() const { return m_height; }
  std::vector<unsigned char>& Bytes() { return m_pixels; }
  unsigned char* Pixel(int x, int y) { return &m_pixels[y * m_bytesPerRow + x * m_format.bitsPerPixel / 8]; }

  // The pixel as an integer: grey byte, 16-bit word, 0xRRGGBB or the 32-bit word.
  uint32_t Value(int x, int y)
  {
    const unsigned char* p = Pixel(x, y);
    switch (m_format.bitsPerPixel)
    {
    case 8: return p[0];
    case 16: return p[0] | p[1] << 8;
    case 24: return static_cast<uint32_t>(p[2]) << 16 | p[1] << 8 | p[0];
    default:
    {
      uint32_t w;
      std::memcpy(&w, p, 4);
      return w;
    }
    }
  }
  void SetValue(int x, int y, uint32_t v)
  {
    unsigned char* p = Pixel(x, y);
    switch (m_format.bitsPerPixel)
    {
    case 8: p[0] = static_cast<unsigned char>(v); break;
    case 16: p[0] = v & 255; p[1] = v >> 8 & 255; break;
    case 24: p[0] = v & 255; p[1] = v >> 8 & 255; p[2] = v >> 16 & 255; break;
    default: std::memcpy(p, &v, 4); break;
    }
  }

  // Flips user space to y-down with the origin at the top-left, as the
  // graphics classes do.
  void Flip()
  {
    ContextTranslateCTM(m_context, 0, m_height);
    ContextScaleCTM(m_context, 1, -1);
  }

private:
  Format m_format;
  int m_width;
  int m_height;
  size_t m_bytesPerRow;
  std::vector<unsigned char> m_pixels;
  ContextRef m_context;
};

// An opaque colour (r, g, b) as each format stores it.
inline uint32_t Stored(int bitsPerPixel, uint32_t r, uint32_t g, uint32_t b)
{
  switch (bitsPerPixel)
  {
  case 8: return (r + 2 * g + b) >> 2;
  case 16: return (r >> 3) << 10 | (g >> 3) << 5 | b >> 3;
  case 24: return r << 16 | g << 8 | b;
  default: return 0xFF000000u | r << 16 | g << 8 | b;
  }
}

inline void SetFill(ContextRef context, uint32_t r, uint32_t g, uint32_t b, double alpha = 1.0)
{
  ContextSetRGBFillColor(context, r / 255.0, g / 255.0, b / 255.0, alpha);
}

} // namespace Tessel::Platform::Gfx::Testing
