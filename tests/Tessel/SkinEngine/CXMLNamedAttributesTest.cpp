/*
 * Checks how attribute text in UTF-16 becomes UTF-8, both through an attribute list looked up by
 * name and through the static Transcode on its own. Both take a Xerces transcoder from the same
 * helper. Each test asserts that it got one before using it.
 */
#include <algorithm>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/TransService.hpp>

#include "Tessel/SkinEngine/CXMLNamedAttributes.h"
#include "Tessel/SkinEngine/CXercesPlatform.h"
#include "tests/support/RepeatedText.h"

using Tessel::SkinEngine::CXMLNamedAttributes;
using Tessel::Testing::Repeat;

namespace {

// The translation service is reached through a static pointer that Xerces sets up during its
// initialization, so Initialize has to succeed first. The caller owns the transcoder; null means
// the platform did not start.
std::unique_ptr<xercesc::XMLTranscoder> MakeUtf8Transcoder()
{
  if (!Tessel::SkinEngine::CXercesPlatform::Initialize())
    return nullptr;
  xercesc::XMLTransService::Codes code;
  return std::unique_ptr<xercesc::XMLTranscoder>(
    xercesc::XMLPlatformUtils::fgTransService->makeNewTranscoderFor(xercesc::XMLRecognizer::UTF_8, code, 1024));
}

TEST(CXMLNamedAttributes, AddsUtf8TextAndReplacesValues)
{
  const std::unique_ptr<xercesc::XMLTranscoder> utf8 = MakeUtf8Transcoder();
  ASSERT_NE(nullptr, utf8);

  CXMLNamedAttributes attributes(utf8.get());
  attributes.AddAttribute(u"label", u"first");
  // The second text for "label" must replace "first". It takes every longer UTF-8 form: two bytes
  // for U+00E9, three for U+266B and four for U+1F3B5, which is a surrogate pair in UTF-16.
  attributes.AddAttribute(u"label", u"caf\u00E9 \u266B \U0001F3B5");
  attributes.AddAttribute(u"empty", u"");
  EXPECT_STREQ("caf\xC3\xA9 \xE2\x99\xAB \xF0\x9F\x8E\xB5", attributes.GetValue("label"));
  EXPECT_STREQ("", attributes.GetValue("empty"));
  int count = 0;
  const std::unique_ptr<Tessel::Containers::TIConstValueIterator<const char*>> names(attributes.GetNameIterator());
  for (names->GoToFirst(); !names->IsAtEnd(); names->GoToNext())
    ++count;
  EXPECT_EQ(2, count) << "one entry per name";
}

// A long attribute is held in the bytes it takes, not in the most that its
// length in UTF-16 units could take: a hostile skin's megabytes of text
// would cost three times over.
TEST(CXMLNamedAttributes, TranscodesIntoABufferSizedToTheText)
{
  const std::unique_ptr<xercesc::XMLTranscoder> utf8 = MakeUtf8Transcoder();
  ASSERT_NE(nullptr, utf8);
  struct SCase
  {
    const char* name;
    std::u16string text;
    std::string expected;
  };
  const SCase cases[] = {
    {"ASCII", Repeat(u"l1;", 10000), Repeat("l1;", 10000)},
    {"two bytes a unit", Repeat(u"\u00E9", 10000), Repeat("\xC3\xA9", 10000)},
    {"three bytes a unit", Repeat(u"\u266B", 10000), Repeat("\xE2\x99\xAB", 10000)},
    {"surrogate pairs", Repeat(u"\U0001F3B5", 10000), Repeat("\xF0\x9F\x8E\xB5", 10000)},
    {"mixed", Repeat(u"a\u00E9\u266B\U0001F3B5", 5000), Repeat("a\xC3\xA9\xE2\x99\xAB\xF0\x9F\x8E\xB5", 5000)},
    // The transcoder keeps a leading surrogate for the pair that never comes.
    {"a leading surrogate last", u"ab\xD800", "ab"},
  };
  for (const SCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    std::string out;
    CXMLNamedAttributes::Transcode(utf8.get(), c.text.c_str(), out);
    EXPECT_EQ(out, c.expected);
    // The "mixed" row has 25000 units and 50000 bytes, so a buffer of three bytes a unit, 75000,
    // would fail. The second bound is for short results: "ab" may sit in the string's built-in
    // buffer, which can exceed 2 + 8.
    EXPECT_LE(out.capacity(), std::max(out.size() + 8, std::string().capacity()));
  }
}

} // namespace
