#include "foundation/Serialization/CXmlDataObject.h"

#include "foundation/Serialization/CXmlKeyEscaper.h"
#include "foundation/Serialization/CXmlParseGuard.h"
#include "foundation/System/UnnamedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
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

void LogFileError(const char* what, const std::string& path)
{
  std::fprintf(stderr, "XML data object: %s %s: %s\n", what, path.c_str(), std::strerror(errno));
}

// The folder part of a path, with its '/' ("" for a bare name).
std::string FolderOf(const std::string& path)
{
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A new hidden file beside target, open for writing and made as any new
// file there is (the umask applies), for a folder that cannot hold a file
// without a name; -1 (errno set) when none can be made.
int CreateBeside(const std::string& target, std::string& temporary)
{
  int descriptor = -1;
  System::UnnamedFile::NameBeside(target, temporary, [&descriptor](const std::string& name) {
    descriptor = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    return descriptor >= 0;
  });
  return descriptor;
}

// The folder's entries (a rename in it) on the disk.
void SyncFolder(const std::string& folder)
{
  const int descriptor = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0)
    return;
  fsync(descriptor);
  close(descriptor);
}

// The file a save replaces, its links followed, and whether it exists; false
// (logged) for one that is no regular file or that the user may not write.
bool FindSaveTarget(const char* path, std::string& target, struct stat& existing, bool& exists)
{
  if (path == nullptr || path[0] == 0)
    return false;
  target = path;
  if (char* resolved = realpath(path, nullptr))
  {
    target = resolved;
    std::free(resolved);
  }
  exists = stat(target.c_str(), &existing) == 0;
  if (exists && !S_ISREG(existing.st_mode))
  {
    std::fprintf(stderr, "XML data object: %s is not a regular file\n", target.c_str());
    return false;
  }
  // The rename would replace a file that its owner made read-only.
  if (exists && access(target.c_str(), W_OK) != 0)
  {
    LogFileError("cannot write", target);
    return false;
  }
  return true;
}

// Writes document into the new file (descriptor, taken), on the disk,
// and puts it in place of target: linked there when it has no name, else
// renamed from temporary. False, errno set, when any of it fails.
bool WriteInPlaceOf(const TiXmlDocument& document, int descriptor, const std::string& target,
                    const std::string& temporary)
{
  std::FILE* file = fdopen(descriptor, "w");
  if (file == nullptr)
  {
    close(descriptor);
    return false;
  }
  // TinyXML does not check its writes; a full disk must not pass as saved.
  bool saved = document.SaveFile(file);
  saved = std::fflush(file) == 0 && !std::ferror(file) && fsync(fileno(file)) == 0 && saved;
  if (temporary.empty())
  {
    // On the disk already: the close that follows changes nothing.
    saved = saved && System::UnnamedFile::Place(fileno(file), target);
    const int error = errno;
    std::fclose(file);
    errno = error;
    return saved;
  }
  saved = std::fclose(file) == 0 && saved;
  return saved && std::rename(temporary.c_str(), target.c_str()) == 0;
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

bool CXmlDataObject::HasRootName(const char* rootName) const
{
  const TiXmlElement* root = m_document.FirstChildElement();
  return root != nullptr && rootName != nullptr && CXmlKeyEscaper::ToName(rootName) == root->Value();
}

bool CXmlDataObject::SaveToFile(const char* path) const
{
  std::string target;
  struct stat existing;
  bool exists = false;
  if (!FindSaveTarget(path, target, existing, exists))
    return false;
  // Without a name until it is whole, so that a process ended meanwhile,
  // whatever ended it, leaves nothing beside the target.
  std::string temporary;
  int descriptor = System::UnnamedFile::Open(target);
  if (descriptor < 0 && errno == EOPNOTSUPP)
    descriptor = CreateBeside(target, temporary);
  if (descriptor < 0)
  {
    LogFileError("cannot create a file next to", target);
    return false;
  }
  if (exists)
    fchmod(descriptor, existing.st_mode & 07777);
  if (!WriteInPlaceOf(m_document, descriptor, target, temporary))
  {
    LogFileError("cannot write", target);
    if (!temporary.empty())
      unlink(temporary.c_str());
    std::fprintf(stderr, "XML data object: %s was left as it was\n", target.c_str());
    return false;
  }
  SyncFolder(FolderOf(target));
  return true;
}

} // namespace Tessel::Serialization
