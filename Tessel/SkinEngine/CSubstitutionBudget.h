#pragma once

namespace Tessel::SkinEngine {

// What the preprocessor of one parse writes into attribute values. A
// variable's value is written again at every reference, a definition's
// defaults at every use, a template's parameters at every instance and a
// recorded body at every instance and repeat iteration: a skin of kilobytes
// asks for gigabytes and minutes of copying, while each value stays within
// its own bound (CTemplateNode::kMaxValueLength). So every attribute the
// preprocessor writes is taken from one budget per parse: a value that
// variables change, a definition's default added to an element, the
// parameters a template instance copies, and every attribute of an element
// that a template or a repeat replays, written as recorded or substituted.
// Each costs the characters of its name and value and kAttributeCost more,
// and is taken before it is kept: the parser asks for every one in the same
// way (IParserElementHandler::TakeAttribute, for replays and, through
// CChargedAttributes, for its own writes).
//
// Not charged: what the reader reads from the files, which their sizes and
// the expansion budget bound, and what the parser keeps of what was written
// (variables, definitions, recorded bodies), each a copy of something read
// or charged already.
//
// Threads: the thread of the parser that owns it.
class CSubstitutionBudget
{
public:
  // Characters the preprocessor of one parse may write: some thirty times
  // what a skin of three thousand elements, nearly all of them replayed
  // through templates and repeats, writes (0.6 Mi), while a skin that spends
  // it, kept whole or written a megabyte at a time, is refused by the editor
  // with at most some 50 MB and two seconds of processor time more than the
  // factory skin costs.
  static constexpr long long kMaxCharacters = 1LL << 24;
  // What an attribute costs beyond its characters, in characters: its entry
  // in a set, which a skin of many short attributes would otherwise get for
  // nothing.
  static constexpr long long kAttributeCost = 32;

  // A new parse: nothing is spent.
  void Reset();
  // Takes cost characters. False, taking nothing, when the parse's writes
  // would pass kMaxCharacters; from then on until Reset every take is
  // refused, so that what was left unwritten stays so.
  bool Take(long long cost);

  // What writing the attribute costs.
  static long long CostOf(const char* name, const char* value);

  long long GetSpent() const { return m_spent; }

private:
  long long m_spent = 0;
  bool m_refused = false;
};

} // namespace Tessel::SkinEngine
