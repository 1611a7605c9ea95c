#include <gtest/gtest.h>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/TransService.hpp>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Tessel/SkinEngine/CExpansionBudget.h"
#include "Tessel/SkinEngine/CXercesPlatform.h"
#include "tests/Tessel/SkinEngine/SkinParserFixtures.h"
#include "tests/support/RepeatedText.h"

using namespace Tessel::SkinEngine;
using Tessel::SkinEngine::Testing::CSkinFolder;
using Tessel::SkinEngine::Testing::Utf16;
using Tessel::Testing::Repeat;
using EVerdict = CExpansionBudget::EVerdict;

namespace {

constexpr long long kCost = CExpansionBudget::kReferenceCost;

// A declaration as the reader reports it: 'i' an internal entity with its
// text, 'e' an external one, 'd' an attribute default with its value.
struct SDeclaration
{
  char kind;
  std::u16string name;
  std::u16string value;
};

EVerdict Declare(CExpansionBudget& budget, const SDeclaration& declaration)
{
  switch (declaration.kind)
  {
  case 'i':
    return budget.AddEntity(declaration.name, declaration.value);
  case 'e':
    return budget.AddExternalEntity(declaration.name);
  default:
    return budget.AddAttributeDefault(declaration.value);
  }
}

// The budget spent once the declarations of the file are made.
long long SpentOn(const std::string& file, const std::vector<SDeclaration>& declarations)
{
  CSkinFolder folder;
  CExpansionBudget budget;
  budget.Reset();
  budget.StartFile(folder.Write("skin.xml", file).c_str());
  for (const SDeclaration& declaration : declarations)
    EXPECT_EQ(Declare(budget, declaration), EVerdict::kWithin);
  return budget.GetSpent();
}

} // namespace

// A file's bound: each reference of it expanding what it names, each '<'
// taking every attribute default (the files begin as XML does, else their
// bytes are not trusted).
TEST(CExpansionBudgetTest, AFileIsBoundedByTheReferencesItHolds)
{
  const long long a = kCost + 10;
  const std::string longest(CExpansionBudget::kLongestName, 'n');
  const std::u16string longest16(longest.begin(), longest.end());
  struct SRow
  {
    const char* what;
    std::string file;
    std::vector<SDeclaration> declarations;
    long long spent;
  };
  const SRow rows[] = {
    {"an entity", "<&a;&a;&a;", {{'i', u"a", u"xxxxxxxxxx"}}, 3 * a},
    {"each reference its own entity", "<&a;&b;&b;", {{'i', u"a", u"xxxxxxxxxx"}, {'i', u"b", u"x"}},
     a + 2 * (kCost + 1)},
    {"names that differ only at their end", "<&entity_1;&entity_2;&entity_2;",
     {{'i', u"entity_1", u"xxxxxxxxxx"}, {'i', u"entity_2", u"x"}}, a + 2 * (kCost + 1)},
    {"an entity naming another twice", "<&b;&b;&b;&b;", {{'i', u"a", u"xxxxxxxxxx"}, {'i', u"b", u"&a;&a;"}},
     4 * (kCost + 6 + 2 * a)},
    {"character and predefined references are their text", "<&#38;&#x41;&amp;&lt;&gt;&quot;&apos;&a;",
     {{'i', u"a", u"&#38;&lt;x"}}, kCost + 10},
    {"a name never declared expands nothing", "<&z;&z;", {{'i', u"a", u"xxxxxxxxxx"}}, 0},
    {"a parameter entity: its '%' and '&' references", "<%p;%p;&a;",
     {{'i', u"a", u"xxxxxxxxxx"}, {'i', u"%q", u"x"}, {'i', u"%p", u"&a;%q;"}, {'i', u"b", u"%p;"}},
     a + 2 * (kCost + 6 + a + kCost + 1)},
    {"an external entity reads nothing", "<&e;&e;", {{'e', u"e", u""}}, 2 * kCost},
    // The reader takes a name up to a character that no name holds; past
    // ASCII, or without its ';', a reference may be any entity.
    {"names not read whole may name the largest", "<&b\xC3\xA9;&b\n;&b &b",
     {{'i', u"a", u"xxxxxxxxxx"}, {'i', u"b", u"x"}}, 4 * a},
    {"a mark that no name follows is no reference", "<& &; &&#38; 50% %; %<",
     {{'i', u"a", u"xxxxxxxxxx"}, {'i', u"%p", u"xxxxxxxxxx"}}, 0},
    {"a name longer than the longest counted may name the largest", "<&" + longest + ";&" + longest + "n;",
     {{'i', u"a", u"xxxxxxxxxx"}, {'i', longest16, u"x"}, {'i', longest16 + u"n", u"x"}}, (kCost + 1) + a},
    {"attribute defaults on every start tag", "<<<", {{'d', u"", u"abcd"}, {'d', u"", u""}},
     3 * (4 + 2 * kCost)},
    // A start tag is three characters at least of what the entities expand.
    {"attribute defaults on the start tags of entities", "<&a;", {{'i', u"a", u"<B/>"}, {'d', u"", u"x"}},
     (kCost + 4) + (1 + (kCost + 4) / 3) * (kCost + 1)},
    {"no reference: nothing", "<SKIN/>", {{'i', u"a", u"xxxxxxxxxx"}}, 0},
  };
  for (const SRow& row : rows)
  {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(SpentOn(row.file, row.declarations), row.spent);
  }
}

// A file's references are read as they come, whatever its length: one
// split between two reads of it, and the names past the most a file's
// references are counted for, which may name the largest.
TEST(CExpansionBudgetTest, EveryReferenceOfALongFileIsCounted)
{
  const long long a = kCost + 10;
  const std::vector<SDeclaration> declarations = {{'i', u"a", u"xxxxxxxxxx"}, {'i', u"b", u"x"}};
  for (const std::size_t at : {std::size_t{1} << 16, std::size_t{1} << 17})
  {
    SCOPED_TRACE(at);
    for (std::size_t split = 1; split <= 3; ++split)
      EXPECT_EQ(SpentOn("<" + std::string(at - split - 1, ' ') + "&b;", declarations), kCost + 1);
  }

  const auto names = [](std::size_t count) {
    std::string references;
    for (std::size_t i = 0; i < count; ++i)
      references += "&n" + std::to_string(i) + ";";
    return references;
  };
  EXPECT_EQ(SpentOn("<" + names(CExpansionBudget::kMostNames) + "&b;&b;", declarations), 2 * a);
  EXPECT_EQ(SpentOn("<&b;" + names(CExpansionBudget::kMostNames - 1) + "&b;", declarations), 2 * (kCost + 1));
}

// The references are read where the encoding writes them as their ASCII
// characters, byte by byte or in 16-bit units; elsewhere every three bytes
// are taken for one.
TEST(CExpansionBudgetTest, ReferencesAreReadOnlyWhereTheEncodingWritesThemPlainly)
{
  const std::string body = "<SKIN v=\"&a;&a;\"/>";
  const auto declaring = [&](const std::string& encoding) {
    return "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>" + body;
  };
  const std::string utf7 = "<?xml version=\"1.0\" encoding=\"UTF-7\"?><SKIN v=\"+ACY-a;+ACY-a;\"/>";
  const std::string ebcdic("\x4C\x6F\xA7\x94\x40\x50", 6);
  const std::string ucs4("\xFF\xFE\0\0<\0\0\0&\0\0\0a\0\0\0;\0\0\0", 20);
  const std::string unclosed = "<?xml version=\"1.0\" encoding=\"UTF-8\"" + body;
  // The reader reads on in the encoding that a UTF-16 declaration names.
  const std::string utf16Latin1 = Utf16("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", true, true) + body;
  struct SRow
  {
    const char* what;
    std::string file;
    bool read;
  };
  const SRow rows[] = {
    {"no declaration", body, true},
    {"whitespace first", "\n " + body, true},
    {"declared UTF-8", "<?xml version='1.0' encoding='utf-8' standalone='yes'?>" + body, true},
    {"declared ISO-8859-1", declaring("ISO-8859-1"), true},
    {"declared windows-1252", declaring("Windows-1252"), true},
    {"declared KOI8-R", declaring("koi8-r"), true},
    {"a declaration without encoding", "<?xml version=\"1.0\"?>" + body, true},
    {"a UTF-8 mark", "\xEF\xBB\xBF" + body, true},
    {"UTF-16 with its mark", Utf16(body, true, true), true},
    {"UTF-16 big-endian, declared", Utf16(declaring("UTF-16"), false, true), true},
    {"UTF-16 without its mark, declared", Utf16(declaring("utf-16"), true, false), true},
    {"UTF-16 declared in its order", Utf16(declaring("UTF-16LE"), true, true), true},
    {"UTF-16 declared in the other order", Utf16(declaring("UTF-16LE"), false, true), false},
    {"UTF-16 declaring ISO-8859-1", utf16Latin1, false},
    {"ASCII bytes declaring UTF-16", declaring("UTF-16"), false},
    {"declared UTF-7", utf7, false},
    {"declared Shift_JIS", declaring("Shift_JIS"), false},
    {"EBCDIC", ebcdic, false},
    {"a UCS-4 mark", ucs4, false},
    {"a declaration that does not end", unclosed, false},
    {"an empty encoding", declaring(""), false},
  };
  for (const SRow& row : rows)
  {
    SCOPED_TRACE(row.what);
    const long long references = row.read ? 2 : static_cast<long long>(row.file.size() / 3);
    EXPECT_EQ(SpentOn(row.file, {{'i', u"a", u"xxxxxxxxxx"}}), references * (kCost + 10));
  }
}

// The single-byte encodings whose bytes the budget reads: the reader's
// converter makes each byte below 0x80 its ASCII character and each other
// byte one character beyond ASCII, whatever came before, so that no '&',
// '%', '<', ';' or name character hides in another byte.
TEST(CExpansionBudgetTest, TheSingleByteEncodingsReadAreAsciiByteForByte)
{
  ASSERT_TRUE(CXercesPlatform::Initialize());
  const char* const encodings[] = {
    "ISO-8859-1",   "ISO-8859-2",   "ISO-8859-3",   "ISO-8859-4",   "ISO-8859-5",   "ISO-8859-6",   "ISO-8859-7",
    "ISO-8859-8",   "ISO-8859-9",   "ISO-8859-10",  "ISO-8859-11",  "ISO-8859-13",  "ISO-8859-14",  "ISO-8859-15",
    "windows-1250", "windows-1251", "windows-1252", "windows-1253", "windows-1254", "windows-1255", "windows-1256",
    "windows-1257", "windows-1258", "KOI8-R",       "KOI8-U"};
  unsigned char bytes[256];
  for (int i = 0; i < 256; ++i)
    bytes[i] = static_cast<unsigned char>(i);
  for (const char* encoding : encodings)
  {
    SCOPED_TRACE(encoding);
    const std::string file = "<?xml version=\"1.0\" encoding=\"" + std::string(encoding) + "\"?><SKIN v=\"&a;\"/>";
    EXPECT_EQ(SpentOn(file, {{'i', u"a", u"xxxxxxxxxx"}}), kCost + 10);

    // As the reader asks for it: by its name in upper case.
    std::u16string name(encoding, encoding + std::strlen(encoding));
    std::transform(name.begin(), name.end(), name.begin(), [](char16_t c) {
      return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
    });
    xercesc::XMLTransService::Codes code = xercesc::XMLTransService::Ok;
    const std::unique_ptr<xercesc::XMLTranscoder> transcoder(
      xercesc::XMLPlatformUtils::fgTransService->makeNewTranscoderFor(reinterpret_cast<const XMLCh*>(name.c_str()),
                                                                      code, 1024));
    ASSERT_NE(transcoder, nullptr);
    XMLCh all[256] = {};
    unsigned char sizes[256] = {};
    XMLSize_t eaten = 0;
    ASSERT_EQ(transcoder->transcodeFrom(bytes, 256, all, 256, eaten, sizes), 256u);
    for (int i = 0; i < 256; ++i)
    {
      XMLCh alone[2] = {};
      ASSERT_EQ(transcoder->transcodeFrom(bytes + i, 1, alone, 2, eaten, sizes), 1u) << i;
      EXPECT_EQ(alone[0], all[i]) << i;
      if (i < 0x80)
        EXPECT_EQ(all[i], i);
      else
        EXPECT_GE(all[i], 0x80) << i;
    }
  }
}

// The files of a parse share the budget; a declaration past it is refused
// and counts nothing, and so is every declaration of a file that cannot be
// read again.
TEST(CExpansionBudgetTest, TheFilesOfAParseShareTheBudget)
{
  const long long a = kCost + 10;
  // Half the budget and a little more.
  const std::size_t references = static_cast<std::size_t>(CExpansionBudget::kMaxExpansion / (2 * a) + 1);
  const std::string file = "<" + Repeat("&a;", static_cast<int>(references)) + "&b;";
  CSkinFolder folder;
  const std::string path = folder.Write("part.xml", file);
  CExpansionBudget budget;
  budget.Reset();
  budget.StartFile(path.c_str());
  ASSERT_EQ(budget.AddEntity(u"a", u"xxxxxxxxxx"), EVerdict::kWithin);
  const long long once = budget.GetSpent();
  EXPECT_EQ(once, static_cast<long long>(references) * a);
  budget.StartFile(path.c_str());
  EXPECT_EQ(budget.AddEntity(u"b", u"x"), EVerdict::kWithin) << "a smaller entity still fits";
  EXPECT_EQ(budget.AddEntity(u"c", u"xxxxxxxxxx"), EVerdict::kWithin) << "an entity the file does not name";
  EXPECT_EQ(budget.AddEntity(u"a", u"xxxxxxxxxx"), EVerdict::kTooLarge);
  const std::u16string half(static_cast<std::size_t>(CExpansionBudget::kMaxExpansion / 2), u'x');
  EXPECT_EQ(budget.AddAttributeDefault(half), EVerdict::kTooLarge);
  EXPECT_EQ(budget.GetSpent(), once + kCost + 1);

  budget.Reset();
  EXPECT_EQ(budget.GetSpent(), 0);
  budget.StartFile(path.c_str());
  EXPECT_EQ(budget.AddEntity(u"a", u"xxxxxxxxxx"), EVerdict::kWithin) << "a new parse";

  budget.StartFile(folder.Path("missing.xml").c_str());
  EXPECT_EQ(budget.AddEntity(u"a", u"x"), EVerdict::kTooLarge);
}

// Nesting ends once it passes the budget; an entity
// naming one declared after it is refused when that one comes, one naming
// itself counts its text (the reader does not expand it there).
TEST(CExpansionBudgetTest, DeepNestingAndLateDeclarations)
{
  CSkinFolder folder;
  CExpansionBudget budget;
  budget.Reset();
  // A reference whose name is not read may name each of them.
  budget.StartFile(folder.Write("skin.xml", "<&\xC3\xA9;").c_str());
  ASSERT_EQ(budget.AddEntity(u"a", u"xxxxxxxxxx"), EVerdict::kWithin);
  std::u16string name = u"a";
  int levels = 0;
  for (EVerdict verdict = EVerdict::kWithin; verdict == EVerdict::kWithin; ++levels)
  {
    std::u16string text;
    for (int i = 0; i < 10; ++i)
      text += u"&" + name + u";";
    name += u"a";
    verdict = budget.AddEntity(name, text);
  }
  // Ten characters times ten to the sixth pass the budget.
  EXPECT_EQ(levels, 6);

  budget.Reset();
  budget.StartFile(folder.Write("late.xml", "<&self;").c_str());
  EXPECT_EQ(budget.AddEntity(u"self", u"&self;&self;"), EVerdict::kWithin);
  EXPECT_EQ(budget.GetSpent(), kCost + 12);
  EXPECT_EQ(budget.AddEntity(u"a", u"&b;&b;"), EVerdict::kWithin);
  EXPECT_EQ(budget.AddEntity(u"%p", u"%q;"), EVerdict::kWithin);
  EXPECT_EQ(budget.AddEntity(u"q", u"x"), EVerdict::kWithin) << "a general entity of the parameter entity's name";
  EXPECT_EQ(budget.AddEntity(u"b", u"x"), EVerdict::kDeclaredAfterUse);
  EXPECT_EQ(budget.AddEntity(u"%q", u"x"), EVerdict::kDeclaredAfterUse);
}
