#include "Tessel/SkinEngine/CFormulaSyntaxTree.h"

#include <cstring>
#include <new>
#include <utility>
#include <vector>

// Last: they define a macro per token type.
#include "Tessel/SkinEngine/FormulaLexer.h"
#include "Tessel/SkinEngine/FormulaParser.h"

namespace Tessel::SkinEngine {

static_assert(CFormulaSyntaxTree::kMaxNesting == FORMULA_MAX_NESTING, "the grammar's nesting is the tree's");

namespace {

// Size hint of the token stream's buffer.
constexpr ANTLR3_UINT32 kTokenBufferHint = 1025;

// True when no path from root down to a leaf has more than limit nodes.
// Walks with a stack of its own, so that a deep tree cannot exhaust the call
// stack here.
bool IsWithinDepth(pANTLR3_BASE_TREE root, int limit)
{
  std::vector<std::pair<pANTLR3_BASE_TREE, int>> pending;
  pending.emplace_back(root, 1);
  while (!pending.empty())
  {
    const auto [node, depth] = pending.back();
    pending.pop_back();
    if (depth > limit)
      return false;
    const ANTLR3_UINT32 count = node->getChildCount(node);
    for (ANTLR3_UINT32 i = 0; i < count; ++i)
    {
      auto child = static_cast<pANTLR3_BASE_TREE>(node->getChild(node, i));
      if (child != nullptr)
        pending.emplace_back(child, depth + 1);
    }
  }
  return true;
}

// The runtime's diagnostics would go to the host's standard error, and each
// repeats the whole formula: they are counted, never shown.
void DisplayNothing(pANTLR3_BASE_RECOGNIZER, pANTLR3_UINT8*) {}

} // namespace

CFormulaSyntaxTree::CFormulaSyntaxTree(const char* formula)
{
  try
  {
    m_root = Parse(formula);
  }
  catch (const std::bad_alloc&)
  {
    m_root = nullptr;
  }
  if (m_root == nullptr && formula != nullptr && m_refusal == EFormulaRefusal::kNone)
    m_refusal = EFormulaRefusal::kInvalid;
}

CFormulaSyntaxTree::~CFormulaSyntaxTree()
{
  if (m_parser != nullptr)
    m_parser->free(m_parser);
  if (m_tokens != nullptr)
    m_tokens->free(m_tokens);
  if (m_lexer != nullptr)
    m_lexer->free(m_lexer);
  if (m_input != nullptr)
    m_input->close(m_input);
}

void CFormulaSyntaxTree::ReportLexicalError(pANTLR3_BASE_RECOGNIZER lexer)
{
  auto self = static_cast<CFormulaSyntaxTree*>(lexer->state->userp);
  // A character that begins no token fails where the token would start.
  pANTLR3_EXCEPTION exception = lexer->state->exception;
  if (exception == nullptr || exception->index != lexer->state->tokenStartCharIndex)
    ++self->m_unfinishedTokens;
  self->m_reportLexicalError(lexer);
}

// The first syntax error decides that the formula is not valid. Going on
// would only repeat diagnostics (a hostile formula can make the runtime
// recover and fail again at every other token), so the rest of the input is
// skipped and the rules unwind at its end.
void CFormulaSyntaxTree::ReportSyntaxError(pANTLR3_BASE_RECOGNIZER parser)
{
  auto self = static_cast<CFormulaSyntaxTree*>(parser->state->userp);
  self->m_reportSyntaxError(parser);
  pANTLR3_INT_STREAM tokens = static_cast<pANTLR3_PARSER>(parser->super)->tstream->istream;
  tokens->seek(tokens, tokens->size(tokens));
}

pANTLR3_COMMON_TOKEN CFormulaSyntaxTree::TakeNextToken(pANTLR3_TOKEN_SOURCE source)
{
  auto self = static_cast<CFormulaSyntaxTree*>(static_cast<pANTLR3_LEXER>(source->super)->rec->state->userp);
  if (self->m_tooDeep)
    return &source->eofToken;
  pANTLR3_COMMON_TOKEN token = self->m_nextToken(source);
  if (token == nullptr || token->type == ANTLR3_TOKEN_EOF || token->channel != ANTLR3_TOKEN_DEFAULT_CHANNEL)
    return token;
  if (!self->m_chains.Take(static_cast<int>(token->type)))
  {
    // The parser meets the end here, fails, and the input after it is
    // never read.
    self->m_tooDeep = true;
    return &source->eofToken;
  }
  return token;
}

pANTLR3_BASE_TREE CFormulaSyntaxTree::Parse(const char* formula)
{
  if (formula == nullptr)
    return nullptr;
  const size_t length = std::strlen(formula);
  if (length > kMaxLength)
  {
    m_refusal = EFormulaRefusal::kTooLong;
    return nullptr;
  }
  if (!OpenLexer(formula, length) || !OpenParser())
    return nullptr;
  const FormulaParser_formula_return result = m_parser->formula(m_parser);
  if (m_tooDeep)
  {
    m_refusal = RefusalOfChains();
    return nullptr;
  }
  if (m_parser->pParser->rec->state->errorCount != 0 || m_unfinishedTokens != 0 || result.tree == nullptr)
    return nullptr;
  if (!IsWithinDepth(result.tree, kMaxDepth))
  {
    m_refusal = EFormulaRefusal::kTooDeep;
    return nullptr;
  }
  return result.tree;
}

// The input and the lexer over it, whose errors and tokens come through
// this object's hooks.
bool CFormulaSyntaxTree::OpenLexer(const char* formula, std::size_t length)
{
  // The runtime names the stream after the formula in its diagnostics. It
  // writes to neither.
  auto text = reinterpret_cast<pANTLR3_UINT8>(const_cast<char*>(formula));
  m_input = antlr3StringStreamNew(text, ANTLR3_ENC_8BIT, static_cast<ANTLR3_UINT32>(length), text);
  if (m_input == nullptr)
    return false;
  m_lexer = FormulaLexerNew(m_input);
  if (m_lexer == nullptr)
    return false;
  pANTLR3_BASE_RECOGNIZER lexer = m_lexer->pLexer->rec;
  lexer->state->userp = this;
  m_reportLexicalError = lexer->reportError;
  lexer->reportError = &CFormulaSyntaxTree::ReportLexicalError;
  lexer->displayRecognitionError = &DisplayNothing;
  pANTLR3_TOKEN_SOURCE source = TOKENSOURCE(m_lexer);
  m_nextToken = source->nextToken;
  source->nextToken = &CFormulaSyntaxTree::TakeNextToken;
  return true;
}

// The token stream and the parser over it, whose errors come through this
// object's hook.
bool CFormulaSyntaxTree::OpenParser()
{
  m_tokens = antlr3CommonTokenStreamSourceNew(kTokenBufferHint, TOKENSOURCE(m_lexer));
  if (m_tokens == nullptr)
    return false;
  m_parser = FormulaParserNew(m_tokens);
  if (m_parser == nullptr)
    return false;
  pANTLR3_BASE_RECOGNIZER parser = m_parser->pParser->rec;
  parser->state->userp = this;
  m_reportSyntaxError = parser->reportError;
  parser->reportError = &CFormulaSyntaxTree::ReportSyntaxError;
  parser->displayRecognitionError = &DisplayNothing;
  return true;
}

// Why the operator chains stopped the parse: the bound they passed.
EFormulaRefusal CFormulaSyntaxTree::RefusalOfChains() const
{
  switch (m_chains.GetStop())
  {
  case CFormulaOperatorChains::EStop::kNesting:
    return EFormulaRefusal::kNestedTooDeep;
  case CFormulaOperatorChains::EStop::kDepth:
    return EFormulaRefusal::kTooDeep;
  case CFormulaOperatorChains::EStop::kNone:
  case CFormulaOperatorChains::EStop::kSyntax:
    break;
  }
  return m_refusal;
}

} // namespace Tessel::SkinEngine
