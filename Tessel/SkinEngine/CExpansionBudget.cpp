#include "Tessel/SkinEngine/CExpansionBudget.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace Tessel::SkinEngine {

namespace {

// Counts that stop just past the budget: the bound need only tell that it
// passed, and the product of two such counts stays far from overflowing.
constexpr long long kPast = CExpansionBudget::kMaxExpansion + 1;

long long Add(long long a, long long b) { return std::min(a + b, kPast); }
long long Multiply(long long a, long long b) { return std::min(a * b, kPast); }
long long Clamp(std::size_t count) { return static_cast<long long>(std::min<std::size_t>(count, kPast)); }

bool IsSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// An encoding name as the reader takes it, in either case.
bool IsEncoding(const std::string& text, const char* name)
{
  if (text.size() != std::strlen(name))
    return false;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (Lower(text[i]) != Lower(name[i]))
      return false;
  return true;
}

// Whether the file that begins with these bytes writes '&', '%' and '<' as
// their ASCII bytes. The XML reader reads UTF-8 unless the first bytes are
// another encoding's mark or pattern, or the XML declaration names one.
bool WritesAsciiMarks(const unsigned char* bytes, std::size_t size)
{
  std::size_t at = 0;
  if (size >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
    at = 3;
  if (at == size)
    return true;
  // The marks and patterns of UTF-16, UCS-4 and EBCDIC begin otherwise or
  // hold a zero byte.
  if (bytes[at] != '<' && !IsSpace(bytes[at]))
    return false;
  for (std::size_t i = at; i < size && i < at + 4; ++i)
    if (bytes[i] == 0)
      return false;
  static const char kDeclaration[] = "<?xml";
  const std::size_t length = sizeof kDeclaration - 1;
  if (size - at <= length || std::memcmp(bytes + at, kDeclaration, length) != 0 || !IsSpace(bytes[at + length]))
    return true;
  // The declaration's pseudo-attributes; anything unexpected, or a
  // declaration longer than what was read, is not trusted.
  std::string encoding = "UTF-8";
  at += length;
  while (true)
  {
    while (at < size && IsSpace(bytes[at]))
      ++at;
    if (at + 1 < size && bytes[at] == '?' && bytes[at + 1] == '>')
      break;
    std::string name;
    while (at < size && IsLetter(bytes[at]))
      name += static_cast<char>(bytes[at++]);
    while (at < size && IsSpace(bytes[at]))
      ++at;
    if (name.empty() || at >= size || bytes[at++] != '=')
      return false;
    while (at < size && IsSpace(bytes[at]))
      ++at;
    if (at >= size || (bytes[at] != '"' && bytes[at] != '\''))
      return false;
    const unsigned char quote = bytes[at++];
    std::string value;
    while (at < size && bytes[at] != quote)
      value += static_cast<char>(bytes[at++]);
    if (at++ >= size)
      return false;
    if (name == "encoding")
      encoding = value;
  }
  return IsEncoding(encoding, "UTF-8") || IsEncoding(encoding, "US-ASCII") || IsEncoding(encoding, "ISO-8859-1");
}

struct SFileCloser
{
  void operator()(std::FILE* file) const { std::fclose(file); }
};

bool IsPredefined(std::u16string_view name)
{
  return name == u"lt" || name == u"gt" || name == u"amp" || name == u"apos" || name == u"quot";
}

} // namespace

void CExpansionBudget::Reset()
{
  m_spent = 0;
  StartFile("");
}

void CExpansionBudget::StartFile(const char* path)
{
  m_path = path != nullptr ? path : "";
  m_marksCounted = false;
  m_marks = SMarks();
  m_fileBound = 0;
  m_sizes.clear();
  m_named.clear();
  m_largestEntity = 0;
  m_largestParameterEntity = 0;
  m_defaults = 0;
}

CExpansionBudget::EVerdict CExpansionBudget::AddEntity(std::u16string_view name, std::u16string_view value)
{
  return Declare(name, EntitySize(name, value));
}

CExpansionBudget::EVerdict CExpansionBudget::AddExternalEntity(std::u16string_view name)
{
  // The entity resolver gives every external entity an empty text.
  return Declare(name, kReferenceCost);
}

CExpansionBudget::EVerdict CExpansionBudget::AddAttributeDefault(std::u16string_view value)
{
  const long long defaults = m_defaults;
  m_defaults = Add(m_defaults, Add(Clamp(value.size()), kReferenceCost));
  const EVerdict verdict = Check();
  if (verdict != EVerdict::kWithin)
    m_defaults = defaults;
  return verdict;
}

CExpansionBudget::EVerdict CExpansionBudget::Declare(std::u16string_view name, long long size)
{
  if (m_named.find(name) != m_named.end())
    return EVerdict::kDeclaredAfterUse;
  // The reader keeps the first declaration of a name and reports no other.
  const auto inserted = m_sizes.emplace(std::u16string(name), size);
  if (!inserted.second)
    return EVerdict::kWithin;
  long long& largest = !name.empty() && name[0] == u'%' ? m_largestParameterEntity : m_largestEntity;
  const long long before = largest;
  largest = std::max(largest, size);
  const EVerdict verdict = Check();
  if (verdict != EVerdict::kWithin)
  {
    m_sizes.erase(inserted.first);
    largest = before;
  }
  return verdict;
}

long long CExpansionBudget::EntitySize(std::u16string_view entity, std::u16string_view text)
{
  const bool parameter = !entity.empty() && entity[0] == u'%';
  long long size = Add(kReferenceCost, Clamp(text.size()));
  for (std::size_t at = 0; at < text.size(); ++at)
  {
    const char16_t mark = text[at];
    if (mark != u'&' && (mark != u'%' || !parameter))
      continue;
    // A character reference is its one character; general references in
    // a parameter entity's text count too (attribute defaults expand them).
    if (mark == u'&' && at + 1 < text.size() && text[at + 1] == u'#')
      continue;
    const std::size_t end = text.find(u';', at + 1);
    // The reader stops at a reference without its end.
    if (end == std::u16string_view::npos)
      break;
    std::u16string name(mark == u'%' ? u"%" : u"");
    name.append(text.substr(at + 1, end - at - 1));
    // The reader refuses to expand an entity inside itself.
    if (name != entity)
      size = Add(size, SizeOf(name));
    at = end;
  }
  return size;
}

long long CExpansionBudget::SizeOf(const std::u16string& name)
{
  const auto found = m_sizes.find(name);
  if (found != m_sizes.end())
    return found->second;
  // The predefined entities are their one character, which the text holds
  // already; a name not declared yet expands to nothing until it is.
  if (!IsPredefined(name))
    m_named.insert(name);
  return 0;
}

long long CExpansionBudget::FileBound()
{
  const SMarks& marks = Marks();
  const long long entities = Add(Multiply(marks.references, m_largestEntity),
                                 Multiply(marks.parameterReferences, m_largestParameterEntity));
  if (m_defaults == 0)
    return entities;
  // A start tag is three characters at least, in the file or in what its
  // entities expand to.
  const long long tags = Add(marks.tags, entities / 3);
  return Add(entities, Multiply(tags, m_defaults));
}

CExpansionBudget::EVerdict CExpansionBudget::Check()
{
  const long long bound = FileBound();
  const long long spent = Add(m_spent - m_fileBound, bound);
  if (spent > kMaxExpansion)
    return EVerdict::kTooLarge;
  m_spent = spent;
  m_fileBound = bound;
  return EVerdict::kWithin;
}

const CExpansionBudget::SMarks& CExpansionBudget::Marks()
{
  if (m_marksCounted)
    return m_marks;
  m_marksCounted = true;
  const std::unique_ptr<std::FILE, SFileCloser> file(std::fopen(m_path.c_str(), "rb"));
  if (file == nullptr)
  {
    m_marks = SMarks{kPast, kPast, kPast};
    return m_marks;
  }
  std::size_t bytes = 0;
  SMarks counted;
  bool ascii = true;
  static constexpr std::size_t kChunk = 64 * 1024;
  const std::unique_ptr<unsigned char[]> chunk(new unsigned char[kChunk]);
  std::size_t read = 0;
  while ((read = std::fread(chunk.get(), 1, kChunk, file.get())) > 0)
  {
    if (bytes == 0)
      ascii = WritesAsciiMarks(chunk.get(), read);
    bytes += read;
    for (std::size_t i = 0; i < read; ++i)
    {
      const unsigned char c = chunk[i];
      counted.references += c == '&';
      counted.parameterReferences += c == '%';
      counted.tags += c == '<';
    }
  }
  if (std::ferror(file.get()) != 0)
    counted = SMarks{kPast, kPast, kPast};
  else if (!ascii)
  {
    const long long shortest = Clamp(bytes / 3);
    counted = SMarks{shortest, shortest, shortest};
  }
  m_marks = counted;
  return m_marks;
}

} // namespace Tessel::SkinEngine
