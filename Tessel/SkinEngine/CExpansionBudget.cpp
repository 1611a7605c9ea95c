#include "Tessel/SkinEngine/CExpansionBudget.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <optional>

namespace Tessel::SkinEngine {

namespace {

// Counts that stop just past the budget: the bound need only tell that it
// passed, and the product of two such counts stays far from overflowing.
constexpr long long kPast = CExpansionBudget::kMaxExpansion + 1;

long long Add(long long a, long long b) { return std::min(a + b, kPast); }
long long Multiply(long long a, long long b) { return std::min(a * b, kPast); }
long long Clamp(std::size_t count) { return static_cast<long long>(std::min<std::size_t>(count, kPast)); }

bool IsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }
bool IsLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsAscii(char16_t c) { return c < 0x80; }
// The ASCII characters of XML names.
bool IsNameCharacter(char16_t c)
{
  return IsLetter(c) || (c >= u'0' && c <= u'9') || c == u'.' || c == u'-' || c == u'_' || c == u':';
}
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

bool IsAnyOf(const std::string& encoding, std::initializer_list<const char*> names)
{
  return std::any_of(names.begin(), names.end(), [&](const char* name) { return IsEncoding(encoding, name); });
}

// Encodings that write every ASCII character as its byte and nothing else
// with a byte below 0x80, one byte a character: the XML reader's own and
// the single-byte families of its converters.
bool WritesAsciiAsBytes(const std::string& encoding)
{
  return IsAnyOf(encoding,
                 {"UTF-8",        "US-ASCII",     "ISO-8859-1",   "ISO-8859-2",   "ISO-8859-3",   "ISO-8859-4",
                  "ISO-8859-5",   "ISO-8859-6",   "ISO-8859-7",   "ISO-8859-8",   "ISO-8859-9",   "ISO-8859-10",
                  "ISO-8859-11",  "ISO-8859-13",  "ISO-8859-14",  "ISO-8859-15",  "windows-1250", "windows-1251",
                  "windows-1252", "windows-1253", "windows-1254", "windows-1255", "windows-1256", "windows-1257",
                  "windows-1258", "KOI8-R",       "KOI8-U"});
}

// The names under which the XML reader reads on in UTF-16 of the order it
// found (under any other it reads the rest otherwise).
bool KeepsUtf16(const std::string& encoding, bool little)
{
  return IsAnyOf(encoding, {"UTF-16", "UTF16", "UCS-2", "UCS2", "IBM1200", "IBM-1200", "ISO-10646-UCS-2"}) ||
         IsEncoding(encoding, little ? "UTF-16LE" : "UTF-16BE");
}

// How a file's references and start tags can be read from its bytes.
enum class EUnits
{
  // Not at all: a third of its bytes are taken for each.
  kUnknown,
  kBytes,
  kUtf16Little,
  kUtf16Big,
};

// The encoding the XML declaration that begins the text names: empty when
// there is no declaration or it names none, nothing when the declaration is
// not what it seems or ends past the text.
std::optional<std::string> DeclaredEncoding(std::u16string_view text)
{
  static constexpr std::u16string_view kDeclaration = u"<?xml";
  std::size_t at = kDeclaration.size();
  if (text.size() <= at || text.substr(0, at) != kDeclaration || !IsSpace(text[at]))
    return std::string();
  std::string encoding;
  while (true)
  {
    while (at < text.size() && IsSpace(text[at]))
      ++at;
    if (at + 1 < text.size() && text[at] == u'?' && text[at + 1] == u'>')
      return encoding;
    std::string name;
    while (at < text.size() && IsLetter(text[at]))
      name += static_cast<char>(text[at++]);
    while (at < text.size() && IsSpace(text[at]))
      ++at;
    if (name.empty() || at >= text.size() || text[at++] != u'=')
      return std::nullopt;
    while (at < text.size() && IsSpace(text[at]))
      ++at;
    if (at >= text.size() || (text[at] != u'"' && text[at] != u'\''))
      return std::nullopt;
    const char16_t quote = text[at++];
    std::string value;
    while (at < text.size() && text[at] != quote && IsAscii(text[at]))
      value += static_cast<char>(text[at++]);
    if (at >= text.size() || text[at++] != quote)
      return std::nullopt;
    if (name == "encoding")
    {
      // The reader refuses an empty name.
      if (value.empty())
        return std::nullopt;
      encoding = value;
    }
  }
}

char16_t Unit(const unsigned char* bytes, EUnits units)
{
  return units == EUnits::kUtf16Little ? static_cast<char16_t>(bytes[0] | bytes[1] << 8)
                                       : static_cast<char16_t>(bytes[0] << 8 | bytes[1]);
}

// How the file that begins with these bytes writes '&', '%' and '<'. The
// XML reader reads UTF-8 unless the first bytes are another encoding's mark
// or pattern; then the XML declaration may name another encoding, in which
// it reads the rest.
EUnits UnitsOf(const unsigned char* bytes, std::size_t size)
{
  static const unsigned char kUcs4Big[] = {0x00, 0x00, 0xFE, 0xFF};
  static const unsigned char kUcs4Little[] = {0xFF, 0xFE, 0x00, 0x00};
  static const unsigned char kUtf16Big[] = {0xFE, 0xFF};
  static const unsigned char kUtf16Little[] = {0xFF, 0xFE};
  static const unsigned char kUtf8[] = {0xEF, 0xBB, 0xBF};
  // "<?xml " without a mark.
  static const unsigned char kUtf16BigDeclaration[] = {0, '<', 0, '?', 0, 'x', 0, 'm', 0, 'l', 0, ' '};
  static const unsigned char kUtf16LittleDeclaration[] = {'<', 0, '?', 0, 'x', 0, 'm', 0, 'l', 0, ' ', 0};
  const auto startsWith = [&](const auto& prefix) {
    return size >= sizeof prefix && std::memcmp(bytes, prefix, sizeof prefix) == 0;
  };
  if (startsWith(kUcs4Big) || startsWith(kUcs4Little))
    return EUnits::kUnknown;
  EUnits units = EUnits::kBytes;
  std::size_t at = 0;
  if (startsWith(kUtf16Big) || startsWith(kUtf16Little))
  {
    units = startsWith(kUtf16Big) ? EUnits::kUtf16Big : EUnits::kUtf16Little;
    at = 2;
  }
  else if (startsWith(kUtf16BigDeclaration) || startsWith(kUtf16LittleDeclaration))
  {
    units = startsWith(kUtf16BigDeclaration) ? EUnits::kUtf16Big : EUnits::kUtf16Little;
  }
  else if (startsWith(kUtf8))
  {
    at = 3;
  }
  std::u16string text;
  if (units == EUnits::kBytes)
  {
    // The patterns of UCS-4 and of UTF-16 without its mark hold a zero
    // byte; EBCDIC's begins otherwise.
    for (std::size_t i = at; i < size && i < at + 4; ++i)
      if (bytes[i] == 0)
        return EUnits::kUnknown;
    text.assign(bytes + at, bytes + size);
  }
  else
  {
    for (std::size_t i = at; i + 1 < size; i += 2)
      text += Unit(bytes + i, units);
  }
  if (text.empty())
    return units;
  if (text[0] != u'<' && !IsSpace(text[0]))
    return EUnits::kUnknown;
  const std::optional<std::string> encoding = DeclaredEncoding(text);
  if (!encoding)
    return EUnits::kUnknown;
  if (encoding->empty())
    return units;
  const bool kept = units == EUnits::kBytes ? WritesAsciiAsBytes(*encoding)
                                            : KeepsUtf16(*encoding, units == EUnits::kUtf16Little);
  return kept ? units : EUnits::kUnknown;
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
  SMarks unknown;
  unknown.references = unknown.parameterReferences = unknown.tags = kPast;
  const std::unique_ptr<std::FILE, SFileCloser> file(std::fopen(path, "rb"));
  if (file == nullptr)
    return unknown;
  SMarks counted;
  SReferenceReader reader(counted);
  EUnits units = EUnits::kBytes;
  std::size_t bytes = 0;
  static constexpr std::size_t kChunk = 64 * 1024;
  // One more, for the first byte of a 16-bit unit that the last read split.
  const std::unique_ptr<unsigned char[]> buffer(new unsigned char[kChunk + 1]);
  std::size_t held = 0;
  std::size_t read = 0;
  while ((read = std::fread(buffer.get() + held, 1, kChunk, file.get())) > 0)
  {
    if (bytes == 0)
      units = UnitsOf(buffer.get(), read);
    bytes += read;
    const std::size_t size = held + read;
    held = 0;
    if (units == EUnits::kBytes)
    {
      for (std::size_t i = 0; i < size; ++i)
        reader.Read(buffer[i]);
    }
    else if (units != EUnits::kUnknown)
    {
      std::size_t i = 0;
      for (; i + 1 < size; i += 2)
        reader.Read(Unit(buffer.get() + i, units));
      if (i < size)
        buffer[held++] = buffer[i];
    }
  }
  reader.End();
  if (std::ferror(file.get()) != 0)
    return unknown;
  if (units == EUnits::kUnknown)
  {
    SMarks shortest;
    shortest.references = shortest.parameterReferences = shortest.tags = Clamp(bytes / 3);
    return shortest;
  }
  return counted;
}

} // namespace Tessel::SkinEngine
