#pragma once

// The runtime's and the recognisers' types, declared without their headers:
// <antlr3.h> defines macros such as VERSION, and the generated parser header
// one per token type (PLUS, STRING, FLOAT...). Files that walk the tree
// include "Tessel/SkinEngine/FormulaParser.h" themselves, after every other
// header.
struct ANTLR3_BASE_RECOGNIZER_struct;
struct ANTLR3_BASE_TREE_struct;
struct ANTLR3_COMMON_TOKEN_struct;
struct ANTLR3_COMMON_TOKEN_STREAM_struct;
struct ANTLR3_INPUT_STREAM_struct;
struct ANTLR3_TOKEN_SOURCE_struct;
struct FormulaLexer_Ctx_struct;
struct FormulaParser_Ctx_struct;

#include <cstddef>

#include "Tessel/SkinEngine/CFormulaOperatorChains.h"
#include "Tessel/SkinEngine/FormulaRefusal.h"

namespace Tessel::SkinEngine {

// The syntax tree of one formula, parsed by the recognisers generated from
// Formula.g (which documents the tree's shape), together with those
// recognisers: the nodes belong to the parser, so the tree lives exactly as
// long as this object. Read it through the runtime's tree interface (the root
// is a pANTLR3_BASE_TREE) and name token types by the macros of
// "Tessel/SkinEngine/FormulaParser.h".
//
// Only a valid formula yields a tree:
// - The runtime recovers from syntax errors and still builds a tree; that
//   tree is never handed out. Parsing stops at the first syntax error.
// - The lexer skips a character that begins no token ("1 + ?2" is 1 + 2), but
//   a token it began and could not finish (a lone "&", "5.", an unterminated
//   string) fails the formula: the lexer's recovery would drop the character
//   after it too and turn "a & b" into "a".
// - A formula longer than kMaxLength characters is refused before anything
//   of it is read.
// - Parentheses and argument lists nest at most FORMULA_MAX_NESTING levels
//   (the grammar's own limit), and the tree is at most kMaxDepth levels deep.
//   A chain of operators or of parentheses past either limit stops the lexer
//   at its first token too many (CFormulaOperatorChains): neither the tree
//   nor the tokens of the rest are built.
//
// Nothing is written anywhere: callers report an invalid formula in their
// own words, to their own log, with the bound it passed (GetRefusal).
class CFormulaSyntaxTree
{
public:
  // Walkers of the tree recurse once per level, and a chain of operators
  // ("1+1+1...") nests as deeply as parentheses do.
  static constexpr int kMaxDepth = 512;
  // Characters of a formula: a hundred times the longest that a skin, model
  // or test of the checkout writes (some forty), while one value of a skin
  // may hold a megabyte, which the runtime would read a token at a time and
  // messages would quote whole.
  static constexpr std::size_t kMaxLength = 4096;
  // Levels of parentheses and argument lists, the whole formula the first:
  // the grammar's FORMULA_MAX_NESTING, which its rules recurse through.
  static constexpr int kMaxNesting = 100;

  // Parses a zero-terminated formula, read in place: the text must stay
  // unchanged while this object lives.
  explicit CFormulaSyntaxTree(const char* formula);
  // Frees the parser, the token stream and the lexer, then closes the input.
  ~CFormulaSyntaxTree();

  CFormulaSyntaxTree(const CFormulaSyntaxTree&) = delete;
  CFormulaSyntaxTree& operator=(const CFormulaSyntaxTree&) = delete;

  // The root, or null when the formula is null or not valid, or when memory
  // ran out.
  ANTLR3_BASE_TREE_struct* GetRoot() const { return m_root; }
  // Why there is no root: kNone when there is one, or when the formula is
  // null.
  EFormulaRefusal GetRefusal() const { return m_refusal; }

private:
  using ReportError = void (*)(ANTLR3_BASE_RECOGNIZER_struct*);

  ANTLR3_BASE_TREE_struct* Parse(const char* formula);
  bool OpenLexer(const char* formula, std::size_t length);
  bool OpenParser();
  EFormulaRefusal RefusalOfChains() const;
  using NextToken = ANTLR3_COMMON_TOKEN_struct* (*)(ANTLR3_TOKEN_SOURCE_struct*);

  static void ReportLexicalError(ANTLR3_BASE_RECOGNIZER_struct* lexer);
  static void ReportSyntaxError(ANTLR3_BASE_RECOGNIZER_struct* parser);
  // The lexer's next token, watched by m_chains: the end of the input once
  // they are too deep.
  static ANTLR3_COMMON_TOKEN_struct* TakeNextToken(ANTLR3_TOKEN_SOURCE_struct* source);

  ANTLR3_INPUT_STREAM_struct* m_input = nullptr;
  FormulaLexer_Ctx_struct* m_lexer = nullptr;
  ANTLR3_COMMON_TOKEN_STREAM_struct* m_tokens = nullptr;
  FormulaParser_Ctx_struct* m_parser = nullptr;
  ANTLR3_BASE_TREE_struct* m_root = nullptr;

  // The runtime's own reporters and lexer step, which the hooks above call.
  ReportError m_reportLexicalError = nullptr;
  ReportError m_reportSyntaxError = nullptr;
  NextToken m_nextToken = nullptr;
  int m_unfinishedTokens = 0;
  CFormulaOperatorChains m_chains{kMaxDepth};
  bool m_tooDeep = false;
  EFormulaRefusal m_refusal = EFormulaRefusal::kNone;
};

} // namespace Tessel::SkinEngine
