#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/CoreUtilities/CMemMessageLog.h"
#include "Tessel/SkinEngine/CSkinParser.h"
#include "tests/Tessel/SkinEngine/CRecordingElementHandler.h"

namespace Tessel::SkinEngine::Testing {

// A fresh folder for the files of one test, removed with everything in it.
class CSkinFolder
{
public:
  CSkinFolder()
  {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr && *tmp != 0 ? tmp : "/tmp") + "/tessel-skin-XXXXXX";
    if (mkdtemp(pattern.data()) != nullptr)
      m_root = pattern;
  }
  ~CSkinFolder()
  {
    std::error_code ignored;
    if (!m_root.empty())
      std::filesystem::remove_all(m_root, ignored);
  }
  CSkinFolder(const CSkinFolder&) = delete;
  CSkinFolder& operator=(const CSkinFolder&) = delete;

  // Writes the file (folders made as needed) and gives its path.
  std::string Write(const std::string& name, const std::string& text) const
  {
    const std::filesystem::path path = std::filesystem::path(m_root) / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }
  std::string Path(const std::string& name) const { return m_root + "/" + name; }
  const std::string& GetRoot() const { return m_root; }

private:
  std::string m_root;
};

// A client that registers start and end handlers for the names it is given
// and records what they receive, as CRecordingElementHandler writes it, with
// the parser's current element name after a '@' when asked.
struct CRecordingSettings
{
  // Names whose handlers return false.
  std::set<std::string> failing;
  bool withCurrentName = false;
};

class CRecordingClient
{
public:
  using CSettings = CRecordingSettings;

  CRecordingClient(CSkinParser& parser, const std::vector<std::string>& starts, const std::vector<std::string>& ends,
                   CSettings settings = {})
    : m_parser(parser), m_settings(std::move(settings))
  {
    for (const std::string& name : starts)
      parser.RegisterElementHandler(name.c_str(), new CStart(*this, name));
    for (const std::string& name : ends)
      parser.RegisterElementEndHandler(name.c_str(), new CEnd(*this, name));
  }

  std::vector<std::string> calls;

private:
  std::string Suffix() const
  {
    return m_settings.withCurrentName ? std::string("@") + m_parser.GetCurrentElementName() : std::string();
  }
  bool Result(const std::string& name) const { return m_settings.failing.count(name) == 0; }

  class CStart : public Core::TIArgReturnCommand<bool, const Containers::IConstNamedAttributes&>
  {
  public:
    CStart(CRecordingClient& client, std::string name) : m_client(client), m_name(std::move(name)) {}
    bool Execute(const Containers::IConstNamedAttributes& attributes) override
    {
      const std::string described = Describe(attributes);
      m_client.calls.push_back("<" + m_name + (described.empty() ? "" : " " + described) + ">" + m_client.Suffix());
      return m_client.Result(m_name);
    }

  private:
    CRecordingClient& m_client;
    std::string m_name;
  };

  class CEnd : public Core::TIReturnCommand<bool>
  {
  public:
    CEnd(CRecordingClient& client, std::string name) : m_client(client), m_name(std::move(name)) {}
    bool Execute() override
    {
      m_client.calls.push_back("</" + m_name + ">" + m_client.Suffix());
      return m_client.Result(m_name);
    }

  private:
    CRecordingClient& m_client;
    std::string m_name;
  };

  CSkinParser& m_parser;
  CSettings m_settings;
};

// The log's messages as "E: text", "W: text" or "I: text".
inline std::vector<std::string> Messages(const CoreUtilities::CMemMessageLog& log)
{
  std::vector<std::string> messages;
  for (const CoreUtilities::CMemMessageLog::CMessage& message : log.GetMessages())
    messages.push_back(std::string(message.kind == 0 ? "E: " : message.kind == 1 ? "W: " : "I: ") +
                       message.text.GetString());
  return messages;
}

// ASCII text as a file in UTF-16 of either order, with its byte order mark
// or without.
inline std::string Utf16(const std::string& text, bool little = true, bool mark = true)
{
  std::string bytes = mark ? (little ? "\xFF\xFE" : "\xFE\xFF") : "";
  for (const char c : text)
    bytes += little ? std::string{c, '\0'} : std::string{'\0', c};
  return bytes;
}

} // namespace Tessel::SkinEngine::Testing
