#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include <xercesc/framework/LocalFileInputSource.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/TransService.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>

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

// The text of the element S, as the decoder's characters hold it between
// "<S>" and "</S>".
std::optional<std::u16string> ContentIn(const std::u16string& text)
{
  const std::size_t start = text.find(u"<S>");
  const std::size_t end = text.find(u"</S>");
  if (start == std::u16string::npos || end == std::u16string::npos || end < start)
    return std::nullopt;
  return text.substr(start + 3, end - start - 3);
}

// The text of the element S as the XML parser reports it, read as the skin
// parser reads a file; nothing when the parse fails.
class CContent : public xercesc::DefaultHandler
{
public:
  void startElement(const XMLCh* const, const XMLCh* const localName, const XMLCh* const,
                    const xercesc::Attributes&) override
  {
    m_inside = std::u16string(localName) == u"S";
  }
  void endElement(const XMLCh* const, const XMLCh* const, const XMLCh* const) override { m_inside = false; }
  void characters(const XMLCh* const text, const XMLSize_t length) override
  {
    if (m_inside)
      m_text.append(text, length);
  }
  void fatalError(const xercesc::SAXParseException&) override { m_failed = true; }

  std::optional<std::u16string> Text() const
  {
    return m_failed ? std::nullopt : std::optional<std::u16string>(m_text);
  }

private:
  bool m_inside = false;
  bool m_failed = false;
  std::u16string m_text;
};

std::optional<std::u16string> ParsedContent(const std::string& path)
{
  CContent handler;
  try
  {
    const std::unique_ptr<xercesc::SAX2XMLReader> reader(xercesc::XMLReaderFactory::createXMLReader());
    reader->setProperty(xercesc::XMLUni::fgXercesScannerName, const_cast<XMLCh*>(xercesc::XMLUni::fgDGXMLScanner));
    reader->setContentHandler(&handler);
    reader->setErrorHandler(&handler);
    const xercesc::TranscodeFromStr name(reinterpret_cast<const XMLByte*>(path.c_str()), path.size(), "UTF-8");
    reader->parse(xercesc::LocalFileInputSource(name.str()));
  }
  // The reader's own set-up failing escapes the parse.
  catch (const xercesc::XMLException&)
  {
    return std::nullopt;
  }
  return handler.Text();
}

std::string Printable(const std::optional<std::u16string>& text)
{
  if (!text)
    return "(refused)";
  std::string shown;
  for (const char16_t c : *text)
  {
    if (c >= 0x20 && c < 0x7F)
      shown += static_cast<char>(c);
    else
    {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned>(c));
      shown += escaped;
    }
  }
  return shown;
}

} // namespace

// Each file is read both ways: by the decoder, and by the XML parser proper
// (the skin parser's scanner). Where the parser reads the text of S, the
// decoder gives the same characters and decodes the whole file; where the
// parser refuses the file, the decoder leaves the whole of it undecoded.
// The rows pin the reader's behaviour where it is its own: a declaration
// after a blank other than a space is read once the reader has decoded a
// block of characters in the encoding it sensed, so only what follows that
// block is read in the encoding declared.
TEST(CXMLFileDecoderTest, ReadsEachFileAsTheParserDoes)
{
  ASSERT_TRUE(CXercesPlatform::Initialize());
  const auto declared = [](const std::string& declaration, const std::string& content) {
    return "<?xml" + declaration + "?><S>" + content + "</S>";
  };
  const std::string utf8 = "caf\xC3\xA9 \xE2\x82\xAC";
  const std::u16string text = u"caf\u00E9 \u20AC";
  // More characters than the reader decodes at once.
  const std::string block = "<!--" + std::string(20000, 'x') + "-->";
  const std::string ebcdic(
    "\x4C\x6F\xA7\x94\x93\x40\xA5\x85\x99\xA2\x89\x96\x95\x7E\x7F\xF1\x4B\xF0\x7F\x40\x85\x95\x83\x96\x84\x89\x95\x87"
    "\x7E\x7F\xC9\xC2\xD4\xF0\xF3\xF7\x7F\x6F\x6E\x4C\xE2\x6E\xA7\x4C\x61\xE2\x6E");
  const std::string ebcdicUnnamed("\x4C\x6F\xA7\x94\x93\x40\xA5\x85\x99\xA2\x89\x96\x95\x7E\x7F\xF1\x4B\xF0\x7F\x6F"
                                  "\x6E\x4C\xE2\x6E\xA7\x4C\x61\xE2\x6E");
  const std::string lines = "a\xC2\x85" "b\xE2\x80\xA8" "c\r\nd\re";
  struct SRow
  {
    const char* what;
    std::string file;
    // The text of S; nothing for a file the parser refuses.
    std::optional<std::u16string> content;
  };
  const SRow rows[] = {
    {"no declaration", "<S>" + utf8 + "</S>", text},
    {"a space after <?xml", declared(" version=\"1.0\" encoding=\"UTF-8\"", utf8), text},
    {"a tab after <?xml", declared("\tversion=\"1.0\" encoding=\"UTF-8\"", utf8), text},
    {"a line feed after <?xml", declared("\nversion=\"1.0\" encoding=\"UTF-8\"", utf8), text},
    {"CR LF after <?xml", declared("\r\nversion=\"1.0\" encoding=\"UTF-8\"", utf8), text},
    {"CR after <?xml", declared("\rversion=\"1.0\" encoding=\"UTF-8\"", utf8), text},
    {"blanks of every kind between the names, single quotes, standalone",
     declared("  version = '1.0'\t\tencoding='ISO-8859-1'\r\n standalone=\"yes\"  ", "caf\xE9"), u"caf\u00E9"},
    {"a space after <?xml, declaring windows-1252",
     declared(" version=\"1.0\" encoding=\"windows-1252\"", "caf\xE9 \x80"), text},
    {"a tab after <?xml, declaring windows-1252, the text past the first block",
     "<?xml\tversion=\"1.0\" encoding=\"windows-1252\"?>" + block + "<S>caf\xE9 \x80</S>", text},
    {"a tab after <?xml, declaring windows-1252, the text within the first block",
     declared("\tversion=\"1.0\" encoding=\"windows-1252\"", "caf\xE9 \x80"), std::nullopt},
    {"declared Shift_JIS", declared(" version=\"1.0\" encoding=\"Shift_JIS\"", "\x82\xA0"), u"\u3042"},
    {"declared UTF8", declared(" version=\"1.0\" encoding=\"UTF8\"", utf8), text},
    {"declared l1", declared(" version=\"1.0\" encoding=\"l1\"", "caf\xE9"), u"caf\u00E9"},
    {"declared cp1252", declared(" version=\"1.0\" encoding=\"cp1252\"", "caf\xE9 \x80"), text},
    {"declared UTF-7", declared(" version=\"1.0\" encoding=\"UTF-7\"", "caf+AOk-"), u"caf\u00E9"},
    {"UTF-8 with its mark", "\xEF\xBB\xBF" + declared(" version=\"1.0\" encoding=\"UTF-8\"", utf8), text},
    {"UTF-8 declaring UTF-16: the reader keeps UTF-8",
     declared(" version=\"1.0\" encoding=\"UTF-16\"", utf8), text},
    {"UTF-16 with its mark, little-endian", Utf16("<S>x y</S>"), u"x y"},
    {"UTF-16 with its mark, big-endian, declared", Utf16(declared(" version=\"1.0\" encoding=\"UTF-16\"", "x"), false),
     u"x"},
    {"UTF-16 without a mark, declared", Utf16(declared(" version=\"1.0\" encoding=\"UTF-16\"", "x"), true, false),
     u"x"},
    {"UTF-16 big-endian declaring the other order",
     Utf16("<?xml version=\"1.0\" encoding=\"UTF-16LE\"?>", false) + Utf16("<S>y</S>", true, false), u"y"},
    {"UTF-16 declaring ISO-8859-1", Utf16("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>") + "<S>caf\xE9</S>",
     u"caf\u00E9"},
    {"UTF-32 with its mark", Utf32("<S>x y</S>", true, true), u"x y"},
    {"UTF-32 big-endian without a mark, declared",
     Utf32(declared(" version=\"1.0\" encoding=\"UTF-32\"", "x"), false, false), u"x"},
    {"UTF-32 declared ISO-10646-UCS-4",
     Utf32(declared(" version=\"1.0\" encoding=\"ISO-10646-UCS-4\"", "x"), true, false), u"x"},
    {"EBCDIC declared IBM037", ebcdic, u"x"},
    {"version 1.1: NEL and LSEP end lines", declared(" version=\"1.1\" encoding=\"UTF-8\"", lines), u"a\nb\nc\nd\ne"},
    {"version 1.0: NEL and LSEP are characters", declared(" version=\"1.0\" encoding=\"UTF-8\"", lines),
     u"a\u0085b\u2028c\nd\ne"},

    {"EBCDIC naming no encoding", ebcdicUnnamed, std::nullopt},
    {"an encoding the reader makes no converter for",
     declared(" version=\"1.0\" encoding=\"x-no-such-encoding\"", "x"), std::nullopt},
    {"an empty encoding", declared(" version=\"1.0\" encoding=\"\"", "x"), std::nullopt},
    {"names out of order", declared(" encoding=\"UTF-8\" version=\"1.0\"", "x"), std::nullopt},
    {"a name repeated", declared(" version=\"1.0\" encoding=\"latin1\" encoding=\"UTF-8\"", "x"), std::nullopt},
    {"no blank between names", declared(" version=\"1.0\"encoding=\"UTF-8\"", "x"), std::nullopt},
    {"no version", declared(" encoding=\"UTF-8\"", "x"), std::nullopt},
    {"a standalone neither yes nor no", declared(" version=\"1.0\" standalone=\"maybe\"", "x"), std::nullopt},
    {"a declaration not ended", "<?xml version=\"1.0\" encoding=\"UTF-8\"<S>x</S>", std::nullopt},
    {"a first line longer than the reader decodes alone",
     declared(" version=\"1.0\" encoding=\"" + std::string(20000, 'A') + "\"", "x"), std::nullopt},
    {"a byte the transcoder refuses, after the text", "<S>x</S><!--\xC3-->", std::nullopt},
  };
  for (const SRow& row : rows)
  {
    SCOPED_TRACE(row.what);
    CSkinFolder folder;
    const std::string path = folder.Write("file.xml", row.file);
    ASSERT_EQ(Printable(ParsedContent(path)), Printable(row.content));
    const SDecoded decoded = Decode(path);
    if (row.content)
    {
      EXPECT_EQ(Printable(ContentIn(decoded.text)), Printable(row.content));
      EXPECT_EQ(decoded.undecoded, 0u);
    }
    else
    {
      EXPECT_EQ(decoded.undecoded, row.file.size());
    }
  }
}

// A file that cannot be opened is not readable, and gives nothing.
TEST(CXMLFileDecoderTest, AMissingFileIsNotReadable)
{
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
