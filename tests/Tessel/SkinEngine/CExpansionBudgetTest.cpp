#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tessel/SkinEngine/CExpansionBudget.h"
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

// The references are read from the characters the XML reader decodes, in
// whatever encoding it reads, by whatever name; what it would not decode as
// written has every three bytes taken for one.
TEST(CExpansionBudgetTest, ReferencesAreReadAsTheReaderDecodesThem)
{
  const std::string body = "<SKIN v=\"&a;&a;\"/>";
  const auto declaring = [&](const std::string& encoding) {
    return "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>" + body;
  };
  const std::string utf7 = "<?xml version=\"1.0\" encoding=\"UTF-7\"?><SKIN v=\"+ACY-a;+ACY-a;\"/>";
  // "<?xml " in EBCDIC, naming no code page.
  const std::string ebcdic("\x4C\x6F\xA7\x94\x93\x40\x50\x81\x5E\x50\x81\x5E\x6E", 13);
  std::string ucs4("\xFF\xFE\0\0", 4);
  for (const char c : body)
    ucs4 += std::string{c, '\0', '\0', '\0'};
  const std::string unclosed = "<?xml version=\"1.0\" encoding=\"UTF-8\"" + body;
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
    {"a tab after <?xml", "<?xml\tversion=\"1.0\" encoding=\"UTF-8\"?>" + body, true},
    {"a line feed after <?xml", "<?xml\nversion=\"1.0\" encoding=\"UTF-8\"?>" + body, true},
    {"CR LF after <?xml and between names", "<?xml\r\nversion=\"1.0\"\r\nencoding=\"latin1\"?>" + body, true},
    {"declared UTF8", declaring("UTF8"), true},
    {"declared latin1", declaring("latin1"), true},
    {"declared windows-1252", declaring("Windows-1252"), true},
    {"declared KOI8-R", declaring("koi8-r"), true},
    {"a declaration without encoding", "<?xml version=\"1.0\"?>" + body, true},
    {"a UTF-8 mark", "\xEF\xBB\xBF" + body, true},
    {"UTF-16 with its mark", Utf16(body, true, true), true},
    {"UTF-16 big-endian, declared", Utf16(declaring("UTF-16"), false, true), true},
    {"UTF-16 without its mark, declared", Utf16(declaring("utf-16"), true, false), true},
    {"UTF-16 declared in its order", Utf16(declaring("UTF-16LE"), true, true), true},
    {"UTF-16 declaring ISO-8859-1", utf16Latin1, true},
    {"ASCII bytes declaring UTF-16", declaring("UTF-16"), true},
    {"declared UTF-7", utf7, true},
    {"declared Shift_JIS", declaring("Shift_JIS"), true},
    {"UCS-4 with its mark", ucs4, true},
    {"EBCDIC naming no code page", ebcdic, false},
    {"a declaration that does not end", unclosed, false},
    {"an empty encoding", declaring(""), false},
    {"an encoding no transcoder is made for", declaring("x-no-such-encoding"), false},
  };
  for (const SRow& row : rows)
  {
    SCOPED_TRACE(row.what);
    const long long references = row.read ? 2 : static_cast<long long>(row.file.size() / 3);
    EXPECT_EQ(SpentOn(row.file, {{'i', u"a", u"xxxxxxxxxx"}}), references * (kCost + 10));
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
