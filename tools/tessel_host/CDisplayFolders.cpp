#include "tools/tessel_host/CDisplayFolders.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "foundation/Serialization/CUtf8Text.h"
#include "tools/tessel_host/HostText.h"

namespace {

// The run's folder, in TMPDIR (else in kShortTemporary). It holds the
// server's log; GNUstep's files (its sockets' folder, its configuration,
// the logs of its programs) lie in it too, or in a folder of the run's own
// in kShortTemporary where TMPDIR's path cannot hold them (Make).
constexpr char kFolderName[] = "/tessel_host-XXXXXX";
constexpr char kShortTemporary[] = "/tmp";
constexpr char kServerLog[] = "/Xvfb.log";
// The longest TMPDIR whose run's folder holds the server's log: the system
// takes paths of PATH_MAX - 1 bytes at most.
constexpr std::size_t kLongestTemporary = PATH_MAX - 1 - (sizeof(kFolderName) - 1) - (sizeof(kServerLog) - 1);
// GNUstep's message ports, through which the run's notification and
// pasteboard servers register and are found, are Unix sockets named
// TEMP/NSMessagePort/ports/<process number>.<port number>: a path the
// system holds in sun_path with its ending zero. GNUstep cuts a longer one
// short, so that the servers cannot register; GNUstep then starts one of
// its own, a daemon nothing stops, and the run aborts. The folder given as
// TEMP leaves room for two numbers of 7 digits each (a process number is at
// most 4194304, the kernel's PID_MAX_LIMIT; a process counts the ports it
// makes from 0).
constexpr char kPortsFolder[] = "/NSMessagePort/ports/";
constexpr std::size_t kLongestSocketPath = sizeof(sockaddr_un{}.sun_path) - 1;
constexpr std::size_t kLongestPortName = 7 + 1 + 7;
constexpr std::size_t kLongestSocketsFolder = kLongestSocketPath - (sizeof(kPortsFolder) - 1) - kLongestPortName;
// The sockets' folder within GNUstep's.
constexpr char kSocketsName[] = "/gnustep";
// The longest TMPDIR whose run's folder holds the sockets' folder.
constexpr std::size_t kLongestTemporaryForSockets =
  kLongestSocketsFolder - (sizeof(kFolderName) - 1) - (sizeof(kSocketsName) - 1);
static_assert(sizeof(kShortTemporary) - 1 <= kLongestTemporaryForSockets, "the short folder holds the sockets");

// What in the path GNUstep cannot take in a path it is given (TEMP,
// GNUSTEP_CONFIG_FILE); "" when nothing. It splits a path at a backslash as
// at a slash, takes a name that begins with a letter and a colon for a
// drive, which it drops as it joins names (making its folders elsewhere),
// and keeps the paths of its sockets in files, one a line. (A path that is
// not UTF-8 UsableTemporary refuses before.)
std::string GNUstepProblem(const std::string& path)
{
  if (path.find('\n') != std::string::npos)
    return "it holds a new line, which GNUstep cannot take in the paths of its sockets";
  if (path.find('\\') != std::string::npos)
    return "it holds a backslash, which GNUstep reads as a slash";
  for (const std::string& name : HostText::Split(path, '/'))
  {
    if (name.size() >= 2 && (name[0] | 0x20) >= 'a' && (name[0] | 0x20) <= 'z' && name[1] == ':')
      return "its name \"" + HostText::Shown(name) + "\" begins with a letter and a colon, which GNUstep reads as a drive";
  }
  return "";
}

bool IsText(const std::string& text)
{
  return Tessel::Serialization::CUtf8Text::IsWellFormed(text.data(), text.size());
}

// Tells that TMPDIR made absolute (temporary) is not UTF-8 text, naming what
// the user gave: the current folder a relative TMPDIR (named) is taken
// from, or TMPDIR, whose links lead there. (TMPDIR itself the editor command
// checks with every variable.)
void TellNotText(const std::string& named, const std::string& temporary)
{
  std::error_code unknown;
  const std::string current = std::filesystem::current_path(unknown).string();
  if (named[0] != '/' && !IsText(current))
    std::fprintf(stderr,
                 "tessel_host: the current folder \"%s\" is not UTF-8 text, which GNUstep needs of the paths of its "
                 "files: TMPDIR \"%s\" is relative to it\n",
                 HostText::Shown(current).c_str(), HostText::Shown(named).c_str());
  else
    std::fprintf(stderr,
                 "tessel_host: TMPDIR \"%s\" is \"%s\" once its links are followed, which is not UTF-8 text, which "
                 "GNUstep needs of the paths of its files\n",
                 HostText::Shown(named).c_str(), HostText::Shown(temporary).c_str());
}

// TMPDIR (else kShortTemporary) as GNUstep can take it, checked before
// anything is made: absolute, as GNUstep takes only such paths; with its
// links followed where it names "..", as GNUstep drops a name before ".."
// where the system follows a link first (and so misses its own files); UTF-8
// text. "" (reported) when it cannot be, or its run's folder cannot hold
// the server's log.
std::string UsableTemporary()
{
  const char* given = std::getenv("TMPDIR");
  const std::string named = given != nullptr && given[0] != 0 ? given : kShortTemporary;
  std::error_code unknown;
  std::string temporary = named[0] == '/' ? named : std::filesystem::absolute(named, unknown).string();
  const std::vector<std::string> names = HostText::Split(temporary, '/');
  if (!unknown && std::find(names.begin(), names.end(), "..") != names.end())
    temporary = std::filesystem::canonical(temporary, unknown).string();
  if (unknown)
  {
    std::fprintf(stderr, "tessel_host: cannot make a folder for the display in \"%s\" (TMPDIR): %s\n",
                 HostText::Shown(named).c_str(), unknown.message().c_str());
    return "";
  }
  if (!IsText(temporary))
  {
    TellNotText(named, temporary);
    return "";
  }
  if (temporary.size() > kLongestTemporary)
  {
    std::fprintf(stderr,
                 "tessel_host: TMPDIR \"%s\" is too long for the display's files (their paths hold %d bytes at "
                 "most; a TMPDIR of %zu bytes holds them)\n",
                 HostText::Shown(temporary).c_str(), PATH_MAX - 1, kLongestTemporary);
    return "";
  }
  return temporary;
}

} // namespace

CDisplayFolders::~CDisplayFolders()
{
  Remove();
}

// The run's folder in TMPDIR (UsableTemporary), and GNUstep's files in it
// where TMPDIR's path can hold them (GNUstepProblem, kLongestSocketsFolder),
// else in a folder of the run's own in kShortTemporary; each folder only the
// user may enter, as GNUstep requires.
bool CDisplayFolders::Make()
{
  const std::string temporary = UsableTemporary();
  if (temporary.empty())
    return false;
  std::string pattern = temporary + kFolderName;
  if (mkdtemp(pattern.data()) == nullptr)
  {
    std::fprintf(stderr, "tessel_host: cannot make a folder for the display in \"%s\" (TMPDIR): %s\n",
                 HostText::Shown(temporary).c_str(), std::strerror(errno));
    return false;
  }
  m_folder = pattern;
  m_gnustep = m_folder;
  const std::string problem = m_folder.size() + sizeof(kSocketsName) - 1 > kLongestSocketsFolder
                                ? "it is too long for GNUstep's sockets, whose paths hold " +
                                    std::to_string(kLongestSocketPath) + " bytes at most (a TMPDIR of " +
                                    std::to_string(kLongestTemporaryForSockets) + " bytes holds them)"
                                : GNUstepProblem(m_folder);
  if (!problem.empty())
  {
    std::string apart = std::string(kShortTemporary) + kFolderName;
    if (mkdtemp(apart.data()) == nullptr)
    {
      std::fprintf(stderr, "tessel_host: TMPDIR \"%s\" cannot hold GNUstep's files of the display (%s), and \"%s\" "
                   "cannot hold them: %s\n",
                   HostText::Shown(temporary).c_str(), problem.c_str(), kShortTemporary, std::strerror(errno));
      return false;
    }
    m_gnustep = m_gnustepApart = apart;
  }
  m_sockets = m_gnustep + kSocketsName;
  if (mkdir(m_sockets.c_str(), 0700) == 0)
    return true;
  std::fprintf(stderr, "tessel_host: cannot make a folder for the display in \"%s\": %s\n",
               HostText::Shown(m_gnustep).c_str(), std::strerror(errno));
  return false;
}

void CDisplayFolders::Remove()
{
  for (std::string* folder : {&m_folder, &m_gnustepApart})
  {
    std::error_code error;
    if (!folder->empty())
      std::filesystem::remove_all(*folder, error);
    folder->clear();
  }
  m_gnustep.clear();
  m_sockets.clear();
}

std::vector<std::string> CDisplayFolders::All() const
{
  std::vector<std::string> folders{m_folder};
  if (!m_gnustepApart.empty())
    folders.push_back(m_gnustepApart);
  return folders;
}

std::string CDisplayFolders::ServerLog() const
{
  return m_folder + kServerLog;
}
