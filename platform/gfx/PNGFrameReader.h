#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <zlib.h>

namespace Tessel::Platform::Gfx {

// The rows of a film strip written by ImageWritePNGStrip, read from any
// frame's top without inflating the frames above it. Such a file is a plain
// PNG (8-bit RGBA, not interlaced) whose deflate stream is fully flushed at
// every frame's first row, that row filtered without the row above, and
// whose private chunk "stRP" (before the pixels, unsafe to copy: an editor
// that rewrites the pixels drops it) holds the rows of a frame, the number
// of frames, and where each frame's compressed bytes start in the image
// data. Other readers see an ordinary PNG file.
//
// Rows come out unfiltered, RGBA bytes as the file holds them. The index is
// checked against the header and the image data's chunks, and a stream
// that breaks its promises (a frame's first row filtered against the row
// above, a stream ending early) is a logged fault, never a read out of
// bounds. Chunk CRCs are not checked here: libpng reads the file whole when
// no frame index is used. One thread at a time.
class PNGFrameReader
{
public:
  // The reader of the file open as fd (read with pread: the descriptor's
  // position is left alone), or null when the file has no usable frame
  // index for a width x height picture.
  static std::unique_ptr<PNGFrameReader> Open(int fd, const char* path, std::uint32_t width, std::uint32_t height);
  PNGFrameReader(const PNGFrameReader&) = delete;
  PNGFrameReader& operator=(const PNGFrameReader&) = delete;
  ~PNGFrameReader();

  std::uint32_t FrameRows() const { return m_frameRows; }
  // Positions the reader at the first row of the frame; false, logged,
  // when the stream cannot be started there.
  bool Seek(std::uint32_t frame);
  // The next row's RGBA bytes (width * 4) into row; false, logged, on a
  // fault.
  bool ReadRow(unsigned char* row);

private:
  struct SChunk
  {
    std::uint64_t position; // of its data in the file
    std::uint32_t length;
    std::uint64_t offset; // of its data in the image data
  };

  PNGFrameReader(int fd, const char* path, std::uint32_t width);
  // The image data's chunks and the frame index's bytes, found after a
  // header of the picture's size; false when the file has no usable index.
  bool FindChunks(std::uint32_t height, std::vector<unsigned char>& index);
  bool HeaderMatches(std::uint64_t data, std::uint32_t length, std::uint32_t height) const;
  // The frames' rows and offsets, checked against the image data; false
  // when they do not fit (logged where the index lies about the data).
  bool ReadIndex(const std::vector<unsigned char>& index, std::uint32_t height);
  bool Refill();
  // The next row, filter byte first, into m_current; false, logged, on a
  // fault (one met past the row is kept in m_fault for the next).
  bool InflateRow();
  // Undoes the row's filter against the row above.
  void Unfilter(unsigned char filter);

  int m_fd;
  std::string m_path;
  std::uint32_t m_width;
  std::uint32_t m_frameRows = 0;
  std::vector<std::uint32_t> m_frameOffsets;
  std::vector<SChunk> m_chunks;
  z_stream m_stream{};
  bool m_inflating = false;
  size_t m_chunk = 0; // the chunk the next compressed bytes come from
  std::uint64_t m_chunkUsed = 0;
  bool m_firstRow = false; // the frame's first row: no row above
  std::string m_fault; // met past the last row read, for the next
  std::vector<unsigned char> m_input;
  std::vector<unsigned char> m_previous; // filter byte + the row above
  std::vector<unsigned char> m_current;
};

} // namespace Tessel::Platform::Gfx
