#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Tessel/SkinEngine/CExpansionBudget.h"
#include "Tessel/SkinEngine/CFormulaSyntaxTree.h"
#include "Tessel/SkinEngine/CSkinParser.h"
#include "Tessel/SkinEngine/CSubstitutionBudget.h"
#include "Tessel/SkinEngine/FormulaRefusal.h"
#include "foundation/CoreUtilities/CMemMessageLog.h"
#include "tests/Tessel/SkinEngine/SkinParserFixtures.h"
#include "tests/support/CBoundedChild.h"
#include "tests/support/RepeatedText.h"

using namespace Tessel;
using namespace Tessel::SkinEngine;
using namespace Tessel::SkinEngine::Testing;
using Tessel::Testing::Repeat;

namespace {

// What a skin may cost at most: far above what the skins below cost once
// refused, far below what their expansion cost while it was read whole.
constexpr std::size_t kSkinMemoryBound = std::size_t{100} << 20;
// The deadline (the child's processor time), in times the seconds a row is
// expected to take in the test build.
constexpr int kSkinDeadlineTimes = 10;

// Counts the TEXT elements a parse hands over and the characters of their
// attribute values.
class CTextCountingClient
{
public:
  explicit CTextCountingClient(CSkinParser& parser) { parser.RegisterElementHandler("TEXT", new CStart(*this)); }

  std::string Summary() const
  {
    return std::to_string(m_elements) + " elements, " + std::to_string(m_characters) + " characters";
  }

private:
  class CStart : public Core::TIArgReturnCommand<bool, const Containers::IConstNamedAttributes&>
  {
  public:
    explicit CStart(CTextCountingClient& client) : m_client(client) {}
    bool Execute(const Containers::IConstNamedAttributes& attributes) override
    {
      ++m_client.m_elements;
      const std::unique_ptr<Containers::TIConstValueIterator<const char*>> values(attributes.GetValueIterator());
      for (values->GoToFirst(); !values->IsAtEnd(); values->GoToNext())
        m_client.m_characters += std::strlen(values->GetValue());
      return true;
    }

  private:
    CTextCountingClient& m_client;
  };

  long m_elements = 0;
  std::size_t m_characters = 0;
};

using CSkinFiles = std::vector<std::pair<std::string, std::string>>;

// Parses "skin.xml" among the files as a skin and tells the result, the
// problems (each cut short, the folder's path as "<folder>"), the problems
// the log did not keep and what reached the TEXT handler.
std::string ReadSkin(const CSkinFiles& files)
{
  CSkinFolder folder;
  for (const auto& file : files)
    folder.Write(file.first, file.second);
  CoreUtilities::CMemMessageLog log;
  CSkinParser parser(&log);
  parser.SetRootElementName("SKIN");
  const CTextCountingClient client(parser);
  const bool result = parser.Parse(folder.Path("skin.xml").c_str());
  std::string outcome = result ? "true" : "false";
  for (std::string message : Messages(log))
  {
    if (message.compare(0, 3, "I: ") == 0)
      continue;
    for (std::size_t at = message.find(folder.GetRoot()); at != std::string::npos; at = message.find(folder.GetRoot()))
      message.replace(at, folder.GetRoot().size(), "<folder>");
    outcome += "\n" + message.substr(0, 200);
  }
  const Core::CCharString dropped = log.DescribeDropped(true, true, false);
  if (dropped.GetLength() > 0)
    outcome += std::string("\n") + dropped.GetString();
  return outcome + "\n" + client.Summary();
}

// A document type declaring the entity a as count characters x.
std::string DeclaringA(int count)
{
  return "<!DOCTYPE SKIN [<!ENTITY a \"" + std::string(static_cast<std::size_t>(count), 'x') + "\">]>";
}

// A root that includes part.xml count times.
CSkinFiles IncludingPart(const std::string& part, int count)
{
  return {{"skin.xml", "<SKIN>" + Repeat("<INCLUDE file=\"part.xml\"/>", count) + "</SKIN>"}, {"part.xml", part}};
}

// Entities a0..a<levels>, each naming the one before ten times, a0 being
// ten characters; declared last first when reversed.
std::string NestedEntities(int levels, bool reversed = false)
{
  std::string declarations = "<!ENTITY a0 \"xxxxxxxxxx\">";
  for (int i = 1; i <= levels; ++i)
  {
    const std::string declaration =
      "<!ENTITY a" + std::to_string(i) + " \"" + Repeat("&a" + std::to_string(i - 1) + ";", 10) + "\">";
    declarations = reversed ? declaration + declarations : declarations + declaration;
  }
  return declarations;
}

std::string RefusedForExpansion(const std::string& file)
{
  return "false\nE: " + file + ": its entities and attribute defaults could expand to more than " +
         std::to_string(CExpansionBudget::kMaxExpansion) + " characters, the most one parse expands; nothing further "
         "is read";
}

// Attributes name0 .. name<count - 1>, each holding value.
std::string NumberedAttributes(const std::string& name, const std::string& value, int count)
{
  std::string attributes;
  for (int i = 0; i < count; ++i)
    attributes += " " + name + std::to_string(i) + "=\"" + value + "\"";
  return attributes;
}

// The variable v of 1 MiB: v0 of 1 KiB doubled ten times.
std::string MebiVariable()
{
  std::string variables = "<VARIABLE id=\"v0\" value=\"" + std::string(1024, 'x') + "\"/>";
  for (int i = 1; i <= 10; ++i)
  {
    const std::string previous = "$v" + std::to_string(i - 1) + "$";
    variables += "<VARIABLE id=\"" + (i < 10 ? "v" + std::to_string(i) : std::string("v")) + "\" value=\"" +
                 previous + previous + "\"/>";
  }
  return variables;
}

// A skin of the 1 MiB variable v and the content.
CSkinFiles WithMebiVariable(const std::string& content)
{
  return {{"skin.xml", "<SKIN>" + MebiVariable() + content + "</SKIN>"}};
}

std::string RefusedForSubstitution()
{
  return "false\nE: skin.xml: its variables, definitions, templates and repeats would write more than " +
         std::to_string(CSubstitutionBudget::kMaxCharacters) + " characters of attributes, the most one parse "
         "writes; nothing further is read";
}

// A skin to parse in a bounded child, with what the parse must end in.
struct SCostRow
{
  const char* name;
  CSkinFiles files;
  // The result, the problems and what reached the TEXT handler; without
  // the last when the row bounds it instead.
  std::string expected;
  // In the test build, on an idle machine.
  double seconds;
  // For a skin refused once a budget is spent, the characters that may have
  // reached the TEXT handler before: how many did is the budget's
  // arithmetic, not the row's. Zero: what reached it is expected exactly.
  long long mostCharacters = 0;
};

// What reached the TEXT handler, from the last line of an outcome; -1 when
// the line does not tell.
long long CharactersHanded(const std::string& outcome)
{
  long elements = 0;
  long long characters = 0;
  const std::size_t last = outcome.rfind('\n');
  const char* line = outcome.c_str() + (last == std::string::npos ? 0 : last + 1);
  return std::sscanf(line, "%ld elements, %lld characters", &elements, &characters) == 2 ? characters : -1;
}

// Each row parsed in a child bounded in memory and in time (its seconds,
// scaled for a loaded machine), ending as the row expects.
template <class TRows>
void ExpectEachWithinBounds(const TRows& rows)
{
  for (const SCostRow& row : rows)
  {
    SCOPED_TRACE(row.name);
    const auto deadline = std::chrono::milliseconds(static_cast<long>(row.seconds * 1000 * kSkinDeadlineTimes));
    const Tessel::Testing::CBoundedChild child(kSkinMemoryBound, deadline);
    const Tessel::Testing::CBoundedChild::SOutcome outcome = child.Run([&] { return ReadSkin(row.files); });
    EXPECT_TRUE(outcome.completed) << outcome.failure;
    if (!outcome.completed)
      continue;
    if (row.mostCharacters == 0)
    {
      EXPECT_EQ(outcome.output, row.expected);
    }
    else
    {
      EXPECT_EQ(outcome.output.substr(0, outcome.output.rfind('\n')), row.expected);
      const long long characters = CharactersHanded(outcome.output);
      EXPECT_GE(characters, 0) << outcome.output;
      EXPECT_LE(characters, row.mostCharacters);
    }
    EXPECT_LT(outcome.peakBytes, kSkinMemoryBound);
  }
}

} // namespace

// Skins whose document types expand a few kilobytes into gigabytes: each is
// refused once what it could expand passes the parse's budget, before it
// expands, in a child bounded in memory and time, so that a return of the
// cost fails the row instead of taking the machine. A skin of modest
// entities still opens.
TEST(HostileSkinCost, ExpansionEndsWithinItsBounds)
{
  const std::string textA = R"(<TEXT value=")";
  const SCostRow rows[] = {
    {"a 64 KiB entity referenced 9,999 times in one attribute",
     {{"skin.xml", DeclaringA(1 << 16) + "<SKIN>" + textA + Repeat("&a;", 9999) + "\"/></SKIN>"}},
     RefusedForExpansion("skin.xml") + "\n0 elements, 0 characters", 0.5},
    {"a 32 KiB entity referenced 9,000 times in one attribute",
     {{"skin.xml", DeclaringA(1 << 15) + "<SKIN>" + textA + Repeat("&a;", 9000) + "\"/></SKIN>"}},
     RefusedForExpansion("skin.xml") + "\n0 elements, 0 characters", 0.5},
    {"a 256 KiB entity referenced 9,999 times in one attribute",
     {{"skin.xml", DeclaringA(1 << 18) + "<SKIN>" + textA + Repeat("&a;", 9999) + "\"/></SKIN>"}},
     RefusedForExpansion("skin.xml") + "\n0 elements, 0 characters", 0.5},
    {"a 16 KiB entity referenced 9,999 times, in a file included 16 times",
     IncludingPart(DeclaringA(1 << 14) + textA + Repeat("&a;", 9999) + "\"/>", 16),
     RefusedForExpansion("part.xml") + "\n0 elements, 0 characters", 0.5},
    // Each file alone is within the budget: the eighth passes it.
    {"a 16 KiB entity referenced 64 times, in a file included 16 times",
     IncludingPart(DeclaringA(1 << 14) + textA + "&a;\">" + Repeat("&a;", 63) + "</TEXT>", 16),
     RefusedForExpansion("part.xml"), 1.0, CExpansionBudget::kMaxExpansion},
    {"a 64 KiB entity referenced 9,999 times in text, in a file included 16 times",
     IncludingPart(DeclaringA(1 << 16) + "<TEXT>" + Repeat("&a;", 9999) + "</TEXT>", 16),
     RefusedForExpansion("part.xml") + "\n0 elements, 0 characters", 0.5},
    {"entities nested nine deep in an attribute default",
     {{"skin.xml", "<!DOCTYPE SKIN [" + NestedEntities(8) + "<!ATTLIST SKIN v CDATA \"&a8;\">]><SKIN/>"}},
     RefusedForExpansion("skin.xml") + "\n0 elements, 0 characters", 0.5},
    // Each entity, when declared, names one not declared yet.
    {"entities nested nine deep, declared last first, in an attribute default",
     {{"skin.xml", "<!DOCTYPE SKIN [" + NestedEntities(8, true) + "<!ATTLIST SKIN v CDATA \"&a8;\">]><SKIN/>"}},
     "false\nE: skin.xml: entity 'a7' is declared after an entity that refers to it; nothing further is read\n0 "
     "elements, 0 characters",
     0.5},
    {"a parameter entity of 64 KiB referenced 9,999 times, in a file included 16 times",
     IncludingPart("<!DOCTYPE TEXT [<!ENTITY % p \"" + std::string(1 << 16, ' ') + "\">" + Repeat("%p;", 9999) +
                 "]><TEXT/>",
               16),
     RefusedForExpansion("part.xml") + "\n0 elements, 0 characters", 0.5},
    {"an attribute default of 64 KiB on 10,000 elements",
     {{"skin.xml", "<!DOCTYPE SKIN [<!ATTLIST TEXT v CDATA \"" + std::string(1 << 16, 'x') + "\">]><SKIN>" +
                     Repeat("<TEXT/>", 10000) + "</SKIN>"}},
     RefusedForExpansion("skin.xml") + "\n0 elements, 0 characters", 0.5},
    // Its references hold no '&' byte ("+ACY-" is '&'): its bytes are taken
    // a third for references.
    {"a 64 KiB entity referenced 9,999 times in a UTF-7 skin",
     {{"skin.xml", "<?xml version=\"1.0\" encoding=\"UTF-7\"?>" + DeclaringA(1 << 16) + "<SKIN>" + textA +
                     Repeat("+ACY-a;", 9999) + "\"/></SKIN>"}},
     RefusedForExpansion("skin.xml") + "\n0 elements, 0 characters", 0.5},
    {"modest entities: 300 characters referenced 300 times, one of them nested",
     {{"skin.xml", "<!DOCTYPE SKIN [<!ENTITY b \"" + std::string(290, 'y') +
                     "\"><!ENTITY a \"&b;0123456789\">]><SKIN>" + Repeat(textA + "&a;\"/>", 300) + "</SKIN>"}},
     "true\n300 elements, 90000 characters", 1.0},
  };
  ExpectEachWithinBounds(rows);
}

namespace {

// A skin in an encoding of one byte a character, declared.
std::string InEncoding(const std::string& encoding, const std::string& skin)
{
  return "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>" + skin;
}

// A skin in UTF-16 (its byte order mark first), declared so.
std::string InUtf16(const std::string& skin)
{
  return Utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + skin);
}

// A skin in UTF-32 (its byte order mark first, when asked), its characters
// ASCII.
std::string InUtf32(const std::string& skin, bool little = true, bool mark = true)
{
  std::string bytes = mark ? (little ? std::string("\xFF\xFE\0\0", 4) : std::string("\0\0\xFE\xFF", 4)) : "";
  for (const char c : skin)
    bytes += little ? std::string{c, '\0', '\0', '\0'} : std::string{'\0', '\0', '\0', c};
  return bytes;
}

// A skin of the factory skin's size, using the 2,000-character entity a
// once.
std::string FactorySized()
{
  const std::string textA = R"(<TEXT value=")";
  return DeclaringA(2000) + "<SKIN>" + textA + "&a;\"/>" + Repeat(textA + "Quorvane's Stereo Phaser\"/>\n", 280) +
         "</SKIN>";
}

} // namespace

// Each reference is charged what it names: skins that write many
// references to little (predefined entities, character references, an
// entity used once) open whatever the encoding that writes them as their
// characters, and skins whose references could expand much are refused
// however they write them.
TEST(HostileSkinCost, TheExpansionBudgetChargesWhatEachReferenceNames)
{
  const std::string textA = R"(<TEXT value=")";
  const std::string usingA = textA + "&a;\"/>";
  // Ten characters: twelve bytes in UTF-8, ten in windows-1252.
  const std::string cafe = textA + "caf\xE9 cr\xE8me\"/>";
  const std::string large(1 << 16, 'x');
  const std::string refused = RefusedForExpansion("skin.xml") + "\n0 elements, 0 characters";
  const SCostRow rows[] = {
    {"'&amp;' written 9,000 times beside a 1 KiB entity",
     {{"skin.xml", DeclaringA(1 << 10) + "<SKIN>" + Repeat(textA + "&amp;\"/>\n", 9000) + "</SKIN>"}},
     "true\n9000 elements, 9000 characters", 1.0},
    {"10^6 character references beside an entity never used",
     {{"skin.xml", DeclaringA(1) + "<SKIN>" + Repeat(textA + Repeat("&#x41;", 1000) + "\"/>", 1000) + "</SKIN>"}},
     "true\n1000 elements, 1000000 characters", 2.0},
    {"a windows-1252 skin of 300 KB with a 100-character entity",
     {{"skin.xml", InEncoding("windows-1252", DeclaringA(100) + "<SKIN>" + usingA + Repeat(cafe, 11000) + "</SKIN>")}},
     "true\n11001 elements, 132100 characters", 1.0},
    {"a windows-1252 skin of 30 KB with a 1 KiB entity",
     {{"skin.xml",
       InEncoding("windows-1252", DeclaringA(1 << 10) + "<SKIN>" + usingA + Repeat(cafe, 1100) + "</SKIN>")}},
     "true\n1101 elements, 14224 characters", 0.5},
    {"a skin of the factory skin's size in UTF-16 with a 2,000-character entity used once",
     {{"skin.xml", InUtf16(FactorySized())}}, "true\n281 elements, 8720 characters", 0.5},
    // Every name the reader takes for its encoding, in either case.
    {"the same declared UTF8", {{"skin.xml", InEncoding("UTF8", FactorySized())}},
     "true\n281 elements, 8720 characters", 0.5},
    // The reader takes any blank after "<?xml".
    {"the same declared after a tab", {{"skin.xml", "<?xml\tversion=\"1.0\" encoding=\"UTF-8\"?>" + FactorySized()}},
     "true\n281 elements, 8720 characters", 0.5},
    {"the same declared after a line feed",
     {{"skin.xml", "<?xml\nversion=\"1.0\" encoding=\"UTF-8\"?>" + FactorySized()}},
     "true\n281 elements, 8720 characters", 0.5},
    {"the same declared after CR LF, its names on lines of their own",
     {{"skin.xml", "<?xml\r\nversion=\"1.0\"\r\nencoding=\"latin1\"\r\n?>" + FactorySized()}},
     "true\n281 elements, 8720 characters", 0.5},
    {"the same declared latin1", {{"skin.xml", InEncoding("latin1", FactorySized())}},
     "true\n281 elements, 8720 characters", 0.5},
    {"the same in UTF-32 with its mark", {{"skin.xml", InUtf32(FactorySized())}},
     "true\n281 elements, 8720 characters", 0.5},
    {"the same in UTF-32 big-endian, declared UTF-32",
     {{"skin.xml", InUtf32("<?xml version=\"1.0\" encoding=\"UTF-32\"?>" + FactorySized(), false, false)}},
     "true\n281 elements, 8720 characters", 0.5},
    {"the same in Latin-1 after a declaration in UTF-32",
     {{"skin.xml", InUtf32("<?xml version=\"1.0\" encoding=\"latin1\"?>") + FactorySized()}},
     "true\n281 elements, 8720 characters", 0.5},

    {"a 64 KiB entity referenced 9,999 times by a name that differs from a small one's at its end",
     {{"skin.xml", "<!DOCTYPE SKIN [<!ENTITY entity_1 \"x\"><!ENTITY entity_2 \"" + large + "\">]><SKIN>" + textA +
                     "&entity_1;" + Repeat("&entity_2;", 9999) + "\"/></SKIN>"}},
     refused, 0.5},
    {"a 64 KiB entity of a name beyond ASCII referenced 9,999 times",
     {{"skin.xml", "<!DOCTYPE SKIN [<!ENTITY \xC3\xA9 \"" + large + "\">]><SKIN>" + textA +
                     Repeat("&\xC3\xA9;", 9999) + "\"/></SKIN>"}},
     refused, 0.5},
    {"a 64 KiB entity referenced 9,999 times, each reference broken by a line",
     {{"skin.xml", DeclaringA(1 << 16) + "<SKIN>" + textA + Repeat("&a\n;", 9999) + "\"/></SKIN>"}}, refused, 0.5},
    {"an entity of 64 KiB of predefined references referenced 9,999 times",
     {{"skin.xml", "<!DOCTYPE SKIN [<!ENTITY a \"" + Repeat("&amp;", 13108) + "\">]><SKIN>" + textA +
                     Repeat("&a;", 9999) + "\"/></SKIN>"}},
     refused, 0.5},
    {"a 64 KiB entity referenced 9,999 times in a windows-1252 skin",
     {{"skin.xml", InEncoding("windows-1252", DeclaringA(1 << 16) + "<SKIN>" + textA + Repeat("&a;", 9999) +
                                              "\"/></SKIN>")}},
     refused, 0.5},
    {"a 64 KiB entity referenced 9,999 times in a UTF-16 skin",
     {{"skin.xml", InUtf16(DeclaringA(1 << 16) + "<SKIN>" + textA + Repeat("&a;", 9999) + "\"/></SKIN>")}}, refused,
     0.5},
    {"a 64 KiB entity referenced 9,999 times in a skin declared UTF8",
     {{"skin.xml", InEncoding("UTF8", DeclaringA(1 << 16) + "<SKIN>" + textA + Repeat("&a;", 9999) + "\"/></SKIN>")}},
     refused, 0.5},
    {"a 64 KiB entity referenced 9,999 times in a skin declared latin1",
     {{"skin.xml", InEncoding("latin1", DeclaringA(1 << 16) + "<SKIN>" + textA + Repeat("&a;", 9999) + "\"/></SKIN>")}},
     refused, 0.5},
    {"a 64 KiB entity referenced 9,999 times in a UTF-32 skin",
     {{"skin.xml", InUtf32(DeclaringA(1 << 16) + "<SKIN>" + textA + Repeat("&a;", 9999) + "\"/></SKIN>")}}, refused,
     0.5},
    // Its references are all written "+ACY-": decoded, each is the '&' it is.
    {"a 64 KiB entity referenced 9,999 times in a UTF-7 skin, once each",
     {{"skin.xml", "<?xml version=\"1.0\" encoding=\"UTF-7\"?>" + DeclaringA(1 << 16) + "<SKIN>" + textA +
                     "+ACY-a;\"/>" + Repeat("<TEXT/>", 9999) + "</SKIN>"}},
     "true\n10000 elements, 65536 characters", 0.5},
    // The reader reads on in the encoding the declaration names.
    {"a 64 KiB entity referenced 9,999 times in Latin-1 after a declaration in UTF-16",
     {{"skin.xml", Utf16("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>") + DeclaringA(1 << 16) + "<SKIN>" + textA +
                     Repeat("&a;", 9999) + "\"/></SKIN>"}},
     refused, 0.5},
  };
  ExpectEachWithinBounds(rows);

  // Other names of the encodings above, as skins write them.
  std::vector<SCostRow> aliases;
  for (const char* alias : {"utf8", "utf-8", "l1", "ascii", "us-ascii", "cp1252", "ISO_8859-1", "IBM819", "koi8r"})
    aliases.push_back({alias, {{"skin.xml", InEncoding(alias, FactorySized())}},
                       "true\n281 elements, 8720 characters", 0.5});
  ExpectEachWithinBounds(aliases);
}

// A declaration longer than the XML reader decodes before it knows the
// encoding fails the reader as it starts: refused at once, with the reason
// and the reader's figure, however long. The longest it decodes still opens.
TEST(HostileSkinCost, ADeclarationTooLongIsRefusedWithItsReason)
{
  const auto declaringEncoding = [](const std::string& name) {
    return "<?xml version=\"1.0\" encoding=\"" + name + "\"?><SKIN><TEXT value=\"x\"/></SKIN>";
  };
  const std::string refused = "false\nE: skin.xml: its first line could not be decoded: the XML reader reads it, up to "
                              "its first '>', before it knows the encoding: in ASCII (or UTF-16, UCS-4, EBCDIC) and at "
                              "most 16383 characters\n0 elements, 0 characters";
  // The first line's characters other than the padding of its blanks.
  const std::string shortest = "<?xml version=\"1.0\"?>";
  const auto firstLineOf = [&](std::size_t characters) {
    return "<?xml version=\"1.0\"" + std::string(characters - shortest.size(), ' ') +
           "?><SKIN><TEXT value=\"x\"/></SKIN>";
  };
  const SCostRow rows[] = {
    {"an encoding name of 2 MB", {{"skin.xml", declaringEncoding(std::string(2000000, 'A'))}}, refused, 0.5},
    {"a first line of 16,384 characters", {{"skin.xml", firstLineOf(16384)}}, refused, 0.5},
    {"a first line of 16,383 characters", {{"skin.xml", firstLineOf(16383)}}, "true\n1 elements, 1 characters", 0.5},
  };
  ExpectEachWithinBounds(rows);
}

// Skins whose variables, definitions, templates and repeats write a value of
// a megabyte again and again, each value within its own bound: each is
// refused once what the parse wrote passes its budget, in a child bounded in
// memory and time. Skins that write a few megabytes still open.
TEST(HostileSkinCost, SubstitutionAndReplayEndWithinTheirBounds)
{
  const SCostRow rows[] = {
    {"10,000 references to a 1 MiB variable in one element",
     WithMebiVariable("<TEXT" + NumberedAttributes("a", "$v$", 10000) + "/>"),
     RefusedForSubstitution() + "\n0 elements, 0 characters", 0.5},
    {"1,000 variables of a 1 MiB variable",
     WithMebiVariable([] {
       std::string variables;
       for (int i = 0; i < 1000; ++i)
         variables += "<VARIABLE id=\"k" + std::to_string(i) + "\" value=\"$v$\"/>";
       return variables;
     }()),
     RefusedForSubstitution() + "\n0 elements, 0 characters", 0.5},
    {"a repeat of 1,000 of an element of 100 references to a 1 MiB variable",
     WithMebiVariable("<REPEAT count=\"1000\"><TEXT" + NumberedAttributes("a", "$v$", 100) + "/></REPEAT>"),
     RefusedForSubstitution() + "\n0 elements, 0 characters", 0.5},
    {"a repeat of 10,000 of an attribute of 8 million characters from an entity",
     {{"skin.xml", DeclaringA(40000) + "<SKIN><REPEAT count=\"10000\"><TEXT value=\"" + Repeat("&a;", 200) +
                     "\"/></REPEAT></SKIN>"}},
     RefusedForSubstitution(), 1.0, CSubstitutionBudget::kMaxCharacters},
    {"a repeat of 262,143 of an attribute of a million characters",
     {{"skin.xml", "<SKIN><REPEAT count=\"262143\"><TEXT value=\"" + std::string(1000000, 'x') +
                     "\"/></REPEAT></SKIN>"}},
     RefusedForSubstitution(), 0.5, CSubstitutionBudget::kMaxCharacters},
    {"a repeat of 2,000 keeping a variable of a 1 MiB variable each time",
     WithMebiVariable("<REPEAT count=\"2000\"><VARIABLE id=\"k$index$\" value=\"$v$\"/></REPEAT>"),
     RefusedForSubstitution() + "\n0 elements, 0 characters", 0.5},
    {"a repeat of 262,143 overriding one variable with a 1 MiB variable",
     WithMebiVariable("<REPEAT count=\"262143\"><VARIABLE id=\"k\" value=\"$v$\" override=\"true\"/></REPEAT>"),
     RefusedForSubstitution() + "\n0 elements, 0 characters", 0.5},
    {"a definition's default of 1 MiB at 100,000 uses",
     WithMebiVariable("<DEFINE><X base_type=\"TEXT\" value=\"$v$\"/></DEFINE>" + Repeat("<X/>", 100000)),
     RefusedForSubstitution(), 0.5, CSubstitutionBudget::kMaxCharacters},
    {"a template's parameter of 1 MiB in 1,000 attributes",
     WithMebiVariable("<TEMPLATE id=\"T\"><TEXT" + NumberedAttributes("a", "$p$", 1000) +
                      "/></TEMPLATE><T p=\"$v$\"/>"),
     RefusedForSubstitution() + "\n0 elements, 0 characters", 0.5},
    {"a template's default of 1 MiB at 100,000 instances",
     WithMebiVariable("<TEMPLATE id=\"T\" p=\"$v$\"><TEXT/></TEMPLATE>" + Repeat("<T/>", 100000)),
     RefusedForSubstitution(), 0.5, CSubstitutionBudget::kMaxCharacters},
    {"a 1 MiB variable in 8 elements", WithMebiVariable(Repeat("<TEXT value=\"$v$\"/>", 8)),
     "true\n8 elements, 8388608 characters", 0.5},
    {"a repeat of 256 of a template of modest values",
     {{"skin.xml", "<SKIN><TEMPLATE id=\"ROW\" n=\"0\"><TEXT value=\"row $n$\" x=\"$n$0\" y=\"10\"/>"
                   "<TEXT value=\"" + std::string(100, 'y') + "\"/></TEMPLATE><REPEAT count=\"256\">"
                   "<ROW n=\"$index$\"/></REPEAT></SKIN>"}},
     "true\n512 elements, 28708 characters", 0.5},
  };
  ExpectEachWithinBounds(rows);
}

namespace {

// A root that reads part.xml count times through a repeated include.
CSkinFiles IncludingInARepeat(const std::string& part, int count)
{
  return {{"skin.xml", "<SKIN><REPEAT count=\"" + std::to_string(count) + "\"><INCLUDE file=\"part.xml\"/></REPEAT></SKIN>"},
          {"part.xml", part}};
}

// A TEXT of one attribute of count characters.
std::string LongText(int count) { return "<TEXT value=\"" + std::string(static_cast<std::size_t>(count), 'x') + "\"/>"; }

} // namespace

// A file read again and again: every reading is counted at the file's
// size, and a skin that reads more than the parse's bound is refused before
// the reading that would pass it, however few bytes the skin itself holds.
// Files read together within the bound still open.
TEST(HostileSkinCost, IncludesReadWithinTheirBound)
{
  const std::string refused = "false\nE: part.xml: the files of one parse, each counted at every reading, hold at most " +
                              std::to_string(CSkinParser::kMaxBytesRead) + " bytes; nothing further is read";
  const SCostRow rows[] = {
    {"a file of a 10^6-character attribute included in a repeat of 100", IncludingInARepeat(LongText(1000000), 100),
     refused, 1.0, CSkinParser::kMaxBytesRead},
    {"a file of a 10^6-character attribute included in a repeat of 1,000",
     IncludingInARepeat(LongText(1000000), 1000), refused, 1.0, CSkinParser::kMaxBytesRead},
    {"a file of a 10^6-character attribute included 100 times", IncludingPart(LongText(1000000), 100), refused, 1.0,
     CSkinParser::kMaxBytesRead},
    {"a file of 100 KB included in a repeat of 100", IncludingInARepeat(LongText(100000), 100),
     "true\n100 elements, 10000000 characters", 1.0},
  };
  ExpectEachWithinBounds(rows);
}

// Formulas of a megabyte, nested or chained far past what the formula
// language takes: each refused at once, its message quoting only its
// beginning. A long formula within the bounds still counts.
TEST(HostileSkinCost, FormulasEndWithinTheirBounds)
{
  const std::string nested = Repeat("(", 1000000) + "1" + Repeat(")", 1000000);
  const std::string terms = "1" + Repeat("+1", 499999);
  const std::string minuses = Repeat("-", 1000000) + "1";
  const std::string tooLong = " A formula has at most " + std::to_string(CFormulaSyntaxTree::kMaxLength) + " characters.";
  const auto variable = [](const std::string& formula) {
    return CSkinFiles{{"skin.xml", "<SKIN><VARIABLE id=\"v\" formula=\"" + formula + "\"/><TEXT value=\"$v$\"/></SKIN>"}};
  };
  const SCostRow rows[] = {
    {"a variable's formula of 10^6 nested parentheses", variable(nested),
     "false\nE: v:'" + Repeat("(", 64) + "...' is an invalid formula." + tooLong + "\n1 elements, 3 characters", 1.0},
    {"a repeat's count of 5*10^5 terms",
     {{"skin.xml", "<SKIN><REPEAT count=\"" + terms + "\"><TEXT/></REPEAT></SKIN>"}},
     "false\nE: Line 1:'" + terms.substr(0, 64) + "...' is an invalid formula." + tooLong + "\n0 elements, 0 characters",
     1.0},
    {"a variable's formula of 10^6 unary minuses", variable(minuses),
     "false\nE: v:'" + Repeat("-", 64) + "...' is an invalid formula." + tooLong + "\n1 elements, 3 characters", 1.0},
    {"a variable's formula nested past the language's bound, within its length",
     variable(Repeat("(", 101) + "1" + Repeat(")", 101)),
     "false\nE: v:'" + Repeat("(", 64) + "...' is an invalid formula. " +
       DescribeFormulaRefusal(EFormulaRefusal::kNestedTooDeep).GetString() + "\n1 elements, 3 characters",
     0.5},
    {"a repeat's count of 300 terms", {{"skin.xml", "<SKIN><REPEAT count=\"1" + Repeat("+1", 299) + "\"><TEXT/></REPEAT></SKIN>"}},
     "true\n300 elements, 0 characters", 0.5},
  };
  ExpectEachWithinBounds(rows);
}

namespace {

// The errors a parse kept, each the text given, and the line telling how
// many more it did not keep.
std::string KeptErrors(const std::string& error, long long count)
{
  const long long kept = std::min<long long>(count, CoreUtilities::CMemMessageLog::kMaxKeptOfKind);
  std::string errors;
  for (long long i = 0; i < kept; ++i)
    errors += "\nE: " + error;
  if (count > kept)
    errors += "\n" + std::to_string(count - kept) + " more errors not kept: the log keeps the first " +
              std::to_string(CoreUtilities::CMemMessageLog::kMaxKeptOfKind) + " messages of each kind";
  return errors;
}

} // namespace

// Skins that fail at every turn of a repeat: the log keeps the first
// messages and counts the rest, and the work of composing those it only
// counts is not done, so that a skin of a hundred bytes ends within its
// bounds however many times it fails.
TEST(HostileSkinCost, MessagesEndWithinTheirBounds)
{
  const SCostRow rows[] = {
    {"a missing file included in a repeat of 20,000",
     {{"skin.xml", R"(<SKIN><REPEAT count="20000"><INCLUDE file="nope.xml"/></REPEAT></SKIN>)"}},
     "false" + KeptErrors("<folder>/nope.xml: file does not exist", 20000) + "\n0 elements, 0 characters", 0.5},
  };
  ExpectEachWithinBounds(rows);
}

namespace {

// A skin that sets the variable v to the formula count times.
CSkinFiles RepeatingFormula(const std::string& formula, int count)
{
  return {{"skin.xml", "<SKIN><VARIABLE id=\"f\" value=\"" + formula + "\"/><REPEAT count=\"" +
                         std::to_string(count) + "\"><VARIABLE id=\"v\" formula=\"$f$\" override=\"true\"/>" +
                         "</REPEAT><TEXT value=\"$v$\"/></SKIN>"}};
}

} // namespace

// Formulas each within the language's bounds, compiled again and again by a
// repeat: the parse compiles at most its formula budget, each formula
// counted at its length and a set cost, and is refused at the first formula
// past it; as many as the budget holds still open.
TEST(HostileSkinCost, FormulaWorkEndsWithinItsBound)
{
  const std::string spent = "E: skin.xml: its formulas would compile more than " +
                            std::to_string(CSkinParser::kMaxFormulaCharacters) + " characters, each formula counted " +
                            "at its length and " + std::to_string(CSkinParser::kFormulaCost) +
                            " more, the most one parse compiles; nothing further is read";
  // Chains of terms of value 1, multiplied: no chain near the depth bound.
  const auto product = [](int terms, int groups) {
    const std::string group = "(1" + Repeat("+1", terms / 2) + Repeat("-1", terms / 2) + ")";
    return group + Repeat("*" + group, groups - 1);
  };
  // 3,983 characters, of value 3.
  const std::string longest = product(396, 5) + "+1+1";
  // 2,399 characters, quick to read: the set cost makes the budget hold two
  // formulas fewer.
  const std::string shorter = "1" + std::string(2398, ' ');
  const int within = static_cast<int>(CSkinParser::kMaxFormulaCharacters /
                                      (static_cast<long long>(shorter.size()) + CSkinParser::kFormulaCost));
  const SCostRow rows[] = {
    {"4,000 formulas of 3,983 characters", RepeatingFormula(longest, 4000),
     "false\n" + spent + "\n0 elements, 0 characters", 2.0},
    {"as many formulas of 2,399 characters as the budget holds", RepeatingFormula(shorter, within),
     "true\n1 elements, 1 characters", 0.5},
    {"one formula more", RepeatingFormula(shorter, within + 1), "false\n" + spent + "\n0 elements, 0 characters",
     0.5},
    {"100 formulas of 41 characters", RepeatingFormula("(1+2)*3-4/2+abs(0-5)*floor(2.5)+ceil(0.5)", 100),
     "true\n1 elements, 2 characters", 0.5},
  };
  ExpectEachWithinBounds(rows);
}
