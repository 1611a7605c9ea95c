#include "foundation/Serialization/CXmlDataObject.h"

#include "foundation/Serialization/CXmlParseGuard.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>
#include <utility>

namespace Tessel::Serialization {

namespace {

struct CFileCloser
{
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// Line ends become "\n", as TinyXML's own file loading makes them.
void NormalizeLineEnds(std::string& text)
{
  std::size_t out = 0;
  for (std::size_t i = 0; i < text.size(); ++i)
  {
    if (text[i] == '\r')
    {
      text[out++] = '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n')
        ++i;
    }
    else
    {
      text[out++] = text[i];
    }
  }
  text.resize(out);
}

} // namespace

CXmlDataObject::CXmlDataObject(const char* rootName, int keyStyle)
  : CXmlDocHolder(rootName), CXmlBaseDataObject(m_document.FirstChildElement(), keyStyle)
{
}

CXmlDataObject::~CXmlDataObject() = default;

bool CXmlDataObject::Load(std::string text, const char* origin)
{
  // The text ends at its first NUL, as for TinyXML. Its UTF-8 reader steps
  // over up to three bytes after a lead byte without looking for the end, so
  // the text it gets is followed by enough NULs to stop it there.
  text.resize(std::strlen(text.c_str()));
  if (const char* problem = CXmlParseGuard::Check(text.data(), text.size()))
  {
    std::fprintf(stderr, "XML data object %s: %s\n", origin, problem);
    return false;
  }
  text.append(4, '\0');
  // TinyXML's parse of the whole text, not its stream input: the stream
  // reader asserts (aborting the process) on some malformed texts.
  m_document.Parse(text.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
  if (m_document.Error())
  {
    std::fprintf(stderr, "XML data object %s: %s (line %d, column %d)\n", origin, m_document.ErrorDesc(),
                 m_document.ErrorRow(), m_document.ErrorCol());
    m_document.Clear();
    return false;
  }
  TiXmlElement* root = m_document.FirstChildElement();
  if (root == nullptr)
  {
    std::fprintf(stderr, "XML data object %s: no element\n", origin);
    m_document.Clear();
    return false;
  }
  SetElement(root);
  return true;
}

bool CXmlDataObject::LoadFromFile(const char* path)
{
  m_document.Clear();
  SetElement(nullptr);
  if (path == nullptr)
    return false;
  const std::unique_ptr<std::FILE, CFileCloser> file(std::fopen(path, "rb"));
  if (file == nullptr)
  {
    std::fprintf(stderr, "XML data object: cannot open %s\n", path);
    return false;
  }
  std::string text;
  char chunk[16384];
  std::size_t count = 0;
  while ((count = std::fread(chunk, 1, sizeof chunk, file.get())) > 0)
    text.append(chunk, count);
  if (std::ferror(file.get()))
  {
    std::fprintf(stderr, "XML data object: cannot read %s\n", path);
    return false;
  }
  NormalizeLineEnds(text);
  return Load(std::move(text), path);
}

bool CXmlDataObject::LoadFromBuffer(const char* text, int length)
{
  m_document.Clear();
  SetElement(nullptr);
  if (text == nullptr || length < 0)
    return false;
  return Load(std::string(text, static_cast<std::size_t>(length)), "buffer");
}

bool CXmlDataObject::ToString(char*& text) const
{
  std::ostringstream out;
  out << m_document;
  if (out.fail())
    return false;
  const std::string printed = out.str();
  text = new char[printed.size() + 1];
  std::memcpy(text, printed.c_str(), printed.size() + 1);
  return true;
}

bool CXmlDataObject::SaveToFile(const char* path) const
{
  if (path == nullptr)
    return false;
  std::FILE* file = std::fopen(path, "w");
  if (file == nullptr)
  {
    std::fprintf(stderr, "XML data object: cannot open %s for writing\n", path);
    return false;
  }
  // TinyXML does not check its writes; a full disk must not pass as saved.
  bool saved = m_document.SaveFile(file);
  saved = std::fflush(file) == 0 && !std::ferror(file) && saved;
  saved = std::fclose(file) == 0 && saved;
  if (!saved)
    std::fprintf(stderr, "XML data object: cannot write %s\n", path);
  return saved;
}

} // namespace Tessel::Serialization
