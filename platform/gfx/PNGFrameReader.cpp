/*
 * Reads single frames of a tall PNG without inflating what lies above them. Open walks the chunks
 * once, noting where each piece of image data lies and checking the frame index. Seek turns a
 * frame number into a chunk and a byte within it and starts a fresh inflate stream there. ReadRow
 * pulls rows from that point on, with InflateRow asking Refill for input and Unfilter restoring
 * the bytes. Seek must come before the first ReadRow; rows then run on from one frame into the
 * next.
 */
#include "platform/gfx/PNGFrameReader.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/gfx/Log.h"

namespace Tessel::Platform::Gfx {

namespace {

constexpr unsigned char kSignature[8] = {137, 'P', 'N', 'G', '\r', '\n', 26, '\n'};
// A strip's image data comes in few chunks; a file of thousands is read the
// ordinary way rather than indexed here.
constexpr size_t kMaxChunks = 4096;
// About a frame of a knob strip's compressed bytes; each page costs a fault.
constexpr size_t kInputBytes = 4 << 10;

std::uint32_t BigEndian(const unsigned char* p)
{
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

bool ReadAt(int fd, void* buffer, size_t bytes, std::uint64_t position)
{
  auto* at = static_cast<unsigned char*>(buffer);
  while (bytes > 0)
  {
    // pread may give fewer bytes than asked, so the loop goes on from where it stopped; 0 means
    // the file ended before the buffer was full, which counts as failure.
    const ssize_t n = pread(fd, at, bytes, static_cast<off_t>(position));
    if (n <= 0)
      return false;
    at += n;
    bytes -= static_cast<size_t>(n);
    position += static_cast<std::uint64_t>(n);
  }
  return true;
}

// Picks the neighbour (a left, b above, c above left) closest to a + b - c, ties going to a, then
// b. With 10, 20 and 15 the estimate is 15, the distances are 5, 5 and 0, and c is returned.
unsigned char Paeth(unsigned char a, unsigned char b, unsigned char c)
{
  const int p = a + b - c;
  const int pa = std::abs(p - a);
  const int pb = std::abs(p - b);
  const int pc = std::abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

} // namespace

std::unique_ptr<PNGFrameReader> PNGFrameReader::Open(int fd, const char* path, std::uint32_t width,
                                                     std::uint32_t height)
{
  unsigned char head[8];
  if (!ReadAt(fd, head, sizeof head, 0) || std::memcmp(head, kSignature, sizeof head) != 0)
    return nullptr;
  std::unique_ptr<PNGFrameReader> reader(new PNGFrameReader(fd, path, width));
  std::vector<unsigned char> index;
  if (!reader->FindChunks(height, index) || !reader->ReadIndex(index, height))
    return nullptr;
  return reader;
}

bool PNGFrameReader::FindChunks(std::uint32_t height, std::vector<unsigned char>& index)
{
  std::uint64_t position = 8;
  std::uint64_t imageBytes = 0;
  bool header = false;
  for (;;)
  {
    unsigned char chunk[8];
    // A file that ends without IEND is not refused for that; the check after the loop decides on
    // what was found.
    if (!ReadAt(m_fd, chunk, sizeof chunk, position))
      break;
    const std::uint32_t length = BigEndian(chunk);
    if (length > 0x7FFFFFFFu)
      return false;
    const std::uint64_t data = position + 8;
    if (std::memcmp(chunk + 4, "IHDR", 4) == 0)
    {
      if (!HeaderMatches(data, length, height))
        return false;
      header = true;
    }
    else if (std::memcmp(chunk + 4, "stRP", 4) == 0)
    {
      // Found before the image data or not used.
      if (!header || !m_chunks.empty() || length < 8 || length > 8 + 4 * std::uint64_t{height})
        return false;
      // The length is bounded by one offset per picture row, as a frame has at least one row, so a
      // damaged length cannot ask for a huge buffer.
      index.resize(length);
      if (!ReadAt(m_fd, index.data(), length, data))
        return false;
    }
    else if (std::memcmp(chunk + 4, "IDAT", 4) == 0)
    {
      if (index.empty() || m_chunks.size() >= kMaxChunks)
        return false;
      // The last field counts image data as if the chunks were joined: lengths 100 and 50 give
      // offsets 0 and 100.
      m_chunks.push_back(SChunk{data, length, imageBytes});
      imageBytes += length;
    }
    else if (std::memcmp(chunk + 4, "IEND", 4) == 0)
    {
      break;
    }
    position = data + length + 4;
  }
  return !index.empty() && !m_chunks.empty();
}

bool PNGFrameReader::HeaderMatches(std::uint64_t data, std::uint32_t length, std::uint32_t height) const
{
  unsigned char fields[13];
  // 8-bit RGBA, not interlaced: what the strips are written as.
  return length == 13 && ReadAt(m_fd, fields, sizeof fields, data) && BigEndian(fields) == m_width &&
         BigEndian(fields + 4) == height && fields[8] == 8 && fields[9] == 6 && fields[12] == 0;
}

bool PNGFrameReader::ReadIndex(const std::vector<unsigned char>& index, std::uint32_t height)
{
  // FindChunks takes no index shorter than 8 bytes, so both reads stay inside it. 10 frames of 64
  // rows need a picture 640 high and an index of 48 bytes.
  const std::uint32_t frameRows = BigEndian(index.data());
  const std::uint32_t frames = BigEndian(index.data() + 4);
  if (frameRows == 0 || frames == 0 || std::uint64_t{frameRows} * frames != height ||
      index.size() != 8 + 4 * std::uint64_t{frames})
    return false;
  const std::uint64_t imageBytes = m_chunks.back().offset + m_chunks.back().length;
  m_frameRows = frameRows;
  m_frameOffsets.resize(frames);
  for (std::uint32_t frame = 0; frame < frames; ++frame)
  {
    const std::uint32_t offset = BigEndian(index.data() + 8 + 4 * frame);
    // The first frame follows the stream's two-byte header; each starts
    // past the one before, within the image data.
    if ((frame == 0 && offset != 2) || (frame > 0 && offset <= m_frameOffsets[frame - 1]) || offset >= imageBytes)
    {
      LogMessage("%s: the frame index does not match the image data", m_path.c_str());
      return false;
    }
    m_frameOffsets[frame] = offset;
  }
  return true;
}

PNGFrameReader::PNGFrameReader(int fd, const char* path, std::uint32_t width)
  : m_fd(fd), m_path(path), m_width(width), m_input(kInputBytes), m_previous(size_t{width} * 4 + 1),
    m_current(size_t{width} * 4 + 1)
{
}

PNGFrameReader::~PNGFrameReader()
{
  if (m_inflating)
    inflateEnd(&m_stream);
}

bool PNGFrameReader::Seek(std::uint32_t frame)
{
  if (frame >= m_frameOffsets.size())
    return false;
  // inflateInit2 allocates a new state, so the one from an earlier Seek has to be released first.
  if (m_inflating)
    inflateEnd(&m_stream);
  m_stream = z_stream{};
  // Raw deflate: a full flush leaves no history to need.
  m_inflating = inflateInit2(&m_stream, -15) == Z_OK;
  if (!m_inflating)
  {
    LogMessage("%s: cannot start inflating", m_path.c_str());
    return false;
  }
  const std::uint64_t offset = m_frameOffsets[frame];
  m_chunk = 0;
  // Stops at the last chunk starting at or before the offset. With chunks at 0 and 100, offset 130
  // gives chunk 1 with 30 bytes already used.
  while (m_chunk + 1 < m_chunks.size() && m_chunks[m_chunk + 1].offset <= offset)
    ++m_chunk;
  m_chunkUsed = offset - m_chunks[m_chunk].offset;
  m_stream.avail_in = 0;
  m_fault.clear();
  m_firstRow = true;
  return true;
}

bool PNGFrameReader::Refill()
{
  // A loop rather than a single test, because chunks may be empty.
  while (m_chunk < m_chunks.size() && m_chunkUsed >= m_chunks[m_chunk].length)
  {
    ++m_chunk;
    m_chunkUsed = 0;
  }
  if (m_chunk >= m_chunks.size())
    return false;
  const SChunk& chunk = m_chunks[m_chunk];
  // Stops at the chunk's end: a CRC and the next chunk's header lie between two pieces of image
  // data.
  const size_t bytes = static_cast<size_t>(std::min<std::uint64_t>(chunk.length - m_chunkUsed, m_input.size()));
  if (!ReadAt(m_fd, m_input.data(), bytes, chunk.position + m_chunkUsed))
    return false;
  m_chunkUsed += bytes;
  m_stream.next_in = m_input.data();
  m_stream.avail_in = static_cast<uInt>(bytes);
  return true;
}

bool PNGFrameReader::ReadRow(unsigned char* row)
{
  if (!m_inflating)
    return false;
  if (!m_fault.empty())
  {
    LogMessage("%s: damaged PNG file: %s", m_path.c_str(), m_fault.c_str());
    return false;
  }
  if (!InflateRow())
    return false;
  const unsigned char filter = m_current[0];
  // Filters 2 to 4 use the row above, and after a Seek m_previous may still hold a row of another
  // frame.
  if (filter > 4 || (m_firstRow && filter >= 2))
  {
    LogMessage("%s: damaged PNG file: row filter %u where a frame starts or unknown", m_path.c_str(), filter);
    return false;
  }
  Unfilter(filter);
  std::memcpy(row, m_current.data() + 1, m_current.size() - 1);
  // The restored row becomes the row above for the next call; the buffer it trades places with is
  // overwritten whole by InflateRow.
  m_previous.swap(m_current);
  m_firstRow = false;
  return true;
}

bool PNGFrameReader::InflateRow()
{
  m_stream.next_out = m_current.data();
  m_stream.avail_out = static_cast<uInt>(m_current.size());
  while (m_stream.avail_out > 0)
  {
    if (m_stream.avail_in == 0 && !Refill())
    {
      LogMessage("%s: damaged PNG file: the image data ends early", m_path.c_str());
      return false;
    }
    const int status = inflate(&m_stream, Z_NO_FLUSH);
    if (status == Z_STREAM_END && m_stream.avail_out > 0)
    {
      LogMessage("%s: damaged PNG file: the image data ends early", m_path.c_str());
      return false;
    }
    // Z_BUF_ERROR only means that no progress was possible with the input at hand, so the loop
    // goes round again for more.
    if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
    {
      // Inflate reads the next block's header once a row is full: damage
      // there belongs to the rows after it (the next frame's, say).
      m_fault = m_stream.msg ? m_stream.msg : "bad image data";
      if (m_stream.avail_out == 0)
        break;
      LogMessage("%s: damaged PNG file: %s", m_path.c_str(), m_fault.c_str());
      return false;
    }
  }
  return true;
}

// Works in place from left to right, so the byte one pixel back is already restored when it is
// used. Sums wrap at 256, as PNG filters require: 200 + 100 gives 44.
void PNGFrameReader::Unfilter(unsigned char filter)
{
  unsigned char* x = m_current.data() + 1;
  const unsigned char* above = m_previous.data() + 1;
  const size_t n = m_current.size() - 1;
  constexpr size_t bpp = 4;
  switch (filter)
  {
  case 1:
    for (size_t i = bpp; i < n; ++i)
      x[i] = static_cast<unsigned char>(x[i] + x[i - bpp]);
    break;
  case 2:
    for (size_t i = 0; i < n; ++i)
      x[i] = static_cast<unsigned char>(x[i] + above[i]);
    break;
  case 3:
    // The two neighbours are added as ints, so 200 and 100 average to 150 without wrapping first.
    for (size_t i = 0; i < n; ++i)
      x[i] = static_cast<unsigned char>(x[i] + ((i >= bpp ? x[i - bpp] : 0) + above[i]) / 2);
    break;
  case 4:
    // In the first pixel the left and above-left bytes count as 0, and Paeth then gives back the
    // byte above.
    for (size_t i = 0; i < n; ++i)
      x[i] = static_cast<unsigned char>(
        x[i] + (i >= bpp ? Paeth(x[i - bpp], above[i], above[i - bpp]) : Paeth(0, above[i], 0)));
    break;
  default:
    break;
  }
}

} // namespace Tessel::Platform::Gfx
