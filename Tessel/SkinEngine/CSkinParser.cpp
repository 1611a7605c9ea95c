#include "Tessel/SkinEngine/CSkinParser.h"

#include <cstring>

#include <xercesc/framework/LocalFileInputSource.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax/Locator.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/TransService.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "foundation/Containers/ReplaceVariables.h"
#include "foundation/Core/TArgReturnCommand.h"
#include "foundation/Core/TReturnCommand.h"
#include "foundation/CoreUtilities/CFilePath.h"
#include "foundation/CoreUtilities/CMemMessageLog.h"
#include "foundation/Serialization/IReadDataStream.h"
#include "foundation/Serialization/IWriteDataStream.h"
#include "Tessel/SkinEngine/CXMLNamedAttributes.h"
#include "Tessel/SkinEngine/CXercesPlatform.h"

namespace Tessel::SkinEngine {

using CoreUtilities::CMemMessageLog;

namespace {

// Sized for a skin's element names and files without rehashing.
constexpr std::size_t kBucketHint = 100;

// Entity references a file may expand: far above what a skin needs, far
// below what exhausts memory.
constexpr XMLSize_t kEntityExpansionLimit = 10000;

using CStartCommand = Core::TArgReturnCommand<CSkinParser, bool, const Containers::IConstNamedAttributes&>;
using CEndCommand = Core::TReturnCommand<CSkinParser, bool>;

} // namespace

bool CSkinParser::CPublicState::Serialize(Serialization::IWriteDataStream& stream) const
{
  const bool root = stream.WriteString("rootFilePath", m_parser.m_rootFolder);
  const bool file = stream.WriteString("currentFile", m_parser.m_currentFile);
  return root && file;
}

bool CSkinParser::CPublicState::DeSerialize(const Serialization::IReadDataStream& stream)
{
  char* root = nullptr;
  char* file = nullptr;
  const bool rootRead = stream.ReadString("rootFilePath", root);
  const bool fileRead = stream.ReadString("currentFile", file);
  m_parser.m_rootFolder.Attach(rootRead ? root : nullptr);
  m_parser.m_currentFile.Attach(fileRead ? file : nullptr);
  return rootRead && fileRead;
}

CSkinParser::CSkinParser(CoreUtilities::CMemMessageLog* log)
  : m_fileCache(kBucketHint),
    m_startHandlers(kBucketHint),
    m_endHandlers(kBucketHint),
    m_log(log),
    m_definitions(log),
    m_templateRecorder("TEMPLATE", "TEMPLATE_INNER_CONTENT", log),
    m_repeatRecorder("REPEAT", nullptr, log)
{
  RegisterDefaultElementHandlers();
}

CSkinParser::~CSkinParser() { ClearParseState(); }

// ---------------------------------------------------------------------------
// Parsing

bool CSkinParser::Parse(const char* path)
{
  bool result = Reset();
  if (result)
  {
    CoreUtilities::CFilePath normalized(path);
    normalized.Normalize();
    const std::unique_ptr<char[]> folder(normalized.GetDirectory());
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
    Log(CMemMessageLog::kError, "Unknown internal error");
  ClearParseState();
  m_success = true;
  return initialized;
}

void CSkinParser::EndParse()
{
  ClearParseState();
  m_rootFolder.Clear(false);
}

void CSkinParser::ClearParseState()
{
  m_definitions.Clear();
  // Replays refer to the templates about to go: they go first.
  m_openInstances.clear();
  m_templateRecorder.Clear();
  m_repeatRecorder.Clear();
  m_recordingRepeat = false;
  m_contentRecorder.reset();
  m_recordedAttributes = nullptr;
  m_contentDepth = 0;
  m_variables.Clear();
  m_localVariables.clear();
  m_rootSeen = false;
  m_inDefine = false;
  m_inUndefine = false;
  m_inTemplate = false;
  m_modeDepth = 0;
  m_depth = 0;
  m_openElements.clear();
  m_nesting = 0;
  m_dispatched = 0;
  m_depthReported = false;
}

bool CSkinParser::ParseFile(const char* path)
{
  if (!CXercesPlatform::Initialize())
  {
    Log(CMemMessageLog::kError, "Unknown internal error");
    return false;
  }
  const Core::CCharString savedFile(m_currentFile);
  const xercesc::Locator* savedLocator = m_locator;
  CoreUtilities::CFilePath normalized(path);
  normalized.Normalize();
  m_currentFile = normalized.GetString();

  bool result = false;
  if (!FileExists(path))
  {
    Core::CCharString message(path);
    message.Append(": file does not exist");
    Log(CMemMessageLog::kError, message);
  }
  else
  {
    xercesc::SAX2XMLReader* savedReader = m_currentReader;
    const std::size_t openElements = m_openElements.size();
    const std::size_t openInstances = m_openInstances.size();
    const int depth = m_depth;
    try
    {
      const std::unique_ptr<xercesc::SAX2XMLReader> reader(xercesc::XMLReaderFactory::createXMLReader());
      xercesc::SecurityManager securityManager;
      securityManager.setEntityExpansionLimit(kEntityExpansionLimit);
      reader->setProperty(xercesc::XMLUni::fgXercesSecurityManager, &securityManager);
      ConfigureReader(*reader);
      m_currentReader = reader.get();
      // A local file by its name, never a URL.
      xercesc::TranscodeFromStr name(reinterpret_cast<const XMLByte*>(path), std::strlen(path), "UTF-8");
      const xercesc::LocalFileInputSource source(name.str());
      reader->parse(source);
      result = m_success;
    }
    catch (const xercesc::OutOfMemoryException&)
    {
      Log(CMemMessageLog::kError, "Out of memory");
    }
    catch (const xercesc::XMLException&)
    {
      Log(CMemMessageLog::kError, "Internal error");
    }
    catch (...)
    {
      Log(CMemMessageLog::kError, "Internal error");
    }
    m_currentReader = savedReader;
    CloseOpenElements(openElements, openInstances, depth);
  }
  m_currentFile = savedFile;
  m_locator = savedLocator;
  return result;
}

void CSkinParser::ConfigureReader(xercesc::SAX2XMLReader& reader)
{
  reader.setContentHandler(this);
  reader.setErrorHandler(this);
  // Nothing outside the file is ever read: no external DTD, entity or
  // schema; the resolver refuses what is asked of it.
  reader.setEntityResolver(this);
  reader.setFeature(xercesc::XMLUni::fgXercesLoadExternalDTD, false);
  reader.setFeature(xercesc::XMLUni::fgXercesDisableDefaultEntityResolution, true);
  reader.setFeature(xercesc::XMLUni::fgXercesSchema, false);
  reader.setFeature(xercesc::XMLUni::fgXercesLoadSchema, false);
}

void CSkinParser::CloseOpenElements(std::size_t openElements, std::size_t openInstances, int depth)
{
  // A reader that stopped early (a fatal error) leaves its elements open.
  if (m_openElements.size() <= openElements)
    return;
  m_nesting -= static_cast<int>(m_openElements.size() - openElements);
  m_openElements.resize(openElements);
  while (m_openInstances.size() > openInstances)
    m_openInstances.pop_back();
  m_depth = depth;
  PopLocalVariables();
}

bool CSkinParser::FileExists(const char* path)
{
  if (path == nullptr || *path == 0)
    return false;
  const Core::CCharString key(path);
  const CFileCache::const_iterator found = m_fileCache.find(key);
  if (found != m_fileCache.end())
    return found->second;
  const bool exists = CoreUtilities::CFilePath::Exists(path);
  m_fileCache.emplace(key, exists);
  return exists;
}

void CSkinParser::ClearFileCache() { m_fileCache.clear(); }

void CSkinParser::SetRootElementName(const char* name) { m_rootElementName = name; }

// ---------------------------------------------------------------------------
// Handlers

bool CSkinParser::RegisterElementHandler(const char* name, IStartHandler* handler)
{
  std::unique_ptr<IStartHandler> owned(handler);
  if (name == nullptr)
    return false;
  m_startHandlers[Core::CCharString(name)] = std::move(owned);
  return true;
}

bool CSkinParser::RegisterElementEndHandler(const char* name, IEndHandler* handler)
{
  std::unique_ptr<IEndHandler> owned(handler);
  if (name == nullptr)
    return false;
  m_endHandlers[Core::CCharString(name)] = std::move(owned);
  return true;
}

void CSkinParser::UnregisterElementHandler(const char* name)
{
  if (name != nullptr)
    m_startHandlers.erase(Core::CCharString(name));
}

void CSkinParser::UnregisterElementEndHandler(const char* name)
{
  if (name != nullptr)
    m_endHandlers.erase(Core::CCharString(name));
}

void CSkinParser::ClearElementHandlers()
{
  m_startHandlers.clear();
  m_endHandlers.clear();
}

void CSkinParser::ResetElementHandlers()
{
  ClearElementHandlers();
  RegisterDefaultElementHandlers();
}

void CSkinParser::RegisterDefaultElementHandlers()
{
  RegisterElementHandler("DEFINE", new CStartCommand(this, &CSkinParser::OnDefineStart));
  RegisterElementEndHandler("DEFINE", new CEndCommand(this, &CSkinParser::OnDefineEnd));
  RegisterElementHandler("UNDEFINE", new CStartCommand(this, &CSkinParser::OnUndefineStart));
  RegisterElementEndHandler("UNDEFINE", new CEndCommand(this, &CSkinParser::OnUndefineEnd));
  RegisterElementHandler("TEMPLATE", new CStartCommand(this, &CSkinParser::OnTemplateStart));
  RegisterElementEndHandler("TEMPLATE", new CEndCommand(this, &CSkinParser::OnTemplateEnd));
}

bool CSkinParser::CallStartHandler(const char* name, Containers::CNamedAttributes& attributes)
{
  const CStartHandlers::const_iterator found = m_startHandlers.find(Core::CCharString(name));
  if (found != m_startHandlers.end())
    return found->second->Execute(attributes);
  Core::CCharString message("Skipping '");
  message.Append(name);
  message.Append("': unknown tag");
  Log(CMemMessageLog::kInformation, message);
  return true;
}

bool CSkinParser::CallEndHandler(const char* name)
{
  const CEndHandlers::const_iterator found = m_endHandlers.find(Core::CCharString(name));
  return found == m_endHandlers.end() || found->second->Execute();
}

// ---------------------------------------------------------------------------
// Dispatch

bool CSkinParser::TakeFromBudget()
{
  if (m_dispatched < kElementBudget)
  {
    ++m_dispatched;
    return true;
  }
  if (m_dispatched == kElementBudget)
  {
    ++m_dispatched;
    Core::CCharString message;
    message.Format("Too many elements: one parse reads at most %ld elements, templates and repeats included; the "
                   "rest is skipped",
                   kElementBudget);
    Log(CMemMessageLog::kError, message);
  }
  return false;
}

bool CSkinParser::DispatchStartElement(const char* name, Containers::CNamedAttributes& attributes)
{
  ++m_nesting;
  bool refused = true;
  bool result = false;
  if (!TakeFromBudget())
  {
    m_success = false;
  }
  else if (m_nesting > kMaxElementDepth)
  {
    m_success = false;
    if (!m_depthReported)
    {
      m_depthReported = true;
      Core::CCharString message;
      message.Format("'%s': elements nested deeper than %d levels are not read", name, kMaxElementDepth);
      Log(CMemMessageLog::kError, message);
    }
  }
  else
  {
    refused = false;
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
    refused = m_openElements.back().refused;
    m_openElements.pop_back();
  }
  if (m_nesting > 0)
    --m_nesting;
  return refused || EndDispatch(name, 0);
}

bool CSkinParser::CheckRoot(const char* name)
{
  if (m_rootElementName.GetLength() == 0)
    return true;
  Core::CCharString message;
  if (!m_rootSeen)
  {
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

bool CSkinParser::StartDispatch(const char* name, Containers::CNamedAttributes& attributes,
                                std::vector<Core::CCharString>& chain, bool& refused)
{
  bool result = true;
  if (m_recordingRepeat)
  {
    m_repeatRecorder.OnElement(name, attributes);
  }
  else if (m_inDefine)
  {
    if (m_startHandlers.count(Core::CCharString(name)) > 0)
    {
      Core::CCharString message(name);
      message.Append(": you cannot redefine reserved elements. Please choose another name for your definition");
      Log(CMemMessageLog::kError, message);
      refused = true;
      result = false;
    }
    else
    {
      ++m_depth;
      Containers::ReplaceAttributeVariables(m_variables, attributes, '$');
      m_definitions.Define(name, attributes);
    }
  }
  else if (m_inTemplate)
  {
    m_templateRecorder.OnElement(name, attributes);
  }
  else if (m_inUndefine)
  {
    ++m_depth;
    m_definitions.Undefine(name);
  }
  else if (!CheckRoot(name))
  {
    refused = true;
    result = false;
  }
  else if (const char* definedBase = m_definitions.ResolveDefinedElement(name, attributes))
  {
    // A copy: the definition may change while the base is dispatched.
    const Core::CCharString base(definedBase);
    chain.emplace_back(name);
    bool cycle = false;
    for (const Core::CCharString& link : chain)
      cycle = cycle || link == base;
    if (cycle || static_cast<int>(chain.size()) > kMaxDefinitionChain)
    {
      Core::CCharString message("'");
      message.Append(chain.front());
      message.Append(cycle ? "': its definitions lead back to '" : "': its chain of definitions is too long, at '");
      message.Append(base);
      message.Append("'; the element is not read");
      Log(CMemMessageLog::kError, message);
      refused = true;
      result = false;
    }
    else
    {
      StartDispatch(base, attributes, chain, refused);
    }
  }
  else
  {
    Containers::ReplaceAttributeVariables(m_variables, attributes, '$');
    if (IParsedTemplate* found = m_templateRecorder.GetTemplatesMap().Find(name))
    {
      if (found->GetInstantiationDepth() >= kMaxTemplateDepth)
      {
        Core::CCharString message("Recursion detected: '");
        message.Append(name);
        message.Append(" has been recursively instantiated more than 256 times.");
        Log(CMemMessageLog::kWarning, message);
        m_openInstances.emplace_back();
        result = false;
      }
      else
      {
        ++m_depth;
        IParsedTemplateInstance* instance = found->Instantiate(attributes, *this);
        --m_depth;
        PopLocalVariables();
        m_openInstances.emplace_back(instance);
      }
    }
    else if (m_contentRecorder != nullptr && m_contentDepth >= 0)
    {
      ++m_contentDepth;
      m_contentRecorder->OnElement(name, attributes);
    }
    else
    {
      ++m_depth;
      result = CallStartHandler(name, attributes);
    }
  }
  m_success = m_success && result;
  return result;
}

bool CSkinParser::EndDispatch(const char* name, int chainLength)
{
  bool result = true;
  const char* definedBase = nullptr;
  if (m_recordingRepeat && m_repeatRecorder.GetOpenNodesCount() != 1 &&
      !(std::strcmp(name, "REPEAT") == 0 && m_repeatRecorder.GetNestingDepth() <= 0))
  {
    m_repeatRecorder.OnEndElement(name);
  }
  else if (m_inTemplate && m_templateRecorder.GetOpenNodesCount() != 1 &&
           !(std::strcmp(name, "TEMPLATE") == 0 && m_templateRecorder.GetNestingDepth() <= 0))
  {
    m_templateRecorder.OnEndElement(name);
  }
  else if ((m_inDefine || m_inUndefine) && m_depth > m_modeDepth)
  {
    // The end of a definition or undefinition: only the element that opened
    // the body ends it.
    --m_depth;
    PopLocalVariables();
  }
  else if ((definedBase = m_definitions.GetBaseType(name)) != nullptr)
  {
    // The chain was checked at the start, but definitions may have changed
    // since: the bound keeps a cycle made meanwhile from recursing.
    if (chainLength < kMaxDefinitionChain)
    {
      const Core::CCharString base(definedBase);
      EndDispatch(base, chainLength + 1);
    }
  }
  else if (m_templateRecorder.GetTemplatesMap().Find(name) != nullptr)
  {
    if (!m_openInstances.empty())
    {
      const std::unique_ptr<IParsedTemplateInstance> instance = std::move(m_openInstances.back());
      m_openInstances.pop_back();
      if (instance != nullptr)
        instance->Continue();
    }
  }
  else if (m_contentRecorder != nullptr && m_contentDepth > 0)
  {
    --m_contentDepth;
    m_contentRecorder->OnEndElement(name);
  }
  else
  {
    result = CallEndHandler(name);
    --m_depth;
    PopLocalVariables();
  }
  m_success = m_success && result;
  return result;
}

void CSkinParser::PopLocalVariables()
{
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
  m_inDefine = true;
  m_modeDepth = m_depth;
  return true;
}

bool CSkinParser::OnDefineEnd()
{
  m_inDefine = false;
  return true;
}

bool CSkinParser::OnUndefineStart(const Containers::IConstNamedAttributes&)
{
  m_inUndefine = true;
  m_modeDepth = m_depth;
  return true;
}

bool CSkinParser::OnUndefineEnd()
{
  m_inUndefine = false;
  return true;
}

bool CSkinParser::OnTemplateStart(const Containers::IConstNamedAttributes& attributes)
{
  m_inTemplate = true;
  Containers::CNamedAttributes definition(attributes);
  return m_templateRecorder.StartTemplate(definition);
}

bool CSkinParser::OnTemplateEnd()
{
  const bool result = m_templateRecorder.EndTemplate();
  m_inTemplate = false;
  return result;
}

// ---------------------------------------------------------------------------
// Reader callbacks

void CSkinParser::characters(const XMLCh* const, const XMLSize_t) {}

void CSkinParser::startElement(const XMLCh* const, const XMLCh* const, const XMLCh* const qname,
                               const xercesc::Attributes& attributes)
{
  xercesc::XMLTranscoder* utf8 = GetTranscoder();
  CXMLNamedAttributes::Transcode(utf8, qname, m_currentElementName);
  CXMLNamedAttributes set(utf8);
  const XMLSize_t count = attributes.getLength();
  for (XMLSize_t i = 0; i < count; ++i)
    set.AddAttribute(attributes.getQName(i), attributes.getValue(i));
  // The handlers may start elements of their own (includes): the name is
  // dispatched from a copy.
  const Core::CCharString name(m_currentElementName);
  DispatchStartElement(name, set);
}

void CSkinParser::endElement(const XMLCh* const, const XMLCh* const, const XMLCh* const qname)
{
  Core::CCharString name;
  CXMLNamedAttributes::Transcode(GetTranscoder(), qname, name);
  DispatchEndElement(name);
}

void CSkinParser::setDocumentLocator(const xercesc::Locator* const locator) { m_locator = locator; }

void CSkinParser::LogReaderMessage(int kind, const char* prefixFormat, const xercesc::SAXParseException& exception)
{
  Core::CCharString text;
  text.Format(prefixFormat, static_cast<int>(exception.getLineNumber()));
  Core::CCharString message;
  CXMLNamedAttributes::Transcode(GetTranscoder(), exception.getMessage(), message);
  text.AppendString(message);
  CoreUtilities::CFilePath file(m_currentFile);
  file.MakeRelative(m_rootFolder);
  text.Append(" (");
  text.Append(file.GetString());
  text.Append(")");
  Log(kind, text);
}

void CSkinParser::error(const xercesc::SAXParseException& exception)
{
  m_success = false;
  LogReaderMessage(CMemMessageLog::kError, "line %d: ", exception);
}

void CSkinParser::fatalError(const xercesc::SAXParseException& exception)
{
  m_success = false;
  LogReaderMessage(CMemMessageLog::kError, "Fatal error line %d: ", exception);
}

void CSkinParser::warning(const xercesc::SAXParseException& exception)
{
  LogReaderMessage(CMemMessageLog::kWarning, "%d: ", exception);
}

xercesc::InputSource* CSkinParser::resolveEntity(const XMLCh* const, const XMLCh* const systemId)
{
  m_success = false;
  Core::CCharString id;
  CXMLNamedAttributes::Transcode(GetTranscoder(), systemId, id);
  CoreUtilities::CFilePath file(m_currentFile);
  file.MakeRelative(m_rootFolder);
  Core::CCharString message("External entity '");
  message.Append(id);
  message.Append("' refused: a skin reads nothing outside its files (");
  message.Append(file.GetString());
  message.Append(")");
  Log(CMemMessageLog::kError, message);
  // An empty entity in its place.
  static const XMLByte s_nothing[1] = {0};
  return new xercesc::MemBufInputSource(s_nothing, 0, "refused");
}

// ---------------------------------------------------------------------------

xercesc::XMLTranscoder* CSkinParser::GetTranscoder()
{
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

} // namespace Tessel::SkinEngine
