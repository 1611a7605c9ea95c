#pragma once

#include <memory>
#include <set>
#include <vector>

#include <xercesc/sax2/DefaultHandler.hpp>

#include "foundation/Containers/CNamedAttributes.h"
#include "foundation/Containers/TTextKeyMap.h"
#include "foundation/Core/CCharString.h"
#include "foundation/Core/TIArgReturnCommand.h"
#include "foundation/Core/TIReturnCommand.h"
#include "foundation/Serialization/ISerializable.h"
#include "Tessel/SkinEngine/CDefineParser.h"
#include "Tessel/SkinEngine/CExpansionBudget.h"
#include "Tessel/SkinEngine/CSubstitutionBudget.h"
#include "Tessel/SkinEngine/CTemplateParser.h"
#include "Tessel/SkinEngine/IParserElementHandler.h"

XERCES_CPP_NAMESPACE_BEGIN
class InputSource;
class SAX2XMLReader;
class XMLException;
class XMLTranscoder;
XERCES_CPP_NAMESPACE_END

namespace Tessel::CoreUtilities {
class CMemMessageLog;
} // namespace Tessel::CoreUtilities

namespace Tessel::SkinEngine {

// Reads skin files (root "SKIN") and model files (root "MODEL") element by
// element through the XML library's SAX2 reader and hands each element, after
// the preprocessor (element definitions, variables, templates, repeats,
// includes), to the handler a client registered for its name. A client
// registers in this order: ResetElementHandlers, SetRootElementName, its own
// handlers, Parse.
//
// The built-in elements: INCLUDE and INCLUDE_ONCE (file paths relative to the
// root file's folder, whatever file holds them), DEFINE and UNDEFINE,
// TEMPLATE (with TEMPLATE_INNER_CONTENT), VARIABLE and LOCAL_VARIABLE (a
// value or a formula's result, used as $id$ in the attribute values that
// follow), REPEAT (count, start or index_list, index_name) and SCRIPT (no
// script engine exists: a warning).
//
// A parse never stops at a failing element: a refused element, a handler
// that returns false or an XML error clears the success flag and the rest is
// read. Only the depth, element, byte, expansion, substitution and formula
// limits below, and memory that runs out ("Out of memory"), cut the parse
// short: once one is met, with its one error logged, no file is read further
// and no element is dispatched. Every message goes to the log (kind 0 error,
// 1 warning, 2 information; level 0), which keeps the first ones of each
// kind; a message it would only count is not composed. What ends the parse
// or cuts one of its files short (a limit's refusal, the file-count bound, a
// fatal error or a failed reader of any file) and the recursion warning that
// fails it are kept whatever came before them (CMemMessageLog::LogClosing).
//
// Hostile files are met with a logged error and a false result: no external
// DTD or entity is read, what the document types of a parse's files could
// expand to is bounded before anything expands (CExpansionBudget), elements
// nested deeper than kMaxElementDepth are refused, one parse dispatches at
// most kElementBudget elements (replays and repeat iterations included) and
// reads at most kMaxFileReads files, a file that is already being read or
// nested past kMaxIncludeDepth is not included again, the files of a parse
// hold at most kMaxBytesRead bytes together, each counted at every reading,
// an element whose value substitution would grow past
// CTemplateNode::kMaxValueLength is refused, what variables, definitions,
// templates and repeats write into attribute values is bounded per parse
// (CSubstitutionBudget), and so are the formulas compiled
// (kMaxFormulaCharacters). A refused start swallows its end.
//
// Threads: a parser and everything it calls belong to the thread that calls
// Parse; parsers on different threads are independent.
class CSkinParser : private xercesc::DefaultHandler, public virtual IParserElementHandler
{
public:
  using IStartHandler = Core::TIArgReturnCommand<bool, const Containers::IConstNamedAttributes&>;
  using IEndHandler = Core::TIReturnCommand<bool>;
  using IElementCheck = Core::TIArgReturnCommand<bool, const char*>;

  // Open elements, replays included; room for the deepest template recursion
  // allowed and what it holds.
  static constexpr int kMaxElementDepth = 512;
  // Replays of one template running inside one another.
  static constexpr int kMaxTemplateDepth = 256;
  // Definitions that one element goes through to reach its base.
  static constexpr int kMaxDefinitionChain = 64;
  // Elements one parse dispatches, replays and repeats included: some fifty
  // times a large skin.
  static constexpr long kElementBudget = 1L << 18;
  // Files being read inside one another.
  static constexpr int kMaxIncludeDepth = 32;
  // Files one parse reads: includes that include twice what includes twice
  // would read without end.
  static constexpr int kMaxFileReads = 4096;
  // Bytes of files one parse reads, every reading of a file counted at its
  // size: the reader and the handlers work through each reading again, and a
  // file's size bounds one reading of it, not the thousands that includes
  // repeated or nested can ask for. Over a thousand times what the factory
  // skin (11 KB) or a skin of three thousand elements with its includes
  // (13 KB) reads, while a skin that reads it all in megabyte attributes is
  // refused by the editor within three seconds of processor time and 80 MB.
  static constexpr long long kMaxBytesRead = 16LL << 20;
  // Characters of the formulas one parse compiles (a VARIABLE's, a REPEAT's
  // count and start, the model's), each formula counted at its length, at
  // most CFormulaSyntaxTree::kMaxLength, and kFormulaCost more: each formula
  // is bounded, but templates and repeats compile one again at every turn,
  // up to 0.75 us a character in the shipped build. Seven thousand times
  // what the benchmark's generated skin compiles (one formula of four
  // characters; the factory skin and its model compile none), while a skin
  // that spends it, whatever its formulas, costs the editor a fifth of a
  // second of processor time a pass.
  static constexpr long long kMaxFormulaCharacters = 1LL << 18;
  // What compiling a formula costs beyond its characters, in characters:
  // the formula language's runtime sets its recognisers up afresh for each
  // one (some 10 us in the editor, a dozen characters' work), which a skin
  // of many short formulas would otherwise get for nothing.
  static constexpr long long kFormulaCost = 32;

  // The parser's root folder and current file, stored as "rootFilePath" and
  // "currentFile", so that content recorded here resolves its paths alike
  // when it is replayed into another parser.
  class CPublicState : public virtual Serialization::ISerializable
  {
  public:
    explicit CPublicState(CSkinParser& parser) : m_parser(parser) {}
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

  private:
    CSkinParser& m_parser;
  };

  // Messages go to the log (not owned, must outlive the parser's parses).
  explicit CSkinParser(CoreUtilities::CMemMessageLog* log);
  ~CSkinParser() override;
  CSkinParser(const CSkinParser&) = delete;
  CSkinParser& operator=(const CSkinParser&) = delete;

  // Reads the root file and what it includes; true when nothing failed.
  bool Parse(const char* path);
  // Reads one file with a reader of its own, at the current depth: for the
  // root file and for includes. The success flag of the whole parse so far,
  // or false when the file could not be read.
  bool ParseFile(const char* path);
  // Why path is not read (logged): missing, the parse's file or byte budget
  // spent (the latter cuts the parse short), already open or included too
  // deep. False when it may be read, its bytes taken from the budget.
  bool RefuseFile(const char* path);
  // Reads the file that RefuseFile let through; the success flag so far, or
  // false when the reader failed.
  bool ReadFile(const char* path);
  bool ReadWithOwnReader(const char* path);
  void RanOutOfMemory();
  // The reader failing as it starts: a first line it cannot decode, a file
  // it cannot read.
  void LogReaderFailure(const xercesc::XMLException& exception);
  // Clears the preprocessor state and readies the XML library; false when
  // the library could not be set up.
  bool Reset();
  // Clears the preprocessor state after a parse.
  void EndParse();

  // Asked, by name, for every element that the parse's own limits let
  // through: false refuses it and cuts the parse short, the check having
  // logged why. Not owned; null, as at first, for none. Kept by Reset.
  void SetElementCheck(IElementCheck* check) { m_elementCheck = check; }

  // The name the first element must have and no later one may have; null or
  // empty for none.
  void SetRootElementName(const char* name);
  // The element most recently started by the reader (not by a replay); ""
  // before the first.
  const char* GetCurrentElementName() const { return m_currentElementName; }

  // Whether a file exists, remembered per exact path text until
  // ClearFileCache.
  bool FileExists(const char* path);
  void ClearFileCache();

  // Take over the handler and replace the one of the same name. A null name
  // deletes the handler and gives false.
  bool RegisterElementHandler(const char* name, IStartHandler* handler);
  bool RegisterElementEndHandler(const char* name, IEndHandler* handler);
  void UnregisterElementHandler(const char* name);
  void UnregisterElementEndHandler(const char* name);
  void ClearElementHandlers();
  // ClearElementHandlers, then the built-in elements again.
  void ResetElementHandlers();
  void RegisterDefaultElementHandlers();

  // Reads an integer attribute that may be a formula ("12", "2*4", "3.7"
  // gives 3), saturated to the int range; an absent attribute gives 0. False,
  // with "Line <n>:'<text>' is an invalid formula." logged, when the text is
  // neither an integer nor a formula whose result is a number.
  bool GetIntOrFormulaAttribute(const Containers::IConstNamedAttributes& attributes, const char* name, int& result);

  // Content recording, for the start and end handlers of a client: the
  // elements that follow, after definitions, variables and templates, are
  // recorded instead of handled until StopRecordingContent, which hands the
  // recording over (null when none was started) and gives back the
  // attributes passed to StartRecordingContent through attributes (when not
  // null). A second start while recording is ignored.
  void StartRecordingContent(Containers::CNamedAttributes* attributes);
  IParsedTemplate* StopRecordingContent(Containers::CNamedAttributes** attributes);

  // Path attributes, resolved against the root folder: new[] texts that the
  // caller deletes with delete[], or null. Name parts are joined without
  // separator. A variant missing from the skin is looked for by inserting the
  // missing parts before the extension of a shorter attribute's file; the
  // first candidate that exists wins (existence tests are cached).
  //
  // The attribute named by all parts, without existence test.
  char* GetComposedPathAttribute(const Containers::IConstNamedAttributes& attributes,
                                 const std::vector<const char*>& parts);
  // The attribute of parts 0..k with parts k+1..n inserted, for k from n
  // down to 0: the first that exists.
  char* FindComposedPathFile(const Containers::IConstNamedAttributes& attributes,
                             const std::vector<const char*>& parts);
  // The attribute of all parts, else the first existing candidate of ever
  // fewer parts.
  char* FindPathAttribute(const Containers::IConstNamedAttributes& attributes, const std::vector<const char*>& parts);
  // The attribute of all parts and suffixes, else the first existing
  // candidate of ever fewer parts followed by ever fewer suffixes.
  char* FindSuffixedPathAttribute(const Containers::IConstNamedAttributes& attributes,
                                  const std::vector<const char*>& parts, const std::vector<const char*>& suffixes);
  // The attribute name + suffix, else the attribute name with the insertion
  // before its extension; no existence test. Suffix and insertion may be
  // null.
  char* GetSuffixedPathAttribute(const Containers::IConstNamedAttributes& attributes, const char* name,
                                 const char* suffix, const char* insertion);

  CPublicState& GetPublicState() { return m_publicState; }
  const char* GetRootFolder() const { return m_rootFolder; }
  const char* GetCurrentFile() const { return m_currentFile; }

  // The dispatch of one element, from the reader or from a template replay.
  bool DispatchStartElement(const char* name, Containers::CNamedAttributes& attributes) override;
  bool DispatchEndElement(const char* name) override;
  // Every attribute the preprocessor writes - a replay's, a value that
  // variables change, a definition's default - is taken from the
  // substitution budget here; false once it is spent (logged, and the parse
  // cut short) or the parse was cut short.
  bool TakeAttribute(const char* name, const char* value) override;
  // Every formula a parse compiles, the handlers' too, is taken from the
  // parse's formula budget here before it is compiled; false once it is
  // spent (logged, and the parse cut short) or the parse was cut short.
  bool TakeFormula(const char* formula);

private:
  using CStartHandlers = Containers::TTextKeyMap<std::unique_ptr<IStartHandler>>;
  using CEndHandlers = Containers::TTextKeyMap<std::unique_ptr<IEndHandler>>;
  using CFileCache = Containers::TTextKeyMap<bool>;

  struct CLocalVariable
  {
    int depth;
    Core::CCharString name;
  };

  // What a start left open for its end to close.
  struct COpenElement
  {
    // The start was refused: its end is swallowed.
    bool refused;
  };

  // The reader's callbacks.
  void characters(const XMLCh* const chars, const XMLSize_t length) override;
  void startElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname,
                    const xercesc::Attributes& attributes) override;
  void endElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname) override;
  void setDocumentLocator(const xercesc::Locator* const locator) override;
  void error(const xercesc::SAXParseException& exception) override;
  void fatalError(const xercesc::SAXParseException& exception) override;
  void warning(const xercesc::SAXParseException& exception) override;
  xercesc::InputSource* resolveEntity(const XMLCh* const publicId, const XMLCh* const systemId) override;
  // The declarations of a file's document type, each weighed against the
  // parse's expansion budget before it can be used.
  void internalEntityDecl(const XMLCh* const name, const XMLCh* const value) override;
  void externalEntityDecl(const XMLCh* const name, const XMLCh* const publicId, const XMLCh* const systemId) override;
  void attributeDecl(const XMLCh* const elementName, const XMLCh* const attributeName, const XMLCh* const type,
                     const XMLCh* const mode, const XMLCh* const value) override;

  // What the parser does with the elements it reads. One mode at a time:
  // a mode is entered only by a handler, and handlers run only in
  // kHandling, so a body being defined or recorded never starts another.
  enum class EMode
  {
    // Elements go, through definitions, variables and templates, to their
    // handlers.
    kHandling,
    // DEFINE's body: every element defines its name.
    kDefining,
    // UNDEFINE's body: every element removes its name's definition.
    kUndefining,
    // TEMPLATE's body is recorded into the templates map.
    kRecordingTemplate,
    // REPEAT's body is recorded, to be replayed at its end.
    kRecordingRepeat,
    // A client's content recording: as kHandling, but what would reach a
    // handler is recorded instead.
    kRecordingContent,
  };

  // The dispatch proper, one function per mode; chain holds the defined
  // names a start went through.
  bool StartDispatch(const char* name, Containers::CNamedAttributes& attributes,
                     std::vector<Core::CCharString>& chain, bool& refused);
  bool StartDefining(const char* name, Containers::CNamedAttributes& attributes, bool& refused);
  bool StartHandling(const char* name, Containers::CNamedAttributes& attributes,
                     std::vector<Core::CCharString>& chain, bool& refused);
  // A defined element: its base dispatched in its place, unless the chain
  // of definitions loops or grows too long (refused, logged).
  bool StartDefined(const char* name, const char* base, Containers::CNamedAttributes& attributes,
                    std::vector<Core::CCharString>& chain, bool& refused);
  // An element after substitution: a template's instance, recorded content
  // or the handler's start.
  bool StartElement(const char* name, Containers::CNamedAttributes& attributes);
  bool EndDispatch(const char* name, int chainLength);
  // True when the end belongs to the recorded body (recorded), false when it
  // closes the recording element itself.
  static bool EndRecording(CTemplateParser& recorder, const char* name, const char* element);
  bool EndHandling(const char* name, int chainLength);
  // Back to kHandling from mode, when the parser is in it.
  void LeaveMode(EMode mode);
  bool CheckRoot(const char* name);
  bool CallStartHandler(const char* name, Containers::CNamedAttributes& attributes);
  bool CallEndHandler(const char* name);
  // Takes the file's size from the parse's byte budget; false, taking
  // nothing, when it would pass kMaxBytesRead.
  bool TakeFileBytes(const char* path);
  // Counts one element against the parse's budget; false once it is spent
  // (which cuts the parse short) or the parse was cut short.
  bool TakeFromBudget();
  // Reads the file with the reader until its end or until the parse is cut
  // short.
  void Read(xercesc::SAX2XMLReader& reader, const xercesc::InputSource& source);
  // What a file's reader may leave open when it stops early.
  struct CFileState
  {
    std::size_t openElements;
    std::size_t openInstances;
    int depth;
    int contentDepth;
    EMode mode;
  };
  CFileState GetFileState() const;
  // Closes what the file left open, back to the state before it.
  void CloseFile(const CFileState& before);
  void PopLocalVariables();
  // Substitutes the variables in the attributes, each changed value taken
  // through TakeAttribute; false (logged) when a value would grow too long or
  // the substitution budget is spent.
  bool SubstituteVariables(const char* name, Containers::CNamedAttributes& attributes);
  // The base of the element's definition, null when it has none, after
  // copying the definition's defaults into the attributes through
  // TakeAttribute (which cuts the parse short once the budget is spent).
  const char* AddDefinedDefaults(const char* name, Containers::CNamedAttributes& attributes);
  // The substitution budget is spent: logged, and the parse cut short.
  void ReportSubstitutionSpent();
  // Replays one REPEAT iteration with the index text.
  void RepeatOnce(IParsedTemplate& body, const char* indexName, const char* index);
  char* ResolvePath(const Containers::IConstNamedAttributes& attributes, const char* name) const;
  // The preprocessor state of Reset and EndParse, and what a parse that
  // ended early left behind.
  void ClearParseState();

  // A declaration the expansion budget refused stops the parse: logged, and
  // the reader left at once (it would expand what was declared).
  void Weigh(CExpansionBudget::EVerdict verdict, const XMLCh* name);
  // The current file, relative to the root folder.
  Core::CCharString GetShownFile() const;
  void Log(int kind, const char* text);
  // Logs what the report's reader needs whatever came before it: what made
  // the parse fail or cut it short.
  void LogClosing(int kind, const char* text);
  // Logs the error after which nothing further of the parse, or of the file
  // being read, is read.
  void LogEnd(const char* text);
  // Logs what compose() gives, composed only when the log keeps messages of
  // the kind: one that would only be counted costs no work to build.
  template <class TCompose>
  void LogComposed(int kind, const TCompose& compose);
  // A fatal error tells the NUL character that cut the file short, if one
  // did.
  void LogReaderMessage(int kind, const char* prefixFormat, const xercesc::SAXParseException& exception,
                        bool fatal = false);
  xercesc::XMLTranscoder* GetTranscoder();
  void ConfigureReader(xercesc::SAX2XMLReader& reader);

  bool OnDefineStart(const Containers::IConstNamedAttributes& attributes);
  bool OnDefineEnd();
  bool OnUndefineStart(const Containers::IConstNamedAttributes& attributes);
  bool OnUndefineEnd();
  bool OnTemplateStart(const Containers::IConstNamedAttributes& attributes);
  bool OnTemplateEnd();
  bool OnInclude(const Containers::IConstNamedAttributes& attributes);
  bool OnIncludeOnce(const Containers::IConstNamedAttributes& attributes);
  bool OnVariable(const Containers::IConstNamedAttributes& attributes);
  bool OnLocalVariable(const Containers::IConstNamedAttributes& attributes);
  bool OnRepeatStart(const Containers::IConstNamedAttributes& attributes);
  bool OnRepeatEnd();
  bool OnScript(const Containers::IConstNamedAttributes& attributes);

  CFileCache m_fileCache;
  CStartHandlers m_startHandlers;
  CEndHandlers m_endHandlers;
  CoreUtilities::CMemMessageLog* m_log;
  bool m_success = true;
  Core::CCharString m_currentElementName;
  bool m_rootSeen = false;
  CDefineParser m_definitions;
  CTemplateParser m_templateRecorder;
  CTemplateParser m_repeatRecorder;
  int m_repeatCount = 0;
  int m_repeatStart = 0;
  Core::CCharString m_indexList;
  Core::CCharString m_indexName;
  // Present exactly while the mode is kRecordingContent.
  std::unique_ptr<CTemplateParser> m_contentRecorder;
  Containers::CNamedAttributes* m_recordedAttributes = nullptr;
  int m_contentDepth = 0;
  EMode m_mode = EMode::kHandling;
  // The depth of the DEFINE or UNDEFINE element whose body is being read.
  int m_modeDepth = 0;
  xercesc::SAX2XMLReader* m_currentReader = nullptr;
  const xercesc::Locator* m_locator = nullptr;
  Containers::CNamedAttributes m_variables;
  Core::CCharString m_rootElementName;
  Core::CCharString m_currentFile;
  Core::CCharString m_rootFolder;
  std::set<Core::CCharString> m_includedOnce;
  std::vector<std::unique_ptr<IParsedTemplateInstance>> m_openInstances;
  std::vector<CLocalVariable> m_localVariables;
  int m_depth = 0;
  CPublicState m_publicState{*this};

  // The files being read, outermost first.
  std::vector<Core::CCharString> m_openFiles;
  std::vector<COpenElement> m_openElements;
  // Starts in progress and open elements, against kMaxElementDepth.
  int m_nesting = 0;
  long m_dispatched = 0;
  int m_filesRead = 0;
  long long m_bytesRead = 0;
  long long m_formulaCharacters = 0;
  bool m_fileReadsReported = false;
  IElementCheck* m_elementCheck = nullptr;
  CExpansionBudget m_expansion;
  CSubstitutionBudget m_substitution;
  // The depth, the element, the expansion or the substitution budget was
  // met: nothing more is read.
  bool m_cutShort = false;
  std::unique_ptr<xercesc::XMLTranscoder> m_utf8;
};

} // namespace Tessel::SkinEngine
