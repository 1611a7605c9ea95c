#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tessel/SkinEngine/CExpansionBudget.h"
#include "tests/Tessel/SkinEngine/SkinParserFixtures.h"

using namespace Tessel::SkinEngine;
using Tessel::SkinEngine::Testing::CSkinFolder;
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

// A file's bound: each '&' of it expanding its largest entity, each '%' its
// largest parameter entity, each '<' taking every attribute default (the
// files begin as XML does, else their bytes are not trusted).
TEST(CExpansionBudgetTest, AFileIsBoundedByTheReferencesItsBytesHold)
{
  const long long a = kCost + 10;
  struct SRow
  {
    const char* what;
    std::string file;
    std::vector<SDeclaration> declarations;
    long long spent;
  };
  const SRow rows[] = {
    {"an entity", "<&&&", {{'i', u"a", u"xxxxxxxxxx"}}, 3 * a},
    {"the largest of two", "<&&", {{'i', u"a", u"xxxxxxxxxx"}, {'i', u"b", u"x"}}, 2 * a},
    {"an entity naming another twice", "<&&&&", {{'i', u"a", u"xxxxxxxxxx"}, {'i', u"b", u"&a;&a;"}},
     4 * (kCost + 6 + 2 * a)},
    {"character and predefined references are their text", "<&", {{'i', u"a", u"&#38;&lt;x"}}, kCost + 10},
    {"a parameter entity: its '%' and '&' references", "<%%&",
     {{'i', u"a", u"xxxxxxxxxx"}, {'i', u"%q", u"x"}, {'i', u"%p", u"&a;%q;"}, {'i', u"b", u"%p;"}},
     a + 2 * (kCost + 6 + a + kCost + 1)},
    {"an external entity reads nothing", "<&&", {{'e', u"e", u""}}, 2 * kCost},
    {"attribute defaults on every start tag", "<<<", {{'d', u"", u"abcd"}, {'d', u"", u""}},
     3 * (4 + 2 * kCost)},
    // A start tag is three characters at least of what the entities expand.
    {"attribute defaults on the start tags of entities", "<&", {{'i', u"a", u"<B/>"}, {'d', u"", u"x"}},
     (kCost + 4) + (1 + (kCost + 4) / 3) * (kCost + 1)},
    {"no reference: nothing", "<SKIN/>", {{'i', u"a", u"xxxxxxxxxx"}}, 0},
  };
  for (const SRow& row : rows)
  {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(SpentOn(row.file, row.declarations), row.spent);
  }
}

// The bytes '&' are the references only where the encoding writes them so;
// elsewhere every three bytes are taken for one.
TEST(CExpansionBudgetTest, ReferencesAreCountedByByteOnlyInEncodingsThatWriteThemSo)
{
  const std::string utf7 = "<?xml version=\"1.0\" encoding=\"UTF-7\"?><SKIN v=\"+ACY-a;+ACY-a;\"/>";
  const std::string utf16("\xFF\xFE<\0S\0K\0I\0N\0 \0v\0=\0\"\0&\0a\0;\0\"\0/\0>\0", 32);
  const std::string ebcdic("\x4C\x6F\xA7\x94\x40\x50", 6);
  const std::string unclosed = "<?xml version=\"1.0\" encoding=\"UTF-8\"<SKIN v=\"&a;\"/>";
  struct SRow
  {
    const char* what;
    std::string file;
    long long references;
  };
  const SRow rows[] = {
    {"no declaration", "<SKIN v=\"&a;&a;\"/>", 2},
    {"whitespace first", "\n <SKIN v=\"&a;&a;\"/>", 2},
    {"declared UTF-8", "<?xml version='1.0' encoding='utf-8' standalone='yes'?><SKIN v=\"&a;&a;\"/>", 2},
    {"declared ISO-8859-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><SKIN v=\"&a;&a;\"/>", 2},
    {"a declaration without encoding", "<?xml version=\"1.0\"?><SKIN v=\"&a;&a;\"/>", 2},
    {"a UTF-8 mark", "\xEF\xBB\xBF<SKIN v=\"&a;&a;\"/>", 2},
    {"declared UTF-7", utf7, static_cast<long long>(utf7.size() / 3)},
    {"a UTF-16 mark", utf16, static_cast<long long>(utf16.size() / 3)},
    {"EBCDIC", ebcdic, static_cast<long long>(ebcdic.size() / 3)},
    {"a declaration that does not end", unclosed, static_cast<long long>(unclosed.size() / 3)},
  };
  for (const SRow& row : rows)
  {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(SpentOn(row.file, {{'i', u"a", u"xxxxxxxxxx"}}), row.references * (kCost + 10));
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
  const std::string file = "<" + std::string(references, '&');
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
  EXPECT_EQ(budget.AddEntity(u"a", u"xxxxxxxxxx"), EVerdict::kTooLarge);
  EXPECT_EQ(budget.AddAttributeDefault(u"x"), EVerdict::kTooLarge);
  EXPECT_EQ(budget.GetSpent(), once + static_cast<long long>(references) * (kCost + 1));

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
  budget.StartFile(folder.Write("skin.xml", "<&").c_str());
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
  budget.StartFile(folder.Write("late.xml", "<&").c_str());
  EXPECT_EQ(budget.AddEntity(u"self", u"&self;&self;"), EVerdict::kWithin);
  EXPECT_EQ(budget.GetSpent(), kCost + 12);
  EXPECT_EQ(budget.AddEntity(u"a", u"&b;&b;"), EVerdict::kWithin);
  EXPECT_EQ(budget.AddEntity(u"%p", u"%q;"), EVerdict::kWithin);
  EXPECT_EQ(budget.AddEntity(u"q", u"x"), EVerdict::kWithin) << "a general entity of the parameter entity's name";
  EXPECT_EQ(budget.AddEntity(u"b", u"x"), EVerdict::kDeclaredAfterUse);
  EXPECT_EQ(budget.AddEntity(u"%q", u"x"), EVerdict::kDeclaredAfterUse);
}
