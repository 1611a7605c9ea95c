#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <xercesc/framework/LocalFileInputSource.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/TransService.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLString.hpp>

#include "Tessel/SkinEngine/CXMLFileDecoder.h"
#include "Tessel/SkinEngine/CXercesPlatform.h"
#include "tests/Tessel/SkinEngine/SkinParserFixtures.h"

using namespace Tessel::SkinEngine;
using Tessel::SkinEngine::Testing::CSkinFolder;
using Tessel::SkinEngine::Testing::Utf16;

namespace {

// Text of ASCII characters as UTF-32 code units, in either order.
std::string Utf32(const std::string& text, bool little, bool mark)
{
  std::string bytes = mark ? (little ? std::string("\xFF\xFE\0\0", 4) : std::string("\0\0\xFE\xFF", 4)) : "";
  for (const char c : text)
    bytes += little ? std::string{c, '\0', '\0', '\0'} : std::string{'\0', '\0', '\0', c};
  return bytes;
}

// What the decoder gives of the file, whole, and the bytes it left.
struct SDecoded
{
  std::u16string text;
  std::size_t undecoded = 0;
};

SDecoded Decode(const std::string& path)
{
  CXMLFileDecoder decoder(path.c_str());
  SDecoded decoded;
  std::u16string units;
  while (decoder.Read(units))
    decoded.text += units;
  EXPECT_TRUE(units.empty());
  decoded.undecoded = decoder.GetUndecodedBytes();
  return decoded;
}

// The value of the attribute v of the first element, as text between
// v=" and the next quote.
std::u16string ValueIn(const std::u16string& text)
{
  const std::size_t start = text.find(u"v=\"");
  if (start == std::u16string::npos)
    return u"(none)";
  const std::size_t end = text.find(u'"', start + 3);
  return end == std::u16string::npos ? u"(none)" : text.substr(start + 3, end - start - 3);
}

// The value of the attribute v of the first element as the XML reader
// reports it, "(none)" when it reports none or fails.
class CFirstValue : public xercesc::DefaultHandler
{
public:
  void startElement(const XMLCh* const, const XMLCh* const, const XMLCh* const,
                    const xercesc::Attributes& attributes) override
  {
    if (m_seen)
      return;
    m_seen = true;
    const XMLCh* value = attributes.getValue(u"v");
    if (value != nullptr)
      m_value = value;
  }
  void fatalError(const xercesc::SAXParseException&) override { m_failed = true; }

  std::u16string Value() const { return m_failed ? u"(none)" : m_value; }

private:
  bool m_seen = false;
  bool m_failed = false;
  std::u16string m_value = u"(none)";
};

std::u16string ReaderValue(const std::string& path)
{
  CFirstValue handler;
  try
  {
    const std::unique_ptr<xercesc::SAX2XMLReader> reader(xercesc::XMLReaderFactory::createXMLReader());
    reader->setContentHandler(&handler);
    reader->setErrorHandler(&handler);
    xercesc::TranscodeFromStr name(reinterpret_cast<const XMLByte*>(path.c_str()), path.size(), "UTF-8");
    reader->parse(xercesc::LocalFileInputSource(name.str()));
  }
  catch (const xercesc::XMLException&)
  {
    return u"(none)";
  }
  return handler.Value();
}

} // namespace

// A file is decoded as the XML reader decodes it: in the family it senses,
// then in the encoding its declaration names, by any name the reader takes,
// each through the reader's own transcoder; the reader reports of each file
// what was decoded. UTF-16 and UCS-4 named generically keep the family
// sensed.
TEST(CXMLFileDecoderTest, DecodesAsTheReaderDoes)
{
  ASSERT_TRUE(CXercesPlatform::Initialize());
  const auto declared = [](const std::string& encoding, const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>" + body;
  };
  struct SRow
  {
    const char* what;
    std::string file;
    std::u16string value;
  };
  const SRow rows[] = {
    {"UTF-8 without a declaration", "<S v=\"caf\xC3\xA9\"/>", u"caf\u00E9"},
    {"UTF-8 with its mark", "\xEF\xBB\xBF<S v=\"caf\xC3\xA9\"/>", u"caf\u00E9"},
    {"declared UTF8", declared("UTF8", "<S v=\"caf\xC3\xA9\"/>"), u"caf\u00E9"},
    {"declared latin1", declared("latin1", "<S v=\"caf\xE9\"/>"), u"caf\u00E9"},
    {"declared l1", declared("l1", "<S v=\"caf\xE9\"/>"), u"caf\u00E9"},
    {"declared cp1252", declared("cp1252", "<S v=\"\x80 5\"/>"), u"\u20AC 5"},
    {"declared Shift_JIS", declared("Shift_JIS", "<S v=\"\x82\xA0\"/>"), u"\u3042"},
    {"declared UTF-7", declared("UTF-7", "<S v=\"caf+AOk-\"/>"), u"caf\u00E9"},
    {"UTF-16 with its mark", Utf16("<S v=\"x y\"/>"), u"x y"},
    {"UTF-16 big-endian declared UTF-16", Utf16(declared("UTF-16", "<S v=\"x\"/>"), false, true), u"x"},
    {"UTF-16 declaring latin1", Utf16(declared("latin1", "")) + "<S v=\"caf\xE9\"/>", u"caf\u00E9"},
    {"UTF-16 declaring the other order", Utf16(declared("UTF-16LE", ""), false, true) + Utf16("<S v=\"y\"/>", true, false),
     u"y"},
    {"UTF-32 with its mark", Utf32("<S v=\"x y\"/>", true, true), u"x y"},
    {"UTF-32 big-endian declared UTF-32", Utf32(declared("UTF-32", "<S v=\"x\"/>"), false, false), u"x"},
    {"UTF-32 declared ISO-10646-UCS-4", Utf32(declared("ISO-10646-UCS-4", "<S v=\"x\"/>"), true, false), u"x"},
    {"EBCDIC declared IBM037",
     std::string("\x4C\x6F\xA7\x94\x93\x40\xA5\x85\x99\xA2\x89\x96\x95\x7E\x7F\xF1\x4B\xF0\x7F\x40\x85\x95\x83\x96\x84"
                 "\x89\x95\x87\x7E\x7F\xC9\xC2\xD4\xF0\xF3\xF7\x7F\x6F\x6E\x4C\xE2\x40\xA5\x7E\x7F\xA7\x7F\x61\x6E"),
     u"x"},
    {"UTF-8 declaring UTF-16: refused, read on in UTF-8", declared("UTF-16", "<S v=\"caf\xC3\xA9\"/>"), u"caf\u00E9"},
  };
  for (const SRow& row : rows)
  {
    SCOPED_TRACE(row.what);
    CSkinFolder folder;
    const std::string path = folder.Write("file.xml", row.file);
    const SDecoded decoded = Decode(path);
    EXPECT_EQ(decoded.undecoded, 0u);
    EXPECT_TRUE(ValueIn(decoded.text) == row.value);
    const std::u16string reported = ReaderValue(path);
    EXPECT_TRUE(reported == row.value);
  }
}

// What the reader would not read as it is written is left undecoded, from
// where it begins: a declaration it would not take, an EBCDIC file that
// names no encoding, a name no transcoder is made for, bytes the transcoder
// refuses. A file that cannot be opened is not readable.
TEST(CXMLFileDecoderTest, LeavesUndecodedWhatTheReaderWouldNotRead)
{
  ASSERT_TRUE(CXercesPlatform::Initialize());
  const std::string body = "<S v=\"&a;\"/>";
  struct SRow
  {
    const char* what;
    std::string file;
    // Bytes from the end left undecoded, at least: the transcoder may
    // refuse a whole block at a byte inside it.
    std::size_t undecoded;
  };
  const std::string outOfOrder = "<?xml encoding=\"UTF-8\" version=\"1.0\"?>" + body;
  const std::string repeated = "<?xml version=\"1.0\" encoding=\"latin1\" encoding=\"UTF-7\"?>" + body;
  const std::string unknown = "<?xml version=\"1.0\" encoding=\"x-no-such-encoding\"?>" + body;
  const std::string unclosed = "<?xml version=\"1.0\" encoding=\"UTF-8\"" + body;
  const std::string tabbed = "<?xml\tversion=\"1.0\" encoding=\"UTF-7\"?>" + body;
  const std::string ebcdic("\x4C\x6F\xA7\x94\x93\x40\xA5\x85\x99\xA2\x89\x96\x95\x7E\x7F\xF1\x4B\xF0\x7F\x6F\x6E\x4C\xE2"
                           "\x61\x6E",
                           25);
  const std::string broken = "<S v=\"caf\xC3\"/>" + std::string(100, ' ');
  const SRow rows[] = {
    {"names out of order", outOfOrder, outOfOrder.size()},
    {"a name repeated", repeated, repeated.size()},
    {"an encoding no transcoder is made for", unknown, unknown.size()},
    {"a declaration that does not end in its first line", unclosed, unclosed.size()},
    {"a declaration not followed by a blank", tabbed, tabbed.size()},
    {"EBCDIC naming no encoding", ebcdic, ebcdic.size()},
    {"a byte the transcoder refuses", broken, broken.size() - 9},
  };
  for (const SRow& row : rows)
  {
    SCOPED_TRACE(row.what);
    CSkinFolder folder;
    const std::string path = folder.Write("file.xml", row.file);
    const SDecoded decoded = Decode(path);
    if (row.undecoded == row.file.size())
    {
      EXPECT_TRUE(decoded.text.empty());
    }
    EXPECT_GE(decoded.undecoded, row.undecoded);
    EXPECT_LE(decoded.undecoded, row.file.size());
  }

  CXMLFileDecoder missing("/nonexistent/file.xml");
  std::u16string units = u"left";
  EXPECT_FALSE(missing.Read(units));
  EXPECT_TRUE(units.empty());
  EXPECT_FALSE(missing.IsReadable());
}

// A long file is decoded whole across its reads, a character split
// between two of them included.
TEST(CXMLFileDecoderTest, DecodesALongFileWhole)
{
  const std::string e = "\xC3\xA9";
  for (const std::size_t at : {std::size_t{1} << 16, (std::size_t{1} << 16) + 1})
  {
    SCOPED_TRACE(at);
    CSkinFolder folder;
    const std::string file = "<S v=\"" + std::string(at - 7, 'x') + e + e + "\"/>";
    const SDecoded decoded = Decode(folder.Write("file.xml", file));
    EXPECT_EQ(decoded.undecoded, 0u);
    EXPECT_EQ(decoded.text.size(), file.size() - 2);
    EXPECT_TRUE(decoded.text.substr(at - 1, 2) == u"\u00E9\u00E9");
  }
}
