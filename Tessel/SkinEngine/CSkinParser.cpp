/*
 * Reads a skin's XML with a Xerces SAX2 reader and turns its elements into calls to registered
 * start and end handlers, expanding variables, definitions, templates and repeats on the way. A
 * reader callback goes through DispatchStartElement or DispatchEndElement to a switch on m_mode,
 * which records the element, stores it as a definition or handles it; includes start a nested
 * reader over the same state. Two flags are shared by the nested files: m_success only turns false
 * during a parse, and m_cutShort makes every open reader stop at its next token. Reset must come
 * before ParseFile, as m_success, the budgets and the counters carry over from one file to the
 * next until they are cleared.
 */
#include "Tessel/SkinEngine/CSkinParser.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include <sys/stat.h>

#include <xercesc/framework/LocalFileInputSource.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/XMLPScanToken.hpp>
#include <xercesc/sax/Locator.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/TransService.hpp>
#include <xercesc/util/XMLExceptMsgs.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "foundation/Containers/NamedAttributeReads.h"
#include "foundation/Containers/ReplaceVariables.h"
#include "foundation/Core/CCharStringTokenizer.h"
#include "foundation/Core/FloatToString.h"
#include "foundation/Core/IntToString.h"
#include "foundation/Core/TArgReturnCommand.h"
#include "foundation/Core/TReturnCommand.h"
#include "foundation/CoreUtilities/CFilePath.h"
#include "foundation/CoreUtilities/CMemMessageLog.h"
#include "foundation/Serialization/IReadDataStream.h"
#include "foundation/Serialization/IWriteDataStream.h"
#include "Tessel/SkinEngine/CChargedAttributes.h"
#include "Tessel/SkinEngine/CFormulaSyntaxTree.h"
#include "Tessel/SkinEngine/CXMLFileDecoder.h"
#include "Tessel/SkinEngine/CXMLNamedAttributes.h"
#include "Tessel/SkinEngine/CXercesPlatform.h"
#include "Tessel/SkinEngine/FormulaCompiler.h"

namespace Tessel::SkinEngine {

using CoreUtilities::CMemMessageLog;

namespace {

// Entity references a file may expand: far above what a skin needs. What
// they expand to is the expansion budget's.
constexpr XMLSize_t kEntityExpansionLimit = 10000;

// The most characters of a file's first line, up to its first '>', that the
// XML reader decodes before it knows the file's encoding (its block of
// characters, less one): a longer declaration fails the reader as it
// starts, before the parse.
constexpr int kLongestFirstLine = (16 << 10) - 1;

// Thrown from a declaration's callback to leave the reader at once: it would
// go on to expand what was declared (an attribute default, the content).
struct SExpansionRefused
{
};

using CStartCommand = Core::TArgReturnCommand<CSkinParser, bool, const Containers::IConstNamedAttributes&>;
using CEndCommand = Core::TReturnCommand<CSkinParser, bool>;

// The constant value of a formula; false when it does not compile (why in
// refusal) or its result is not a number.
bool EvaluateFormula(const char* formula, float& value, EFormulaRefusal& refusal)
{
  // Owned here: only the number is taken out, and the compiled formula is gone when the function
  // returns.
  const std::unique_ptr<Math::IConstant> constant(BuildConstantFromFormula(formula, &refusal));
  if (constant == nullptr)
    return false;
  value = constant->GetValue();
  // Only NaN is turned down. An infinite result passes, so callers that need an int must bring it
  // into range themselves, as SaturatedInt and the range test in OnVariable do. The value has been
  // written even when this returns false.
  return !std::isnan(value);
}

// What a message quotes of a formula or a name, in bytes: a value of a skin
// may hold a megabyte, which the log and the report's alert would carry
// whole.
constexpr int kQuotedLength = 64;

// The text as a message quotes it: its first kQuotedLength bytes, cut before
// a character that would not fit whole, and "..." when there is more.
Core::CCharString Quoted(const char* text)
{
  // Measured in bytes, not characters, so a text of exactly 64 bytes is quoted whole.
  const int length = Core::CCharString::StringLength(text);
  if (length <= kQuotedLength)
    return Core::CCharString(text);
  // Example: in a text of 70 bytes, a three-byte character occupies bytes 63 to 65. Byte 64 is a
  // continuation byte, so the cut moves back to 63, where the character starts; 63 bytes are kept
  // and "..." follows.
  int cut = kQuotedLength;
  // Back to the first byte of a UTF-8 character.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
    --cut;
  Core::CCharString quoted;
  quoted.AppendBuffer(text, cut);
  quoted.Append("...");
  return quoted;
}

// The error for a formula that did not give a number, after what locates it,
// with the bound it passed if it was refused for one.
Core::CCharString InvalidFormula(const Core::CCharString& where, const char* formula, EFormulaRefusal refusal)
{
  Core::CCharString message(where);
  message.Append("'");
  message.AppendString(Quoted(formula));
  message.Append("' is an invalid formula.");
  return WithFormulaRefusal(message, refusal);
}

// Where the file's first NUL character lies (line and column from 1, as the
// XML reader counts them: a line ends at LF, CR LF or CR), when it lies at or
// before the line and column given. The reader takes one for the end of its
// input and reports only what that cut short ("unterminated comment").
bool FindNulCharacter(const char* path, XMLFileLoc line, XMLFileLoc column, XMLFileLoc& nulLine, XMLFileLoc& nulColumn)
{
  // Decodes the file a second time, independently of the reader that failed on it, so this is
  // worth calling only once an error is known.
  CXMLFileDecoder decoder(path);
  std::u16string units;
  XMLFileLoc atLine = 1;
  XMLFileLoc atColumn = 1;
  // Kept outside the loop over the blocks, so that a CR ending one block and an LF starting the
  // next still count as one line end.
  bool afterReturn = false;
  while (decoder.Read(units))
  {
    for (const char16_t unit : units)
    {
      // Checked before the character itself: a NUL exactly at the given position is still found,
      // and one past it is not blamed for an error that came earlier.
      if (atLine > line || (atLine == line && atColumn > column))
        return false;
      if (unit == 0)
      {
        nulLine = atLine;
        nulColumn = atColumn;
        return true;
      }
      const bool lineFeedOfReturn = unit == u'\n' && afterReturn;
      afterReturn = unit == u'\r';
      if (lineFeedOfReturn)
        continue;
      if (unit == u'\n' || unit == u'\r')
      {
        ++atLine;
        atColumn = 1;
      }
      else
      {
        // Columns count UTF-16 units: a character written as a surrogate pair advances the column
        // by two.
        ++atColumn;
      }
    }
  }
  return false;
}

// Truncated toward zero, saturated to the int range (a plain conversion of a
// value out of range is undefined).
int SaturatedInt(float value)
{
  // 2147483648.0f is 2 to the power 31, which a float holds exactly, while INT_MAX has no exact
  // float; hence >= against the first value past the range. NaN would pass both tests and reach
  // the cast, so callers must have excluded it, as EvaluateFormula does.
  if (value >= 2147483648.0f)
    return INT_MAX;
  if (value <= -2147483648.0f)
    return INT_MIN;
  // 2.7 gives 2 and -2.7 gives -2.
  return static_cast<int>(value);
}

// Concatenates the parts of the half-open range [from, to). A range that starts at or past the end
// gives an empty string, which FindComposedPathFile relies on when no part is left to insert.
Core::CCharString Join(const std::vector<const char*>& parts, std::size_t from, std::size_t to)
{
  Core::CCharString joined;
  for (std::size_t i = from; i < to && i < parts.size(); ++i)
    joined.Append(parts[i]);
  return joined;
}

} // namespace

// Takes a callable instead of a text: without a log it is not run, so the message is never put
// together.
template <class TCompose>
void CSkinParser::LogComposed(int kind, const TCompose& compose)
{
  if (m_log != nullptr)
    m_log->LogComposed(kind, compose);
}

bool CSkinParser::CPublicState::Serialize(Serialization::IWriteDataStream& stream) const
{
  // Both strings are written before the results are combined, so a failure of the first does not
  // keep the second from the stream.
  const bool root = stream.WriteString("rootFilePath", m_parser.m_rootFolder);
  const bool file = stream.WriteString("currentFile", m_parser.m_currentFile);
  return root && file;
}

bool CSkinParser::CPublicState::DeSerialize(const Serialization::IReadDataStream& stream)
{
  char* root = nullptr;
  char* file = nullptr;
  // As in Serialize, both reads are tried. A pointer is used only if its own read succeeded;
  // otherwise null is attached, so that a path from before does not pass for the one just read.
  const bool rootRead = stream.ReadString("rootFilePath", root);
  const bool fileRead = stream.ReadString("currentFile", file);
  m_parser.m_rootFolder.Attach(rootRead ? root : nullptr);
  m_parser.m_currentFile.Attach(fileRead ? file : nullptr);
  return rootRead && fileRead;
}

// The log may be null; the logging methods check for it. The repeat recorder is given no
// inner-content name, so a REPEAT body has no place at which its replay would pause.
CSkinParser::CSkinParser(CoreUtilities::CMemMessageLog* log)
  : m_log(log),
    m_definitions(log),
    m_templateRecorder("TEMPLATE", "TEMPLATE_INNER_CONTENT", log),
    m_repeatRecorder("REPEAT", nullptr, log)
{
  RegisterDefaultElementHandlers();
}

// Goes through ClearParseState for its order: open instances are released before the templates
// they refer to, whatever order the members are declared in.
CSkinParser::~CSkinParser() { ClearParseState(); }

// ---------------------------------------------------------------------------
// Parsing

bool CSkinParser::Parse(const char* path)
{
  // The entry for a root file. The state is cleared before and after, also when the reader library
  // could not be initialized, so no template, definition or variable is carried into the next
  // parse.
  bool result = Reset();
  if (result)
  {
    CoreUtilities::CFilePath normalized(path);
    normalized.Normalize();
    const std::unique_ptr<char[]> folder(normalized.GetDirectory());
    // Set once, from the root file. Includes do not change it, so path attributes in an included
    // file are resolved against the root file's folder and not against the included file's own.
    m_rootFolder = folder.get();
    result = ParseFile(path);
  }
  EndParse();
  return result;
}

bool CSkinParser::Reset()
{
  const bool initialized = CXercesPlatform::Initialize();
  if (!initialized)
    LogEnd("Unknown internal error");
  // Done even when the initialization failed, so that the state is empty either way.
  ClearParseState();
  // Must be set here: the rest of the parse only ever lowers it, and ClearParseState leaves it
  // alone.
  m_success = true;
  return initialized;
}

void CSkinParser::EndParse()
{
  ClearParseState();
  m_rootFolder.Clear(false);
}

// Empties what belongs to one parse: recordings, variables, depths, budgets and the cut-short
// flag. It leaves m_success, the root folder, the handlers and the file cache as they are; Reset
// and EndParse deal with the first two.
void CSkinParser::ClearParseState()
{
  m_definitions.Clear();
  // Replays refer to the templates about to go: they go first.
  m_openInstances.clear();
  m_templateRecorder.Clear();
  m_repeatRecorder.Clear();
  m_repeatCount = 0;
  m_repeatStart = 0;
  m_indexList.Clear(false);
  m_indexName.Clear(false);
  m_includedOnce.clear();
  m_contentRecorder.reset();
  m_recordedAttributes = nullptr;
  m_contentDepth = 0;
  m_variables.Clear();
  m_localVariables.clear();
  m_rootSeen = false;
  m_mode = EMode::kHandling;
  m_modeDepth = 0;
  m_depth = 0;
  m_openElements.clear();
  m_nesting = 0;
  m_dispatched = 0;
  m_filesRead = 0;
  m_bytesRead = 0;
  m_formulaCharacters = 0;
  m_fileReadsReported = false;
  m_cutShort = false;
  m_expansion.Reset();
  m_substitution.Reset();
}

// Reads one file, the root or an include, and puts back the name and the locator of the file
// around it, so that messages logged after an include name the including file again.
bool CSkinParser::ParseFile(const char* path)
{
  if (!CXercesPlatform::Initialize())
  {
    LogEnd("Unknown internal error");
    return false;
  }
  const Core::CCharString savedFile(m_currentFile);
  // The nested reader sets m_locator to its own locator, which ends with that reader; the saved
  // one is still valid, as the outer reader is in the middle of its parse.
  const xercesc::Locator* savedLocator = m_locator;
  CoreUtilities::CFilePath normalized(path);
  normalized.Normalize();
  // Set before RefuseFile, which compares this normalized path with the open files and names the
  // file in its messages.
  m_currentFile = normalized.GetString();

  const bool result = !RefuseFile(path) && ReadFile(path);
  m_currentFile = savedFile;
  m_locator = savedLocator;
  return result;
}

// True when the file is not to be read, the reason then logged or already logged before. The
// checks run from the plainest to the one with an effect: the bytes are charged last, so a file
// refused for another reason costs nothing. Only the byte limit cuts the whole parse short; after
// the other refusals reading goes on, though the failed include makes the parse fail.
bool CSkinParser::RefuseFile(const char* path)
{
  bool reading = false;
  // Compares normalized paths, so that a file reached by a different spelling of its path is
  // recognized as the one being read.
  for (const Core::CCharString& open : m_openFiles)
    reading = reading || open == m_currentFile;
  if (!FileExists(path))
  {
    LogComposed(CMemMessageLog::kError, [path] {
      Core::CCharString message(path);
      message.Append(": file does not exist");
      return message;
    });
  }
  else if (m_filesRead >= kMaxFileReads)
  {
    // Said once: the includes refused after it are as many again, and the
    // skin is read on without them.
    if (!m_fileReadsReported)
    {
      m_fileReadsReported = true;
      Core::CCharString message;
      message.Format("%s: one parse reads at most %d files; no further file is read", path, kMaxFileReads);
      LogEnd(message);
    }
  }
  else if (reading || static_cast<int>(m_openFiles.size()) >= kMaxIncludeDepth)
  {
    LogComposed(CMemMessageLog::kError, [path, reading] {
      Core::CCharString message;
      if (reading)
        message.Format("%s: the file is already being read: it includes itself, and is not read again", path);
      else
        message.Format("%s: files included inside one another more than %d deep are not read", path,
                       kMaxIncludeDepth);
      return message;
    });
  }
  else if (!TakeFileBytes(path))
  {
    Core::CCharString message;
    message.Format("%s: the files of one parse, each counted at every reading, hold at most %lld bytes; nothing "
                   "further is read",
                   GetShownFile().GetString(), kMaxBytesRead);
    LogEnd(message);
    m_success = false;
    m_cutShort = true;
  }
  else
  {
    return false;
  }
  return true;
}

bool CSkinParser::TakeFileBytes(const char* path)
{
  struct stat status = {};
  // A file that cannot be measured is left to the reader, which fails on it.
  const long long size = ::stat(path, &status) == 0 ? static_cast<long long>(status.st_size) : 0;
  // Written as a subtraction so that the sum cannot overflow. With 100 bytes left, a file of 100
  // is taken and one of 101 is refused; a refused file is not added to the total.
  if (size > kMaxBytesRead - m_bytesRead)
    return false;
  m_bytesRead += size;
  return true;
}

// Wraps one reading in its bookkeeping. Every exception is caught here, so the lines after the
// catches run however the reading ended, and none gets through to the outer reader when this file
// is an include. After an exception the result is still false, which fails the element that
// included the file.
bool CSkinParser::ReadFile(const char* path)
{
  bool result = false;
  xercesc::SAX2XMLReader* savedReader = m_currentReader;
  // Taken before the reader starts, so CloseFile can tell the elements this file left open from
  // those of the files around it.
  const CFileState before = GetFileState();
  ++m_filesRead;
  // Popped again below. While it is on the list, RefuseFile recognizes an include of the same file
  // as a cycle, and the length of the list is the include depth.
  m_openFiles.push_back(m_currentFile);
  m_expansion.StartFile(path);
  try
  {
    // An SExpansionRefused thrown from here needs no handling: Weigh has logged the reason and cut
    // the parse short before throwing.
    result = ReadWithOwnReader(path);
  }
  catch (const SExpansionRefused&)
  {
  }
  // The reader's own allocations fail as OutOfMemoryException, the
  // parser's and the handlers' as std::bad_alloc.
  catch (const xercesc::OutOfMemoryException&)
  {
    RanOutOfMemory();
  }
  catch (const std::bad_alloc&)
  {
    RanOutOfMemory();
  }
  // What fails the reader as it starts escapes the parse: a first line it
  // cannot decode, a file it cannot read.
  catch (const xercesc::XMLException& exception)
  {
    LogReaderFailure(exception);
  }
  catch (...)
  {
    LogEnd("Internal error");
  }
  m_openFiles.pop_back();
  // The reader of this file is already destroyed at this point, so the pointer must not be left on
  // it.
  m_currentReader = savedReader;
  // Comes after the catches because the elements left open by an exception are cleaned up here
  // too.
  CloseFile(before);
  return result;
}

// The file read by a reader of its own, the current one while it reads;
// whether the parse still succeeds.
bool CSkinParser::ReadWithOwnReader(const char* path)
{
  // Outlives the reader, which refers to it.
  xercesc::SecurityManager securityManager;
  securityManager.setEntityExpansionLimit(kEntityExpansionLimit);
  const std::unique_ptr<xercesc::SAX2XMLReader> reader(xercesc::XMLReaderFactory::createXMLReader());
  // The scanner without schema support (never used here): the default
  // one holds every attribute value four times over in UTF-16 while the
  // element is read, this one twice, which a hostile attribute of
  // megabytes makes the most of a parse's memory.
  reader->setProperty(xercesc::XMLUni::fgXercesScannerName, const_cast<XMLCh*>(xercesc::XMLUni::fgDGXMLScanner));
  reader->setProperty(xercesc::XMLUni::fgXercesSecurityManager, &securityManager);
  ConfigureReader(*reader);
  // Valid until ReadWithOwnReader returns or throws; ReadFile then puts the outer reader back.
  m_currentReader = reader.get();
  // A local file by its name, never a URL.
  xercesc::TranscodeFromStr name(reinterpret_cast<const XMLByte*>(path), std::strlen(path), "UTF-8");
  const xercesc::LocalFileInputSource source(name.str());
  Read(*reader, source);
  // The state of the whole parse, not of this file alone: an include without errors still gives
  // false if something failed before it.
  return m_success;
}

// Said once, in the file where it happened: the parse stops, as what
// follows would run out again.
void CSkinParser::RanOutOfMemory()
{
  LogEnd("Out of memory");
  m_success = false;
  // The flag is shared by the nested readers, so the files that include this one stop as well,
  // each at its next token.
  m_cutShort = true;
}

void CSkinParser::LogReaderFailure(const xercesc::XMLException& exception)
{
  Core::CCharString message;
  if (exception.getCode() == xercesc::XMLExcepts::Reader_CouldNotDecodeFirstLine)
  {
    // The number shown is kLongestFirstLine: 16 * 1024 - 1 = 16383.
    message.Format("%s: its first line could not be decoded: the XML reader reads it, up to its first '>', before it "
                   "knows the encoding: in ASCII (or UTF-16, UCS-4, EBCDIC) and at most %d characters",
                   GetShownFile().GetString(), kLongestFirstLine);
  }
  else
  {
    Core::CCharString reason;
    CXMLNamedAttributes::Transcode(GetTranscoder(), exception.getMessage(), reason);
    message.Format("%s: the XML reader could not start: %s", GetShownFile().GetString(), reason.GetString());
  }
  LogEnd(message);
}

// Drives the reader to the end of the file, to a fatal error or to a cut. A handler that sets
// m_cutShort does so inside parseNext, so the flag is seen as soon as that token is finished.
void CSkinParser::Read(xercesc::SAX2XMLReader& reader, const xercesc::InputSource& source)
{
  // Token by token, so that a parse cut short stops reading at once: what
  // follows would only be refused, however much of it there is.
  xercesc::XMLPScanToken token;
  // False when not even the part before the root element could be scanned; there is then nothing
  // to continue.
  if (!reader.parseFirst(source, token))
    return;
  while (!m_cutShort)
    if (!reader.parseNext(token))
      return;
  // Reached only when the parse was cut short: the scan was left midway and must be reset for the
  // reader to let go of its input. When parseNext returns false the scan has already ended.
  reader.parseReset(token);
}

void CSkinParser::ConfigureReader(xercesc::SAX2XMLReader& reader)
{
  // The parser itself receives all four kinds of callback: elements, errors, entity requests and
  // declarations.
  reader.setContentHandler(this);
  reader.setErrorHandler(this);
  // Nothing outside the file is ever read: no external DTD, entity or
  // schema; the resolver refuses what is asked of it.
  reader.setEntityResolver(this);
  // Needed for the expansion limit: it makes the reader report each entity and attribute default
  // as it is declared, which is where Weigh can stop it.
  reader.setDeclarationHandler(this);
  reader.setFeature(xercesc::XMLUni::fgXercesLoadExternalDTD, false);
  reader.setFeature(xercesc::XMLUni::fgXercesDisableDefaultEntityResolution, true);
  reader.setFeature(xercesc::XMLUni::fgXercesSchema, false);
  reader.setFeature(xercesc::XMLUni::fgXercesLoadSchema, false);
}

// Everything CloseFile has to put back if the reader stops before its elements are closed. The
// counts are sizes of stacks that the files of a parse share.
CSkinParser::CFileState CSkinParser::GetFileState() const
{
  return CFileState{m_openElements.size(), m_openInstances.size(), m_depth, m_contentDepth, m_mode};
}

// Undoes what a file left open. After a complete reading each start has had its end, the sizes
// match, and nothing is done.
void CSkinParser::CloseFile(const CFileState& before)
{
  // A reader that stopped early (a fatal error) leaves its elements open.
  if (m_openElements.size() <= before.openElements)
    return;
  // Example: 2 elements were open before the file and 5 are when its reader stops. The 3 left over
  // come off the nesting, and the list shrinks to 2.
  m_nesting -= static_cast<int>(m_openElements.size() - before.openElements);
  m_openElements.resize(before.openElements);
  // Dropped innermost first and without Continue: what remained of these templates after their
  // pause is not replayed.
  while (m_openInstances.size() > before.openInstances)
    m_openInstances.pop_back();
  // Must precede PopLocalVariables, which compares the variables' depths with m_depth to find
  // those that ended with the file.
  m_depth = before.depth;
  PopLocalVariables();
  // Bodies opened in the file end with it; a recording that ended in the
  // file stays ended.
  if (m_mode != before.mode)
  {
    switch (m_mode)
    {
    case EMode::kRecordingTemplate:
      m_templateRecorder.CloseRecording();
      break;
    case EMode::kRecordingRepeat:
      m_repeatRecorder.Clear();
      break;
    case EMode::kRecordingContent:
      m_contentRecorder.reset();
      m_recordedAttributes = nullptr;
      break;
    case EMode::kHandling:
    case EMode::kDefining:
    case EMode::kUndefining:
      break;
    }
    // Goes back to defining or undefining if that was the mode before. A recording mode is not
    // restored: its recording may have been ended inside the file, and handling is the mode that
    // needs no recorder.
    m_mode = before.mode == EMode::kDefining || before.mode == EMode::kUndefining ? before.mode : EMode::kHandling;
  }
  m_contentDepth = before.contentDepth;
}

bool CSkinParser::FileExists(const char* path)
{
  // Answered without a look at the disk and without an entry in the cache.
  if (path == nullptr || *path == 0)
    return false;
  if (const bool* cached = m_fileCache.Find(path))
    return *cached;
  // A folder (an empty or "." file attribute names the skin's own) is no
  // file: the XML reader would fail on it, and leak its input.
  const bool exists = CoreUtilities::CFilePath::IsFile(path);
  // Misses are cached too: a file created after the first question stays missing until
  // ClearFileCache is called.
  m_fileCache.TryEmplace(path, exists);
  return exists;
}

// The cache outlives a parse, as ClearParseState leaves it alone. Whoever changes files on disk
// between parses must call this for the change to be seen.
void CSkinParser::ClearFileCache() { m_fileCache.Clear(); }

// An empty name turns the root check off; see CheckRoot.
void CSkinParser::SetRootElementName(const char* name) { m_rootElementName = name; }

// ---------------------------------------------------------------------------
// Handlers

bool CSkinParser::RegisterElementHandler(const char* name, IStartHandler* handler)
{
  // Ownership is taken before the name is checked, so the handler is deleted even when the
  // registration fails. Registering a name again replaces and deletes the handler it had.
  std::unique_ptr<IStartHandler> owned(handler);
  if (name == nullptr)
    return false;
  *m_startHandlers.TryEmplace(name).first = std::move(owned);
  return true;
}

bool CSkinParser::RegisterElementEndHandler(const char* name, IEndHandler* handler)
{
  // As for start handlers: the parser owns the handler from here on, whether or not it is
  // registered.
  std::unique_ptr<IEndHandler> owned(handler);
  if (name == nullptr)
    return false;
  *m_endHandlers.TryEmplace(name).first = std::move(owned);
  return true;
}

void CSkinParser::UnregisterElementHandler(const char* name)
{
  m_startHandlers.Erase(name);
}

void CSkinParser::UnregisterElementEndHandler(const char* name)
{
  m_endHandlers.Erase(name);
}

// Removes the built-in elements as well: after it, INCLUDE or TEMPLATE are unknown tags until
// ResetElementHandlers brings them back.
void CSkinParser::ClearElementHandlers()
{
  m_startHandlers.Clear();
  m_endHandlers.Clear();
}

void CSkinParser::ResetElementHandlers()
{
  // Clearing first drops the handlers added from outside and any that had replaced a built-in one.
  ClearElementHandlers();
  RegisterDefaultElementHandlers();
}

// Only elements with a body to close, DEFINE, UNDEFINE, TEMPLATE and REPEAT, have an end handler.
// The others do their work at the start, and CallEndHandler accepts an element without one. Having
// a start handler here also makes a name reserved for StartDefining.
void CSkinParser::RegisterDefaultElementHandlers()
{
  RegisterElementHandler("INCLUDE", new CStartCommand(this, &CSkinParser::OnInclude));
  RegisterElementHandler("INCLUDE_ONCE", new CStartCommand(this, &CSkinParser::OnIncludeOnce));
  RegisterElementHandler("DEFINE", new CStartCommand(this, &CSkinParser::OnDefineStart));
  RegisterElementEndHandler("DEFINE", new CEndCommand(this, &CSkinParser::OnDefineEnd));
  RegisterElementHandler("UNDEFINE", new CStartCommand(this, &CSkinParser::OnUndefineStart));
  RegisterElementEndHandler("UNDEFINE", new CEndCommand(this, &CSkinParser::OnUndefineEnd));
  RegisterElementHandler("TEMPLATE", new CStartCommand(this, &CSkinParser::OnTemplateStart));
  RegisterElementEndHandler("TEMPLATE", new CEndCommand(this, &CSkinParser::OnTemplateEnd));
  RegisterElementHandler("VARIABLE", new CStartCommand(this, &CSkinParser::OnVariable));
  RegisterElementHandler("LOCAL_VARIABLE", new CStartCommand(this, &CSkinParser::OnLocalVariable));
  RegisterElementHandler("REPEAT", new CStartCommand(this, &CSkinParser::OnRepeatStart));
  RegisterElementEndHandler("REPEAT", new CEndCommand(this, &CSkinParser::OnRepeatEnd));
  RegisterElementHandler("SCRIPT", new CStartCommand(this, &CSkinParser::OnScript));
}

bool CSkinParser::CallStartHandler(const char* name, Containers::CNamedAttributes& attributes)
{
  if (const std::unique_ptr<IStartHandler>* handler = m_startHandlers.Find(name))
    return (*handler)->Execute(attributes);
  // An unknown element is not an error: it is mentioned, the parse still succeeds, and the
  // elements inside it are dispatched as usual.
  LogComposed(CMemMessageLog::kInformation, [name] {
    Core::CCharString message("Skipping '");
    message.Append(name);
    message.Append("': unknown tag");
    return message;
  });
  return true;
}

bool CSkinParser::CallEndHandler(const char* name)
{
  // No handler counts as success, since many elements need nothing at their end.
  const std::unique_ptr<IEndHandler>* handler = m_endHandlers.Find(name);
  return handler == nullptr || (*handler)->Execute();
}

// ---------------------------------------------------------------------------
// Dispatch

bool CSkinParser::TakeFromBudget()
{
  // Once the parse is cut short, for whatever reason, nothing more is granted and nothing more is
  // logged.
  if (m_cutShort)
    return false;
  // Exactly kElementBudget units are granted. They are taken by started elements and also by each
  // iteration of a REPEAT.
  if (m_dispatched < kElementBudget)
  {
    ++m_dispatched;
    return true;
  }
  m_cutShort = true;
  Core::CCharString message;
  message.Format("Too many elements: one parse reads at most %ld elements, templates and repeats included; the "
                 "rest is skipped",
                 kElementBudget);
  LogEnd(message);
  return false;
}

// The way in for the start of an element. It checks the limits, hands the element on, and pushes
// one entry on m_openElements whatever the outcome, so that each end finds the entry of its own
// start.
bool CSkinParser::DispatchStartElement(const char* name, Containers::CNamedAttributes& attributes)
{
  ++m_nesting;
  // Starts as true, so the branches that turn the element away leave it so. It is cleared for the
  // dispatch, which sets it again if a later check refuses the element.
  bool refused = true;
  bool result = false;
  if (!TakeFromBudget())
  {
    m_success = false;
  }
  else if (m_nesting > kMaxElementDepth)
  {
    m_success = false;
    m_cutShort = true;
    Core::CCharString message;
    message.Format("'%s': elements nested deeper than %d levels are not read", name, kMaxElementDepth);
    LogEnd(message);
  }
  else if (m_elementCheck != nullptr && !m_elementCheck->Execute(name))
  {
    m_success = false;
    m_cutShort = true;
  }
  else
  {
    refused = false;
    // One list for each element: it gathers the names passed while the element is led back through
    // its definitions.
    std::vector<Core::CCharString> chain;
    result = StartDispatch(name, attributes, chain, refused);
  }
  // Pushed once the start is done: elements that a paused replay left open
  // lie below it, and are closed by its end.
  m_openElements.push_back(COpenElement{refused});
  return result;
}

bool CSkinParser::DispatchEndElement(const char* name)
{
  bool refused = false;
  if (!m_openElements.empty())
  {
    // Popped before the end is dispatched: that may resume a template, whose own elements push and
    // pop on the same stack.
    refused = m_openElements.back().refused;
    m_openElements.pop_back();
  }
  if (m_nesting > 0)
    --m_nesting;
  // The end of a refused element is swallowed. Its start did not raise m_depth or call a handler,
  // so a dispatched end would throw the counts off.
  return refused || EndDispatch(name, 0);
}

// With a root name set, the first element checked must have that name and no later one may.
// m_rootSeen covers the whole parse, so an included file cannot use the root's name for its own
// outermost element.
bool CSkinParser::CheckRoot(const char* name)
{
  if (m_rootElementName.GetLength() == 0)
    return true;
  Core::CCharString message;
  if (!m_rootSeen)
  {
    // Set even if the name is wrong, so the complaint about the root is made once; the parse has
    // failed all the same.
    m_rootSeen = true;
    if (m_rootElementName == name)
      return true;
    message = "Invalid file: root element must be '";
    message.Append(m_rootElementName);
    message.Append("'");
  }
  else
  {
    if (m_rootElementName != name)
      return true;
    message = "Invalid file: '";
    message.Append(m_rootElementName);
    message.Append("' is reserved for root element");
  }
  Log(CMemMessageLog::kError, message);
  return false;
}

// Routes a start by the current mode. StartDefined calls it again with the base's name, the same
// attributes and the same refused flag, so a refusal anywhere along the chain marks the element as
// written in the file.
bool CSkinParser::StartDispatch(const char* name, Containers::CNamedAttributes& attributes,
                                std::vector<Core::CCharString>& chain, bool& refused)
{
  bool result = true;
  switch (m_mode)
  {
  case EMode::kRecordingRepeat:
    // Recorded as written: no variable is substituted and no definition applied at this point.
    // That is left to the replay, where an index or a variable can differ each time.
    m_repeatRecorder.OnElement(name, attributes);
    break;
  case EMode::kDefining:
    result = StartDefining(name, attributes, refused);
    break;
  case EMode::kRecordingTemplate:
    m_templateRecorder.OnElement(name, attributes);
    break;
  case EMode::kUndefining:
    // Counted so that the matching end is told from the end of the UNDEFINE itself; see
    // EndDispatch.
    ++m_depth;
    m_definitions.Undefine(name);
    break;
  case EMode::kHandling:
  case EMode::kRecordingContent:
    result = StartHandling(name, attributes, chain, refused);
    break;
  }
  // One failure is enough: a later element that succeeds does not turn the flag back to true.
  m_success = m_success && result;
  return result;
}

bool CSkinParser::StartDefining(const char* name, Containers::CNamedAttributes& attributes, bool& refused)
{
  // A name with a start handler is reserved. Tested before the variables are substituted, so a
  // refused definition takes nothing from the substitution budget.
  if (m_startHandlers.Find(name) != nullptr)
  {
    LogComposed(CMemMessageLog::kError, [name] {
      Core::CCharString message(name);
      message.Append(": you cannot redefine reserved elements. Please choose another name for your definition");
      return message;
    });
    refused = true;
    return false;
  }
  if (!SubstituteVariables(name, attributes))
  {
    refused = true;
    return false;
  }
  // Raised only once nothing can refuse the element any more, since the end of a refused one will
  // not lower it.
  ++m_depth;
  // The variables are already replaced, so a definition keeps the values they had when it was
  // read; changing a variable later does not change the defaults.
  m_definitions.Define(name, attributes);
  return true;
}

// Decides in order: root check, definition, then a plain element. Variables are substituted only
// on the last branch. Example: A is defined from B and B from FRAME; A and B each add their
// defaults, and the attributes, now complete, are substituted once, under the name FRAME.
bool CSkinParser::StartHandling(const char* name, Containers::CNamedAttributes& attributes,
                                std::vector<Core::CCharString>& chain, bool& refused)
{
  bool result = true;
  if (!CheckRoot(name))
  {
    refused = true;
    result = false;
  }
  else if (const char* definedBase = AddDefinedDefaults(name, attributes))
  {
    // Defaults the substitution budget refused cut the parse short.
    if (m_cutShort)
    {
      refused = true;
      result = false;
    }
    else
    {
      result = StartDefined(name, definedBase, attributes, chain, refused);
    }
  }
  else if (!SubstituteVariables(name, attributes))
  {
    refused = true;
    result = false;
  }
  else
  {
    result = StartElement(name, attributes);
  }
  return result;
}

bool CSkinParser::StartDefined(const char* name, const char* definedBase, Containers::CNamedAttributes& attributes,
                               std::vector<Core::CCharString>& chain, bool& refused)
{
  // A copy: the definition may change while the base is dispatched.
  const Core::CCharString base(definedBase);
  // Added before the test, so that an element defined from itself is caught at once. With A from B
  // and B from A, the first round has the chain [A] and base B, the second [A, B] and base A,
  // which is found.
  chain.emplace_back(name);
  bool cycle = false;
  for (const Core::CCharString& link : chain)
    cycle = cycle || link == base;
  if (cycle || static_cast<int>(chain.size()) > kMaxDefinitionChain)
  {
    LogComposed(CMemMessageLog::kError, [&chain, &base, cycle] {
      Core::CCharString message;
      if (cycle)
        message.Format("'%s': its definitions lead back to '%s'; the element is not read", chain.front().GetString(),
                       base.GetString());
      else
        message.Format("'%s': its chain of definitions is longer than %d, at '%s'; the element is not read",
                       chain.front().GetString(), kMaxDefinitionChain, base.GetString());
      return message;
    });
    refused = true;
    return false;
  }
  // The result can be dropped here: a failure of the base is already in m_success, and a refusal
  // comes back through the reference.
  StartDispatch(base, attributes, chain, refused);
  return true;
}

bool CSkinParser::StartElement(const char* name, Containers::CNamedAttributes& attributes)
{
  // Looked up before the handlers, so a template takes precedence over a handler of the same name.
  if (IParsedTemplate* found = m_templateRecorder.GetTemplatesMap().Find(name))
  {
    if (found->GetInstantiationDepth() >= kMaxTemplateDepth)
    {
      // A warning that fails the parse: the skin is refused for it.
      Core::CCharString message;
      message.Format("Recursion detected: '%s has been recursively instantiated more than %d times.", name,
                     kMaxTemplateDepth);
      LogClosing(CMemMessageLog::kWarning, message);
      // An empty place for this element. It is not marked as refused, so its end will pop an
      // instance, and without this one it would resume that of an outer element.
      m_openInstances.emplace_back();
      return false;
    }
    // Raised around the replay to give the template's body a level of its own. At depth 3 the body
    // runs at 4; a local variable declared directly in it belongs to level 4, and is removed once
    // the depth is back at 3.
    ++m_depth;
    IParsedTemplateInstance* instance = found->Instantiate(attributes, *this);
    --m_depth;
    PopLocalVariables();
    // Kept until the element's end, where EndHandling continues the part of the body that follows
    // its inner content.
    m_openInstances.emplace_back(instance);
    return true;
  }
  if (m_mode == EMode::kRecordingContent && m_contentDepth >= 0)
  {
    // Reached after definitions and templates were resolved, so the recording holds expanded
    // elements with substituted attributes instead of calling their handlers. The count tells
    // their ends from that of the element that started the recording.
    ++m_contentDepth;
    m_contentRecorder->OnElement(name, attributes);
    return true;
  }
  // Raised before the handler runs, so handlers see the depth of their own element;
  // OnLocalVariable counts on that. The end lowers it, even if the handler fails.
  ++m_depth;
  return CallStartHandler(name, attributes);
}

// The counterpart of StartDispatch. A recording or a body takes the ends of what it contains, and
// the end that closes it falls through to EndHandling, which calls the end handler of DEFINE,
// REPEAT or TEMPLATE.
bool CSkinParser::EndDispatch(const char* name, int chainLength)
{
  bool result = true;
  switch (m_mode)
  {
  case EMode::kRecordingRepeat:
    if (!EndRecording(m_repeatRecorder, name, "REPEAT"))
      result = EndHandling(name, chainLength);
    break;
  case EMode::kRecordingTemplate:
    if (!EndRecording(m_templateRecorder, name, "TEMPLATE"))
      result = EndHandling(name, chainLength);
    break;
  case EMode::kDefining:
  case EMode::kUndefining:
    // Only the element that opened the body ends it.
    if (m_depth > m_modeDepth)
    {
      // Example: a DEFINE at depth 3 sets m_modeDepth to 3. An element in it raises the depth to
      // 4, so its end finds 4 > 3 and is consumed here; at the end of the DEFINE, 3 > 3 fails.
      --m_depth;
      PopLocalVariables();
    }
    else
    {
      result = EndHandling(name, chainLength);
    }
    break;
  case EMode::kHandling:
  case EMode::kRecordingContent:
    result = EndHandling(name, chainLength);
    break;
  }
  m_success = m_success && result;
  return result;
}

// False when the end is the recording's own, which the caller then handles. An end with the
// recording element's name is recorded like any other while the recorder's nesting depth is
// positive, so that a nested one does not close the outer.
bool CSkinParser::EndRecording(CTemplateParser& recorder, const char* name, const char* element)
{
  if (recorder.GetOpenNodesCount() == 1 || (std::strcmp(name, element) == 0 && recorder.GetNestingDepth() <= 0))
    return false;
  recorder.OnEndElement(name);
  return true;
}

bool CSkinParser::EndHandling(const char* name, int chainLength)
{
  bool result = true;
  if (const char* definedBase = m_definitions.GetBaseType(name))
  {
    // The chain was checked at the start, but definitions may have changed
    // since: the bound keeps a cycle made meanwhile from recursing.
    if (chainLength < kMaxDefinitionChain)
    {
      // Copied before the recursion, which may run handlers that change the definitions the
      // pointer came from.
      const Core::CCharString base(definedBase);
      EndDispatch(base, chainLength + 1);
    }
  }
  else if (m_templateRecorder.GetTemplatesMap().Find(name) != nullptr)
  {
    if (!m_openInstances.empty())
    {
      // Moved out and popped before Continue: the rest of the body may open and close instances of
      // its own, and those must find the stack without this one.
      const std::unique_ptr<IParsedTemplateInstance> instance = std::move(m_openInstances.back());
      m_openInstances.pop_back();
      if (instance != nullptr)
        instance->Continue();
    }
  }
  else if (m_mode == EMode::kRecordingContent && m_contentDepth > 0)
  {
    // Positive only for elements inside the recording. At 0 the end is that of the element that
    // started it, and goes to its end handler below.
    --m_contentDepth;
    m_contentRecorder->OnEndElement(name);
  }
  else
  {
    // Called before the depth is lowered, so local variables declared inside the element still
    // exist while its end handler runs.
    result = CallEndHandler(name);
    --m_depth;
    PopLocalVariables();
  }
  return result;
}

// Replaces the variables in the attribute values. False refuses the element, either because the
// substitution budget is spent or because a value would grow too long; the second is reported here
// and the parse goes on.
bool CSkinParser::SubstituteVariables(const char* name, Containers::CNamedAttributes& attributes)
{
  CChargedAttributes charged(*this, attributes);
  Core::CCharString tooLong;
  Containers::ReplaceAttributeVariables(m_variables, charged, '$', CTemplateNode::kMaxValueLength, &tooLong);
  // A refusal was reported where it was asked for.
  if (charged.Refused())
    return false;
  if (tooLong.GetLength() == 0)
    return true;
  LogComposed(CMemMessageLog::kError, [name, &tooLong] {
    Core::CCharString message;
    message.Format("'%s': the value of '%s' would grow past %d characters through its variables; the element is "
                   "not read",
                   name, tooLong.GetString(), CTemplateNode::kMaxValueLength);
    return message;
  });
  return false;
}

const char* CSkinParser::AddDefinedDefaults(const char* name, Containers::CNamedAttributes& attributes)
{
  CChargedAttributes charged(*this, attributes);
  // Returns the name of the base, or null if the element is not defined. The charged wrapper makes
  // added defaults count against the same budget as substituted values.
  return m_definitions.ResolveDefinedElement(name, charged);
}

// Asked before an attribute is written. The first refusal reports and cuts the parse short; later
// ones find m_cutShort set and stay silent.
bool CSkinParser::TakeAttribute(const char* name, const char* value)
{
  if (m_cutShort)
    return false;
  if (m_substitution.Take(CSubstitutionBudget::CostOf(name, value)))
    return true;
  ReportSubstitutionSpent();
  return false;
}

bool CSkinParser::TakeFormula(const char* formula)
{
  if (m_cutShort)
    return false;
  // What the compiler reads of it: a longer one is refused unread.
  const long long length =
    formula != nullptr ? static_cast<long long>(::strnlen(formula, CFormulaSyntaxTree::kMaxLength + 1)) : 0;
  // Example: a formula of 10 characters costs 10 plus kFormulaCost, and an empty one still costs
  // kFormulaCost, so a great many tiny formulas are bounded as well as a few long ones.
  const long long cost = std::min<long long>(length, CFormulaSyntaxTree::kMaxLength) + kFormulaCost;
  if (cost <= kMaxFormulaCharacters - m_formulaCharacters)
  {
    // Charged before the formula is compiled, and not given back if it turns out to be invalid.
    m_formulaCharacters += cost;
    return true;
  }
  m_success = false;
  m_cutShort = true;
  Core::CCharString message;
  message.Format("%s: its formulas would compile more than %lld characters, each formula counted at its length and "
                 "%lld more, the most one parse compiles; nothing further is read",
                 GetShownFile().GetString(), kMaxFormulaCharacters, kFormulaCost);
  LogEnd(message);
  return false;
}

void CSkinParser::ReportSubstitutionSpent()
{
  m_success = false;
  m_cutShort = true;
  Core::CCharString message;
  message.Format("%s: its variables, definitions, templates and repeats would write more than %lld characters of "
                 "attributes, the most one parse writes; nothing further is read",
                 GetShownFile().GetString(), CSubstitutionBudget::kMaxCharacters);
  LogEnd(message);
}

void CSkinParser::PopLocalVariables()
{
  // Strictly less, so a variable lasts as long as the element that holds it. Example: the holder
  // is at depth 3 and LOCAL_VARIABLE at 4, so 3 is stored. When LOCAL_VARIABLE ends the depth is 3
  // and the variable stays; when the holder ends it is 2 and the variable goes.
  while (!m_localVariables.empty() && m_depth < m_localVariables.back().depth)
  {
    m_variables.Remove(m_localVariables.back().name);
    m_localVariables.pop_back();
  }
}

// ---------------------------------------------------------------------------
// Built-in elements

bool CSkinParser::OnDefineStart(const Containers::IConstNamedAttributes&)
{
  m_mode = EMode::kDefining;
  // StartElement has already counted the DEFINE itself, so deeper values belong to the elements in
  // its body.
  m_modeDepth = m_depth;
  return true;
}

bool CSkinParser::OnDefineEnd()
{
  LeaveMode(EMode::kDefining);
  return true;
}

bool CSkinParser::OnUndefineStart(const Containers::IConstNamedAttributes&)
{
  m_mode = EMode::kUndefining;
  m_modeDepth = m_depth;
  return true;
}

bool CSkinParser::OnUndefineEnd()
{
  LeaveMode(EMode::kUndefining);
  return true;
}

bool CSkinParser::OnTemplateStart(const Containers::IConstNamedAttributes& attributes)
{
  // Set before StartTemplate can fail: even then the body goes to the recorder, and its elements
  // are not handled as if they stood outside a template.
  m_mode = EMode::kRecordingTemplate;
  Containers::CNamedAttributes definition(attributes);
  return m_templateRecorder.StartTemplate(definition);
}

bool CSkinParser::OnTemplateEnd()
{
  // The template is completed while the mode is still set; from LeaveMode on, elements are handled
  // again.
  const bool result = m_templateRecorder.EndTemplate();
  LeaveMode(EMode::kRecordingTemplate);
  return result;
}

void CSkinParser::LeaveMode(EMode mode)
{
  // Leaves the mode alone if it is no longer the one named, so an end that comes late does not
  // break off another recording or body.
  if (m_mode == mode)
    m_mode = EMode::kHandling;
}

bool CSkinParser::OnInclude(const Containers::IConstNamedAttributes& attributes)
{
  const std::unique_ptr<char[]> path(ResolvePath(attributes, "file"));
  // Without a file attribute an empty path is passed on, which RefuseFile reports as a file that
  // does not exist.
  return ParseFile(path != nullptr ? path.get() : "");
}

bool CSkinParser::OnIncludeOnce(const Containers::IConstNamedAttributes& attributes)
{
  // Only INCLUDE_ONCE adds to the list: a file already read through a plain INCLUDE is still read
  // by the first INCLUDE_ONCE that names it.
  const std::unique_ptr<char[]> resolved(ResolvePath(attributes, "file"));
  const Core::CCharString path(resolved.get());
  // Taken before the file is read: a file that includes itself once is not
  // read again, and a missing one is not tried twice.
  if (!m_includedOnce.insert(path).second)
    return true;
  return ParseFile(path);
}

bool CSkinParser::OnVariable(const Containers::IConstNamedAttributes& attributes)
{
  const char* id = attributes.GetValue("id");
  if (id == nullptr || *id == 0)
  {
    Log(CMemMessageLog::kError, "mandatory id for VARIABLE attribute empty or missing");
    return false;
  }
  // Only a warning, and override="true" silences it: with or without it, the new value replaces
  // the old one.
  if (m_variables.GetValue(id) != nullptr && !Containers::IsAttributeEqual(attributes, "override", "true"))
  {
    LogComposed(CMemMessageLog::kWarning, [id] {
      Core::CCharString message(id);
      message.Append(" variable already in use. New definition will overwrite previous one.");
      return message;
    });
  }
  // If both attributes are present, formula is used and value is ignored.
  const char* formula = attributes.GetValue("formula");
  if (formula == nullptr)
  {
    m_variables.SetValue(id, attributes.GetValue("value"));
    return true;
  }
  if (!TakeFormula(formula))
    return false;
  float value = 0;
  EFormulaRefusal refusal = EFormulaRefusal::kNone;
  if (!EvaluateFormula(formula, value, refusal))
  {
    LogComposed(CMemMessageLog::kError, [id, formula, refusal] {
      Core::CCharString where(Quoted(id));
      where.Append(":");
      return InvalidFormula(where, formula, refusal);
    });
    return false;
  }
  // A result of 3.0 goes through IntToString, so the variable can stand where an integer is
  // expected, and 2.5 goes through FloatToString. The range tests come first in the condition
  // because converting a float outside the int range is undefined.
  Core::CCharString text;
  // Whole numbers within the int range are written as integers.
  if (value >= -2147483648.0f && value < 2147483648.0f && value == static_cast<float>(static_cast<int>(value)))
    Core::IntToString(static_cast<int>(value), text, true, 256);
  else
    Core::FloatToString(value, text, true, 256);
  m_variables.SetValue(id, text);
  return true;
}

bool CSkinParser::OnLocalVariable(const Containers::IConstNamedAttributes& attributes)
{
  const char* id = attributes.GetValue("id");
  // Asked before OnVariable sets the value. If the name was in use, LOCAL_VARIABLE overwrites that
  // variable and does not register it, so the new value outlives the element instead of being
  // removed with it.
  const bool existed = id != nullptr && m_variables.GetValue(id) != nullptr;
  const bool result = OnVariable(attributes);
  // The variable ends with the element that holds this one.
  if (!existed && id != nullptr && *id != 0)
    m_localVariables.push_back(CLocalVariable{m_depth - 1, Core::CCharString(id)});
  return result;
}

bool CSkinParser::GetIntOrFormulaAttribute(const Containers::IConstNamedAttributes& attributes, const char* name,
                                           int& result)
{
  const char* value = attributes.GetValue(name);
  // A text that ParseInt consumes whole is the result and takes nothing from the formula budget.
  // In "12+1" it stops after two of four characters, so the text is charged and compiled as a
  // formula, giving 13.
  const char* text = value != nullptr ? value : "";
  if (Core::CCharString::ParseInt(text, result, 10) == Core::CCharString::StringLength(text))
    return true;
  if (!TakeFormula(text))
    return false;
  float number = 0;
  EFormulaRefusal refusal = EFormulaRefusal::kNone;
  if (EvaluateFormula(text, number, refusal))
  {
    // The fraction is dropped, not rounded: a formula worth 2.7 gives 2.
    result = SaturatedInt(number);
    return true;
  }
  LogComposed(CMemMessageLog::kError, [this, text, refusal] {
    Core::CCharString where;
    where.Format("Line %d:", m_locator != nullptr ? static_cast<int>(m_locator->getLineNumber()) : 0);
    return InvalidFormula(where, text, refusal);
  });
  return false;
}

// Reads the attributes and starts recording the body; nothing is repeated before OnRepeatEnd. The
// values wait in members because the start and the end are separate calls.
bool CSkinParser::OnRepeatStart(const Containers::IConstNamedAttributes& attributes)
{
  bool result = true;
  if (!GetIntOrFormulaAttribute(attributes, "count", m_repeatCount))
  {
    // The body is still recorded, so its elements are not handled on their own, and is then
    // replayed zero times. With an index list the list decides instead.
    m_repeatCount = 0;
    result = false;
  }
  if (!GetIntOrFormulaAttribute(attributes, "start", m_repeatStart))
  {
    m_repeatStart = 0;
    result = false;
  }
  const char* indexList = attributes.GetValue("index_list");
  m_indexList = indexList;
  if (indexList != nullptr && attributes.GetValue("count") != nullptr)
    Log(CMemMessageLog::kWarning, "REPEAT: index_list attribute overrides count attribute");
  m_mode = EMode::kRecordingRepeat;
  Containers::CNamedAttributes id;
  // OnRepeatEnd takes the body out of the recorder under this same id.
  id.SetValue("id", "RepeatTemplate");
  m_repeatRecorder.StartTemplate(id);
  const char* indexName = attributes.GetValue("index_name");
  // Without index_name, the body refers to the current value as "index".
  m_indexName = indexName != nullptr ? indexName : "index";
  return result;
}

// Replays the body once with the index as its parameter. The extra level of depth makes the local
// variables of the body end with each iteration, so none is carried into the next.
void CSkinParser::RepeatOnce(IParsedTemplate& body, const char* indexName, const char* index)
{
  Containers::CNamedAttributes parameters;
  parameters.SetValue(indexName, index);
  ++m_depth;
  // A REPEAT body has no inner-content marker: it is replayed whole.
  const std::unique_ptr<IParsedTemplateInstance> paused(body.Instantiate(parameters, *this));
  --m_depth;
  PopLocalVariables();
}

bool CSkinParser::OnRepeatEnd()
{
  m_repeatRecorder.EndTemplate();
  // Must come before the replays below, whose elements would otherwise go to the recorder instead
  // of being handled.
  LeaveMode(EMode::kRecordingRepeat);
  // Taken out of the map and owned here, so clearing the recorder does not touch it while it is
  // replayed.
  const std::unique_ptr<IParsedTemplate> body(m_repeatRecorder.GetTemplatesMap().Remove("RepeatTemplate"));
  // A REPEAT inside the body starts from clean values.
  const int count = m_repeatCount;
  const int start = m_repeatStart;
  // Copies as well: an inner REPEAT writes to the same members and the same recorder during the
  // replay.
  const Core::CCharString indexList(m_indexList);
  const Core::CCharString indexName(m_indexName);
  m_repeatRecorder.Clear();
  m_repeatCount = 0;
  m_repeatStart = 0;
  m_indexList.Clear(false);
  m_indexName.Clear(false);
  if (body == nullptr)
    return true;

  // Every iteration counts against the budget, so that an empty body
  // repeated without end stops too.
  if (indexList.GetLength() > 0)
  {
    // The list "a;b;c" gives three iterations, with the index a, b and c in turn; count and start
    // play no part.
    Core::CCharStringTokenizer tokens(indexList, ';');
    for (tokens.MoveFirst(); !tokens.IsAtEnd(); tokens.MoveNext())
    {
      if (!TakeFromBudget())
        return false;
      RepeatOnce(*body, indexName, tokens.GetToken());
    }
    return true;
  }
  char index[24];
  // With start 5 and count 3 the index is 5, 6, 7. A count of zero or less gives no iteration and
  // is not an error.
  for (int i = 0; i < count; ++i)
  {
    if (!TakeFromBudget())
      return false;
    // In 64 bits: start + i may lie past the int range.
    std::snprintf(index, sizeof index, "%lld", static_cast<long long>(start) + i);
    RepeatOnce(*body, indexName, index);
  }
  return true;
}

bool CSkinParser::OnScript(const Containers::IConstNamedAttributes& attributes)
{
  // A missing src fails the parse, while a complete SCRIPT only gets a warning and has no other
  // effect.
  if (attributes.GetValue("src") == nullptr)
  {
    Log(CMemMessageLog::kError, "SCRIPT: missing mandatory src attribute.");
    return false;
  }
  Log(CMemMessageLog::kWarning, "SCRIPT: current engine does not supports scripts.");
  return true;
}

// ---------------------------------------------------------------------------
// Content recording

void CSkinParser::StartRecordingContent(Containers::CNamedAttributes* attributes)
{
  // A second call while one recording is running changes nothing: the first goes on, with the
  // attributes it was given.
  if (m_contentRecorder != nullptr)
    return;
  m_mode = EMode::kRecordingContent;
  m_contentRecorder = std::make_unique<CTemplateParser>(nullptr, nullptr, nullptr);
  Containers::CNamedAttributes id;
  id.SetValue("id", "RecordedContent");
  m_contentRecorder->StartTemplate(id);
  // Only the pointer is kept, not a copy of the attributes, so they must stay alive until
  // StopRecordingContent hands the pointer back.
  m_recordedAttributes = attributes;
  m_contentDepth = 0;
}

// Ends the recording and hands the recorded content to the caller, who owns it. Returns null, with
// *attributes null too, if nothing is being recorded, for instance because CloseFile dropped a
// recording whose file broke off.
IParsedTemplate* CSkinParser::StopRecordingContent(Containers::CNamedAttributes** attributes)
{
  if (attributes != nullptr)
    *attributes = nullptr;
  if (m_contentRecorder == nullptr)
    return nullptr;
  m_contentRecorder->EndTemplate();
  IParsedTemplate* content = m_contentRecorder->GetTemplatesMap().Remove("RecordedContent");
  m_contentRecorder.reset();
  LeaveMode(EMode::kRecordingContent);
  m_contentDepth = 0;
  if (attributes != nullptr)
    *attributes = m_recordedAttributes;
  m_recordedAttributes = nullptr;
  return content;
}

// ---------------------------------------------------------------------------
// Path attributes

char* CSkinParser::ResolvePath(const Containers::IConstNamedAttributes& attributes, const char* name) const
{
  // The caller owns the returned array. Null means there is no path to use, and callers go on to
  // their next candidate.
  return Containers::GetPathAttribute(attributes, name, m_rootFolder);
}

char* CSkinParser::GetComposedPathAttribute(const Containers::IConstNamedAttributes& attributes,
                                            const std::vector<const char*>& parts)
{
  // The parts together form one attribute name: "image" and "_over" ask for "image_over".
  return ResolvePath(attributes, Join(parts, 0, parts.size()));
}

char* CSkinParser::FindComposedPathFile(const Containers::IConstNamedAttributes& attributes,
                                        const std::vector<const char*>& parts)
{
  // Tries the longest attribute name first and puts the remaining parts into the file name. With
  // "image", "_over", "_left": first the attribute image_over_left, then image_over with "_left"
  // inserted, then image, where btn.png becomes btn_over_left.png. The first file that exists
  // wins.
  for (std::size_t k = parts.size(); k-- > 0;)
  {
    char* resolved = ResolvePath(attributes, Join(parts, 0, k + 1));
    if (resolved == nullptr)
      continue;
    CoreUtilities::CFilePath path;
    // The path object owns the buffer from here, so a candidate that does not exist is freed with
    // it; Detach gives the one that does to the caller.
    path.Attach(resolved);
    path.InsertBeforeExtension(Join(parts, k + 1, parts.size()));
    if (FileExists(path.GetString()))
      return path.Detach();
  }
  return nullptr;
}

char* CSkinParser::FindPathAttribute(const Containers::IConstNamedAttributes& attributes,
                                     const std::vector<const char*>& parts)
{
  // An attribute with the full name is taken as it stands, without asking whether the file exists;
  // only the paths composed below are checked.
  if (char* path = GetComposedPathAttribute(attributes, parts))
    return path;
  // Gives up the last part each round. With "image" and "_over", both are tried in every split
  // first, then "image" alone.
  for (std::size_t count = parts.size(); count > 0; --count)
  {
    const std::vector<const char*> first(parts.begin(), parts.begin() + static_cast<std::ptrdiff_t>(count));
    if (char* path = FindComposedPathFile(attributes, first))
      return path;
  }
  return nullptr;
}

char* CSkinParser::FindSuffixedPathAttribute(const Containers::IConstNamedAttributes& attributes,
                                             const std::vector<const char*>& parts,
                                             const std::vector<const char*>& suffixes)
{
  // As in FindPathAttribute, an attribute spelled out with all parts and suffixes comes first and
  // is not checked on disk.
  Core::CCharString whole = Join(parts, 0, parts.size());
  whole.AppendString(Join(suffixes, 0, suffixes.size()));
  if (char* path = ResolvePath(attributes, whole))
    return path;
  // Parts are given up from the end, suffixes from the front. With parts a, b and suffixes x, y
  // the order is a b x y, a b y, a x y, a y. At least one suffix is kept each time, so an empty
  // suffix list finds nothing here.
  for (std::size_t count = parts.size(); count > 0; --count)
    for (std::size_t j = 0; j < suffixes.size(); ++j)
    {
      std::vector<const char*> candidate(parts.begin(), parts.begin() + static_cast<std::ptrdiff_t>(count));
      candidate.insert(candidate.end(), suffixes.begin() + static_cast<std::ptrdiff_t>(j), suffixes.end());
      if (char* path = FindComposedPathFile(attributes, candidate))
        return path;
    }
  return nullptr;
}

// Prefers the attribute name plus suffix, as written. Otherwise the plain attribute's path is used
// with the insertion before its extension: "a.png" with "_h" gives "a_h.png". Neither is checked
// for existence.
char* CSkinParser::GetSuffixedPathAttribute(const Containers::IConstNamedAttributes& attributes, const char* name,
                                            const char* suffix, const char* insertion)
{
  Core::CCharString suffixed(name);
  suffixed.Append(suffix);
  if (char* path = ResolvePath(attributes, suffixed))
    return path;
  char* resolved = ResolvePath(attributes, name);
  if (resolved == nullptr)
    return nullptr;
  CoreUtilities::CFilePath path;
  path.Attach(resolved);
  if (insertion != nullptr)
    path.InsertBeforeExtension(insertion);
  char* text = path.Detach();
  // An empty path comes back as an empty string, so that null only means that neither attribute
  // gave a path.
  return text != nullptr ? text : new char[1]{0};
}

// ---------------------------------------------------------------------------
// Reader callbacks

void CSkinParser::characters(const XMLCh* const, const XMLSize_t) {}

void CSkinParser::startElement(const XMLCh* const, const XMLCh* const, const XMLCh* const qname,
                               const xercesc::Attributes& attributes)
{
  xercesc::XMLTranscoder* utf8 = GetTranscoder();
  CXMLNamedAttributes::Transcode(utf8, qname, m_currentElementName);
  // A set of its own for this element: defined defaults and substituted values are written into
  // it, which the reader's attributes do not allow.
  CXMLNamedAttributes set(utf8);
  const XMLSize_t count = attributes.getLength();
  for (XMLSize_t i = 0; i < count; ++i)
    set.AddAttribute(attributes.getQName(i), attributes.getValue(i));
  // The handlers may start elements of their own (includes): the name is
  // dispatched from a copy.
  const Core::CCharString name(m_currentElementName);
  // The result is not needed: a failure is already in m_success, and a reason to stop is in
  // m_cutShort, which Read checks after the token.
  DispatchStartElement(name, set);
}

void CSkinParser::endElement(const XMLCh* const, const XMLCh* const, const XMLCh* const qname)
{
  Core::CCharString name;
  CXMLNamedAttributes::Transcode(GetTranscoder(), qname, name);
  DispatchEndElement(name);
}

// The locator belongs to the reader that is starting and is valid no longer than it; ParseFile
// puts the outer one back.
void CSkinParser::setDocumentLocator(const xercesc::Locator* const locator) { m_locator = locator; }

Core::CCharString CSkinParser::GetShownFile() const
{
  CoreUtilities::CFilePath file(m_currentFile);
  // Messages show the path relative to the skin's root folder, which is empty again once EndParse
  // has run.
  file.MakeRelative(m_rootFolder);
  return Core::CCharString(file.GetString());
}

void CSkinParser::LogReaderMessage(int kind, const char* prefixFormat, const xercesc::SAXParseException& exception,
                                   bool fatal)
{
  // Put together on demand, because a fatal error decodes the file once more to look for a NUL
  // character. The prefix format must hold exactly one %d, for the line.
  const auto compose = [this, prefixFormat, &exception, fatal] {
    Core::CCharString text;
    text.Format(prefixFormat, static_cast<int>(exception.getLineNumber()));
    Core::CCharString message;
    CXMLNamedAttributes::Transcode(GetTranscoder(), exception.getMessage(), message);
    text.AppendString(message);
    text.Append(" (");
    text.AppendString(GetShownFile());
    text.Append(")");
    XMLFileLoc line = 0;
    XMLFileLoc column = 0;
    if (fatal && FindNulCharacter(m_currentFile, exception.getLineNumber(), exception.getColumnNumber(), line, column))
    {
      Core::CCharString note;
      note.Format("; the file holds a NUL character at line %llu, column %llu, which XML does not allow: the reader "
                  "takes it for the end of the file",
                  static_cast<unsigned long long>(line), static_cast<unsigned long long>(column));
      text.AppendString(note);
    }
    return text;
  };
  // The reader reads nothing further of the file: in the root file, the
  // parse ends with it.
  if (fatal)
    LogEnd(compose());
  else
    LogComposed(kind, compose);
}

void CSkinParser::error(const xercesc::SAXParseException& exception)
{
  // The reader goes on after such an error, so further ones can be logged; the parse fails in the
  // end.
  m_success = false;
  LogReaderMessage(CMemMessageLog::kError, "line %d: ", exception);
}

void CSkinParser::fatalError(const xercesc::SAXParseException& exception)
{
  m_success = false;
  LogReaderMessage(CMemMessageLog::kError, "Fatal error line %d: ", exception, true);
}

void CSkinParser::warning(const xercesc::SAXParseException& exception)
{
  // Logged only: a warning of the reader does not fail the parse.
  LogReaderMessage(CMemMessageLog::kWarning, "%d: ", exception);
}

xercesc::InputSource* CSkinParser::resolveEntity(const XMLCh* const, const XMLCh* const systemId)
{
  // The parse fails, but goes on with an empty entity, so that other errors in the file are still
  // reported.
  m_success = false;
  LogComposed(CMemMessageLog::kError, [this, systemId] {
    Core::CCharString id;
    CXMLNamedAttributes::Transcode(GetTranscoder(), systemId, id);
    Core::CCharString message("External entity '");
    message.Append(id);
    message.Append("' refused: a skin reads nothing outside its files (");
    message.AppendString(GetShownFile());
    message.Append(")");
    return message;
  });
  // An empty entity in its place.
  static const XMLByte s_nothing[1] = {0};
  // The reader takes ownership of the source and deletes it. The buffer is static and not adopted
  // by the source, so it is there for as long as the source is read.
  return new xercesc::MemBufInputSource(s_nothing, 0, "refused");
}

void CSkinParser::internalEntityDecl(const XMLCh* const name, const XMLCh* const value)
{
  // Weighed at the declaration, before any reference can expand it. This may throw through the
  // reader, back to ReadFile.
  Weigh(m_expansion.AddEntity(name, value), name);
}

void CSkinParser::externalEntityDecl(const XMLCh* const name, const XMLCh* const, const XMLCh* const)
{
  Weigh(m_expansion.AddExternalEntity(name), name);
}

void CSkinParser::attributeDecl(const XMLCh* const, const XMLCh* const attributeName, const XMLCh* const,
                                const XMLCh* const, const XMLCh* const value)
{
  // Only an attribute with a default value is added to the elements.
  if (value != nullptr)
    Weigh(m_expansion.AddAttributeDefault(value), attributeName);
}

// Lets a declaration within the budget pass; otherwise it logs the reason and leaves the reader by
// an exception.
void CSkinParser::Weigh(CExpansionBudget::EVerdict verdict, const XMLCh* name)
{
  if (verdict == CExpansionBudget::EVerdict::kWithin)
    return;
  Core::CCharString message;
  if (verdict == CExpansionBudget::EVerdict::kTooLarge)
  {
    message.Format("%s: its entities and attribute defaults could expand to more than %lld characters, the most one "
                   "parse expands; nothing further is read",
                   GetShownFile().GetString(), CExpansionBudget::kMaxExpansion);
  }
  else
  {
    Core::CCharString shownName;
    CXMLNamedAttributes::Transcode(GetTranscoder(), name, shownName);
    message.Format("%s: entity '%s' is declared after an entity that refers to it; nothing further is read",
                   GetShownFile().GetString(), shownName.GetString());
  }
  LogEnd(message);
  m_success = false;
  // Set before the throw, which ends only the reader of this file: the files that include it see
  // the flag and stop too.
  m_cutShort = true;
  throw SExpansionRefused();
}

// ---------------------------------------------------------------------------

xercesc::XMLTranscoder* CSkinParser::GetTranscoder()
{
  // Made at first use and kept for later calls. The platform must be initialized by then, as
  // fgTransService is set up there; Reset and ParseFile see to that before a reader can call back.
  if (m_utf8 == nullptr)
  {
    xercesc::XMLTransService::Codes code;
    m_utf8.reset(xercesc::XMLPlatformUtils::fgTransService->makeNewTranscoderFor(xercesc::XMLRecognizer::UTF_8,
                                                                                  code, 16 * 1024));
  }
  return m_utf8.get();
}

void CSkinParser::Log(int kind, const char* text)
{
  if (m_log != nullptr)
    m_log->Log(kind, text, 0);
}

void CSkinParser::LogClosing(int kind, const char* text)
{
  // Like Log, does nothing without a log, so callers need not check.
  if (m_log != nullptr)
    m_log->LogClosing(kind, text);
}

void CSkinParser::LogEnd(const char* text) { LogClosing(CMemMessageLog::kError, text); }

} // namespace Tessel::SkinEngine
