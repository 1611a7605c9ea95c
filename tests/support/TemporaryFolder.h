#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace Tessel::Testing {

// A fresh folder below /tmp, removed with everything in it when the object
// goes. Path() is empty when the folder could not be made.
class CTemporaryFolder
{
public:
  explicit CTemporaryFolder(const char* prefix = "tessel")
  {
    std::string pattern = std::string("/tmp/") + prefix + "_XXXXXX";
    if (mkdtemp(pattern.data()))
      m_path = pattern;
  }
  ~CTemporaryFolder()
  {
    if (!m_path.empty())
      std::filesystem::remove_all(m_path);
  }
  CTemporaryFolder(const CTemporaryFolder&) = delete;
  CTemporaryFolder& operator=(const CTemporaryFolder&) = delete;

  const std::string& Path() const { return m_path; }
  // The path of name inside the folder.
  std::string Path(const char* name) const { return m_path + "/" + name; }

private:
  std::string m_path;
};

} // namespace Tessel::Testing
