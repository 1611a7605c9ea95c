#pragma once

#include "foundation/Core/CCharString.h"

namespace Tessel::CoreUtilities {

// A file path with "/" as separator. Backslashes are accepted on input and
// become "/" once the path is normalised. Parts handed out as char* are
// array-new copies that the caller frees with delete[].
class CFilePath
{
public:
  explicit CFilePath(const char* path = nullptr) : m_path(path) {}

  const char* GetString() const { return m_path.GetString(); }
  // Hands the array-new buffer (null when empty) to the caller; the path is
  // empty afterwards.
  char* Detach() { return m_path.Detach(); }
  // Takes over the array-new buffer (null empties the path).
  void Attach(char* path) { m_path.Attach(path); }

  // Adds "/" unless the path is empty or already ends with one, then the
  // component. A null component changes nothing.
  void Append(const char* component);
  // Inserts text before the last '.' of the path; no change without a '.'.
  void InsertBeforeExtension(const char* text);
  // Backslashes become "/" and runs of "/" collapse into one; "." and ".."
  // stay as they are.
  void Normalize();

  // After the last "/" (the whole path when there is none).
  char* GetFileName() const;
  // Up to and including the last "/" (empty when there is none).
  char* GetDirectory() const;
  // The file name cut before its last '.'.
  char* GetFileNameWithoutExtension() const;

  // Normalises the path; when it lies inside the folder base, removes base
  // and its "/" and returns true. File names are case-sensitive here, so the
  // comparison is too. An empty base removes nothing.
  bool MakeRelative(const char* base);
  // A relative (or empty) path is joined to the normalised base: true. An
  // absolute path is left alone: false.
  bool MakeAbsolute(const char* base);

  // Creates one folder (mode 0700; parents are not created). True as well
  // when a folder already exists there, false when anything else does.
  static bool CreateDirectory(const char* path);
  // True when a file or folder exists at path.
  static bool Exists(const char* path);
  // True when a regular file (or a link to one) exists at path: not a
  // folder, device or pipe.
  static bool IsFile(const char* path);

private:
  Core::CCharString m_path;
};

} // namespace Tessel::CoreUtilities
