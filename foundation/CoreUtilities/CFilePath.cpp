#include "foundation/CoreUtilities/CFilePath.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace Tessel::CoreUtilities {

using Core::CCharString;

namespace {

// An array-new copy of characters [start, end) of text.
char* CopyRange(const char* text, int start, int end)
{
  const int n = end > start ? end - start : 0;
  char* copy = new char[static_cast<size_t>(n) + 1];
  std::memcpy(copy, text + start, static_cast<size_t>(n));
  copy[n] = 0;
  return copy;
}

// Backslashes become slashes and runs of slashes one. Most paths have
// neither, and a skin asks for thousands of them: those stay untouched.
void NormalizeString(CCharString& path)
{
  const char* text = path.GetString();
  const size_t length = std::strlen(text);
  size_t i = 0;
  while (i < length && text[i] != '\\' && !(text[i] == '/' && i > 0 && text[i - 1] == '/'))
    ++i;
  if (i == length)
    return;
  std::string result(text, i);
  result.reserve(length);
  for (; i < length; ++i)
  {
    const char c = text[i] == '\\' ? '/' : text[i];
    if (c != '/' || result.empty() || result.back() != '/')
      result.push_back(c);
  }
  path = CCharString(result.c_str());
}

} // namespace

void CFilePath::Append(const char* component)
{
  if (component == nullptr)
    return;
  const int length = m_path.GetLength();
  if (length > 0 && m_path.GetString()[length - 1] != '/')
    m_path.Append("/");
  m_path.Append(component);
}

void CFilePath::InsertBeforeExtension(const char* text)
{
  const int dot = m_path.ReverseFindChar('.', -1);
  if (dot >= 0)
    m_path.Insert(text, dot);
}

void CFilePath::Normalize() { NormalizeString(m_path); }

char* CFilePath::GetFileName() const
{
  const int slash = m_path.ReverseFindChar('/', -1);
  return CopyRange(m_path.GetString(), slash + 1, m_path.GetLength());
}

char* CFilePath::GetDirectory() const
{
  const int slash = m_path.ReverseFindChar('/', -1);
  return CopyRange(m_path.GetString(), 0, slash + 1);
}

char* CFilePath::GetFileNameWithoutExtension() const
{
  const int slash = m_path.ReverseFindChar('/', -1);
  const int dot = m_path.ReverseFindChar('.', -1);
  const int end = dot > slash ? dot : m_path.GetLength();
  return CopyRange(m_path.GetString(), slash + 1, end);
}

bool CFilePath::MakeRelative(const char* base)
{
  Normalize();
  // Without a folder there is nothing to remove: a leading "/" must stay.
  if (base == nullptr || *base == 0)
    return false;
  // The base with exactly one "/" at its end.
  CCharString prefix(base);
  prefix.Append("/");
  NormalizeString(prefix);
  const int n = prefix.GetLength();
  if (std::strncmp(m_path.GetString(), prefix.GetString(), static_cast<size_t>(n)) != 0)
    return false;
  m_path = CCharString(m_path.GetString() + n);
  return true;
}

bool CFilePath::MakeAbsolute(const char* base)
{
  if (m_path.GetLength() > 0 && m_path.GetString()[0] == '/')
    return false;
  CFilePath joined(base);
  joined.Normalize();
  joined.Append(m_path.GetString());
  m_path = joined.m_path;
  return true;
}

bool CFilePath::CreateDirectory(const char* path)
{
  if (path == nullptr)
    return false;
  if (mkdir(path, 0700) == 0)
    return true;
  if (errno != EEXIST)
    return false;
  // EEXIST also stands for a file of that name, which is no folder to use.
  struct stat info;
  return stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

bool CFilePath::Exists(const char* path) { return path != nullptr && access(path, F_OK) == 0; }

bool CFilePath::IsFile(const char* path)
{
  struct stat info = {};
  return path != nullptr && stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace Tessel::CoreUtilities
