#include "Tessel/SkinEngine/CExpansionBudget.h"

#include <algorithm>

#include "Tessel/SkinEngine/CXMLFileDecoder.h"

namespace Tessel::SkinEngine {

namespace {

// Counts that stop just past the budget: the bound need only tell that it
// passed, and the product of two such counts stays far from overflowing.
constexpr long long kPast = CExpansionBudget::kMaxExpansion + 1;

long long Add(long long a, long long b) { return std::min(a + b, kPast); }
long long Multiply(long long a, long long b) { return std::min(a * b, kPast); }
long long Clamp(std::size_t count) { return static_cast<long long>(std::min<std::size_t>(count, kPast)); }

bool IsLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsAscii(char16_t c) { return c < 0x80; }
// The ASCII characters of XML names.
bool IsNameCharacter(char16_t c)
{
  return IsLetter(c) || (c >= u'0' && c <= u'9') || c == u'.' || c == u'-' || c == u'_' || c == u':';
}

bool IsPredefined(std::u16string_view name)
{
  return name == u"lt" || name == u"gt" || name == u"amp" || name == u"apos" || name == u"quot";
}

} // namespace

// Reads a file's references and start tags a character at a time: a mark
// ('&' or '%'), the name after it while it is plain ASCII, and the ';' that
// must end it. A reference the XML reader may read otherwise is left to the
// largest entity: a name that goes on beyond ASCII, or one without its ';'
// (the reader may go on after that error).
struct CExpansionBudget::SReferenceReader
{
  explicit SReferenceReader(SMarks& counted) : marks(counted) {}

  void Read(char16_t c)
  {
    if (mark != 0)
    {
      if (mark == u'&' && name.empty() && c == u'#')
      {
        // A character reference: fewer characters than its text.
        mark = 0;
        return;
      }
      if (IsNameCharacter(c))
      {
        if (name.size() <= kLongestName)
          name += c;
        return;
      }
      const bool ended = c == u';' && !name.empty();
      if (ended)
        Named();
      // A mark followed at once by an ASCII character that no name holds
      // starts no reference.
      else if (!name.empty() || !IsAscii(c))
        Unread();
      mark = 0;
      name.clear();
      if (ended)
        return;
    }
    if (c == u'&' || c == u'%')
      mark = c;
    else if (c == u'<')
      marks.tags = Add(marks.tags, 1);
  }

  void End()
  {
    if (mark != 0 && !name.empty())
      Unread();
  }

private:
  SMarks& marks;
  char16_t mark = 0;
  std::u16string name;

  void Named()
  {
    if (name.size() > kLongestName)
    {
      Unread();
      return;
    }
    std::u16string key(mark == u'%' ? u"%" : u"");
    key += name;
    const auto found = marks.named.find(key);
    if (found != marks.named.end())
      found->second = Add(found->second, 1);
    else if (marks.named.size() < kMostNames)
      marks.named.emplace(std::move(key), 1);
    else
      Unread();
  }

  void Unread()
  {
    long long& count = mark == u'%' ? marks.parameterReferences : marks.references;
    count = Add(count, 1);
  }
};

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
  m_namedBound = 0;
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
  const SMarks& marks = Marks();
  const auto references = marks.named.find(name);
  long long& largest = !name.empty() && name[0] == u'%' ? m_largestParameterEntity : m_largestEntity;
  const long long largestBefore = largest;
  const long long namedBefore = m_namedBound;
  largest = std::max(largest, size);
  if (references != marks.named.end())
    m_namedBound = Add(m_namedBound, Multiply(references->second, size));
  const EVerdict verdict = Check();
  if (verdict != EVerdict::kWithin)
  {
    m_sizes.erase(inserted.first);
    largest = largestBefore;
    m_namedBound = namedBefore;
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
  const long long entities = Add(m_namedBound, Add(Multiply(marks.references, m_largestEntity),
                                                   Multiply(marks.parameterReferences, m_largestParameterEntity)));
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
  if (!m_marksCounted)
  {
    m_marks = CountMarks(m_path.c_str());
    m_marksCounted = true;
  }
  return m_marks;
}

CExpansionBudget::SMarks CExpansionBudget::CountMarks(const char* path)
{
  CXMLFileDecoder decoder(path);
  SMarks counted;
  SReferenceReader reader(counted);
  std::u16string units;
  while (decoder.Read(units))
    for (const char16_t unit : units)
      reader.Read(unit);
  reader.End();
  if (!decoder.IsReadable())
  {
    SMarks unknown;
    unknown.references = unknown.parameterReferences = unknown.tags = kPast;
    return unknown;
  }
  // What was not decoded may be anything: its shortest reference and start
  // tag are three characters, each at least a byte.
  const long long rest = Clamp(decoder.GetUndecodedBytes() / 3);
  counted.references = Add(counted.references, rest);
  counted.parameterReferences = Add(counted.parameterReferences, rest);
  counted.tags = Add(counted.tags, rest);
  return counted;
}

} // namespace Tessel::SkinEngine
