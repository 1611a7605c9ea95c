#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace Tessel::SkinEngine {

// What the document types of one parse's files may make the XML reader
// expand. Entities (general and parameter, nested in one another) and
// attribute defaults turn a few kilobytes into gigabytes, and the reader
// builds a whole attribute value before any handler sees it; its own limit
// counts references, not what they expand to, and starts again in every
// file. So each file is bounded from its declarations, which the reader
// reports as it reads them, before anything they declare can be used.
//
// A file's bound: each reference written in it expanding what it names (a
// character reference, a predefined entity or a name never declared,
// nothing more than the text it is written with), and each start tag in it or in what its
// entities expand to taking every attribute default it declares. An
// entity's size is its replacement text with the sizes of the entities it
// names; each reference to one and each defaulted attribute costs
// kReferenceCost more (the XML reader sets up an input of its own for every
// reference). The bounds of every file a parse reads, each file again at
// each include, are held to kMaxExpansion together. An entity that names
// one declared after it cannot be bounded when it is declared, and is
// refused when that one comes.
//
// A file's references ('&' or '%', the name, ';') and start tags ('<') are
// read from its characters as the XML reader decodes them
// (CXMLFileDecoder): in every encoding the reader accepts, by whatever name
// the file gives it. A reference whose name is not read whole (a character
// beyond ASCII in it, no ';' right after it, too long a name, too many
// names) may expand the largest entity. Of a file the reader would not read
// to its end (a declaration it refuses, an encoding it has no converter
// for, bytes its transcoder refuses), every three bytes are taken for a
// reference to the largest entity and a start tag, the shortest either can
// be; of a file that cannot be read, as many as pass the budget.
//
// Threads: the thread of the parser that owns it.
class CExpansionBudget
{
public:
  // Characters the document types of one parse may expand to: a hundred
  // times a few hundred characters referenced a few hundred times, while a
  // skin expanding that much into one attribute opens in the editor with
  // some 40 MB and a second of processor time more than without.
  static constexpr long long kMaxExpansion = 1LL << 23;
  // What one reference or defaulted attribute costs the reader beyond its
  // characters, in characters.
  static constexpr long long kReferenceCost = 32;
  // The longest name and the most names one file's references are counted
  // by (others may name the largest entity): entity names are words, and a
  // skin uses a few of them; the counts stay a small part of a parse's
  // memory whatever a file holds.
  static constexpr std::size_t kLongestName = 128;
  static constexpr std::size_t kMostNames = 4096;

  enum class EVerdict
  {
    kWithin,
    // The parse's bound would pass kMaxExpansion.
    kTooLarge,
    // An entity declared earlier names the one declared.
    kDeclaredAfterUse,
  };

  // A new parse: nothing is spent.
  void Reset();
  // The file whose declarations follow (its path, to count its bytes).
  void StartFile(const char* path);

  // The declarations of the current file, as the reader reports them: an
  // internal entity with its replacement text (a parameter entity's name
  // starting with '%'), an external one, which reads nothing, and an
  // attribute default with its value. kWithin when the parse's bound holds;
  // otherwise nothing is counted.
  EVerdict AddEntity(std::u16string_view name, std::u16string_view value);
  EVerdict AddExternalEntity(std::u16string_view name);
  EVerdict AddAttributeDefault(std::u16string_view value);

  // The bound of the parse's files so far.
  long long GetSpent() const { return m_spent; }

private:
  // What the current file holds.
  struct SMarks
  {
    // References by the name they name ('%' first for a parameter entity).
    std::map<std::u16string, long long, std::less<>> named;
    // References whose names were not read: each may name the largest.
    long long references = 0;
    long long parameterReferences = 0;
    long long tags = 0;
  };
  struct SReferenceReader;

  EVerdict Declare(std::u16string_view name, long long size);
  // The size of the entity of that name and replacement text.
  long long EntitySize(std::u16string_view entity, std::u16string_view text);
  long long SizeOf(const std::u16string& name);
  // The bound of the current file with its declarations so far.
  long long FileBound();
  EVerdict Check();
  const SMarks& Marks();
  static SMarks CountMarks(const char* path);

  long long m_spent = 0;

  std::string m_path;
  bool m_marksCounted = false;
  SMarks m_marks;
  long long m_fileBound = 0;
  // What the references of the current file by name to the entities
  // declared so far expand to.
  long long m_namedBound = 0;
  std::map<std::u16string, long long, std::less<>> m_sizes;
  // Names that entities name before they are declared.
  std::set<std::u16string, std::less<>> m_named;
  long long m_largestEntity = 0;
  long long m_largestParameterEntity = 0;
  // Per start tag.
  long long m_defaults = 0;
};

} // namespace Tessel::SkinEngine
