#include <gtest/gtest.h>

#include <random>
#include <string>
#include <tinyxml.h>

#include "foundation/Serialization/CXmlParseGuard.h"
#include "tests/support/RepeatedText.h"

using namespace Tessel::Serialization;

namespace {

using Tessel::Testing::Repeat;

bool Admits(const std::string& text)
{
  return CXmlParseGuard::Check(text.data(), text.size()) == nullptr;
}

constexpr int kLimit = CXmlParseGuard::kMaxDepth;

TEST(CXmlParseGuardTest, AllowsWideDocumentsAndNestingUpToTheLimit)
{
  const std::string cases[] = {
      "",
      "<?xml version=\"1.0\" encoding=\"utf-8\" ?><Preset><a>1</a></Preset>",
      "<r>" + Repeat("<item name=\"x\">text &amp; more</item><empty /><e/>", 20000) + "</r>",
      Repeat("<a>", kLimit - 1) + "<leaf/>" + Repeat("</a>", kLimit - 1),
      Repeat("<a>", kLimit) + Repeat("</a>", kLimit),
      // Quoted '>' and "/>" end nothing, but the tags around them do close.
      "<r>" + Repeat("<a x=\">\" y='/>'>t</a>", 1000) + "</r>",
      "<r>" + Repeat("<!-- <a> --><![CDATA[<a>]]><!DOCTYPE <a>", 1000) + "</r>",
      // Ill-formed UTF-8 makes the check count every start tag, which stays
      // small in a small document.
      "<r><name>Phas\xE9</name><a/><b/></r>",
  };
  for (const std::string& text : cases)
    EXPECT_TRUE(Admits(text)) << text.substr(0, 80);
}

TEST(CXmlParseGuardTest, RejectsNestingThatTinyXmlWouldReach)
{
  const int n = kLimit + 1;
  const std::string cases[] = {
      Repeat("<a>", n),
      Repeat("<a>", n) + Repeat("</a>", n),
      Repeat("<a x='1'>", n),
      Repeat("<_>", n),
      Repeat("<\xC3\xA9>", n),
      Repeat("<a>text", n),
      // End tags that TinyXML does not read as end tags.
      Repeat("<a x=\"/>\">", n),                      // inside a quoted value
      Repeat("<a><!--</a>-->", n),                   // inside a comment
      Repeat("<a><![CDATA[</a>]]>", n),              // inside CDATA
      Repeat("<a><?xml version=\"</a>\"?>", n),      // inside a declaration's value
      Repeat("<a><?XML VERSION='</a>'?>", n),        // names compared without case
      Repeat("<a>&#x</a>x41;", n),                   // swallowed by a character reference
      Repeat("<a x=\"&#x\"/>x41;\">", n),           // ... also inside a quoted value
      Repeat("<a>&#</a>#65;", n),
      Repeat("<a>\xE2\x82</a>", n),                  // swallowed by a truncated UTF-8 sequence
      Repeat("<a x=\"\xC3\"/>\">", n),
  };
  for (const std::string& text : cases)
    EXPECT_FALSE(Admits(text)) << text.substr(0, 80);
}

TEST(CXmlParseGuardTest, LimitsAttributeComparisons)
{
  std::string attributes;
  for (int i = 0; i < 6000; ++i)
    attributes += " a" + std::to_string(i) + "=\"=\"";
  EXPECT_TRUE(Admits("<r" + attributes.substr(0, attributes.size() / 2) + "/>")) << "3000 attributes";
  EXPECT_FALSE(Admits("<r" + attributes + "/>")) << "6000 attributes";
  // Spread over elements, the same attributes cost little.
  std::string spread = "<r>";
  for (int i = 0; i < 6000; ++i)
    spread += "<e a=\"1\" b='2' c=3/>";
  EXPECT_TRUE(Admits(spread + "</r>"));
  // Where the text is ill-formed UTF-8, every '=' may be an attribute of one element.
  EXPECT_FALSE(Admits("<r name=\"Phas\xE9\">" + spread + "</r>"));
}

TEST(CXmlParseGuardTest, StopsAtTheFirstNulAndTheGivenLength)
{
  const std::string deep = Repeat("<a>", kLimit + 1);
  const std::string afterNul = "<r/>" + std::string(1, '\0') + deep;
  EXPECT_EQ(CXmlParseGuard::Check(afterNul.data(), afterNul.size()), nullptr);
  EXPECT_EQ(CXmlParseGuard::Check(deep.data(), 3 * kLimit), nullptr);
  EXPECT_NE(CXmlParseGuard::Check(deep.data(), deep.size()), nullptr);
}

// Depth of the deepest element below the node, and the attribute name
// comparisons its elements took.
CXmlParseGuard::SBounds TreeBounds(const TiXmlNode& node)
{
  CXmlParseGuard::SBounds bounds;
  for (const TiXmlNode* child = node.FirstChild(); child != nullptr; child = child->NextSibling())
  {
    const CXmlParseGuard::SBounds below = TreeBounds(*child);
    const TiXmlElement* element = child->ToElement();
    const int depth = below.depth + (element != nullptr ? 1 : 0);
    if (depth > bounds.depth)
      bounds.depth = depth;
    bounds.attributePairs += below.attributePairs;
    if (element != nullptr)
    {
      long long count = 0;
      for (const TiXmlAttribute* a = element->FirstAttribute(); a != nullptr; a = a->Next())
        ++count;
      bounds.attributePairs += count * (count - 1) / 2;
    }
  }
  return bounds;
}

// The bounds must hold whatever the text: random texts built from markup
// fragments are parsed by TinyXML (every element and attribute it starts
// stays in the tree, also after an error) and the tree compared with them.
TEST(CXmlParseGuardTest, BoundsWhatTinyXmlReachesOnRandomMarkup)
{
  const char* fragments[] = {
      "<", ">", "/", "</", "/>", "<?xml", "<?XmL", "?>", " version=", " VERSION=", " encoding=", "standalone",
      "\"", "'", "=", " ", "\n", "\t", "<!--", "-->", "<![CDATA[", "]]>", "<!", "<!DOCTYPE", "a", "b", "&",
      "&#x", "&#", ";", "41", "x", "1", "_", ":", "-", "--", "?", "\xEF\xBB\xBF", "\xC3\xA9", "\xC3",
      "\xF0\x9F\x98\x80", "\xBF", "\x7F", "<\x7F", "<_", "<0", "< a>", "</ a>", "<a>", "</a>", "<a/>", "<a />",
      "<a/ >", "<b>", "</b>", "<a x='", "<a x=\"", "<a x=y", "<a x=\">\">", "<a x='/>'>", "&#x3C;",
      "<?xml version='1.0'?>", "<?xml version=\"1.0\" encoding=\"utf-8\" ?>", " c=1", " d='2'", " e=\"3\"",
  };
  const int count = static_cast<int>(sizeof fragments / sizeof fragments[0]);
  TiXmlBase::SetCondenseWhiteSpace(false);
  std::mt19937 random(20240611);
  for (int i = 0; i < 30000; ++i)
  {
    std::string text;
    const int length = static_cast<int>(random() % 40);
    for (int j = 0; j < length; ++j)
      text += fragments[random() % count];
    std::string padded = text;
    padded.append(4, '\0'); // as the data object hands texts to TinyXML
    TiXmlDocument document;
    document.Parse(padded.c_str());
    const CXmlParseGuard::SBounds bounds = CXmlParseGuard::Bounds(text.data(), text.size(), 1000, 1000);
    const CXmlParseGuard::SBounds reached = TreeBounds(document);
    ASSERT_GE(bounds.depth, reached.depth) << text;
    ASSERT_GE(bounds.attributePairs, reached.attributePairs) << text;
  }
}

} // namespace
