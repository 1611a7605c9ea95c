#include "tools/tessel_host/UnixSockets.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace UnixSockets {

namespace {

// A Unix socket as the system's table of them (/proc/net/unix) lists it.
struct SUnixSocket
{
  std::string flags;
  std::string inode;
  // "" for none; one in the abstract namespace begins with '@'.
  std::string path;
};

// The flags of a socket that listens.
constexpr char kListening[] = "00010000";

std::vector<SUnixSocket> Table()
{
  std::vector<SUnixSocket> sockets;
  std::ifstream table("/proc/net/unix");
  for (std::string line; std::getline(table, line);)
  {
    // Num RefCount Protocol Flags Type St Inode Path
    std::istringstream fields(line);
    std::string number, references, protocol, type, state;
    SUnixSocket socket;
    fields >> number >> references >> protocol >> socket.flags >> type >> state >> socket.inode >> socket.path;
    sockets.push_back(socket);
  }
  return sockets;
}

} // namespace

std::vector<std::string> PathsHeldBy(pid_t pid)
{
  std::vector<std::string> inodes;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error))
  {
    const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
    if (target.rfind("socket:[", 0) == 0)
      inodes.push_back(target.substr(8, target.size() - 9));
  }
  std::vector<std::string> paths;
  for (const SUnixSocket& socket : inodes.empty() ? std::vector<SUnixSocket>{} : Table())
  {
    if (socket.path.rfind('/', 0) == 0 && std::find(inodes.begin(), inodes.end(), socket.inode) != inodes.end())
      paths.push_back(socket.path);
  }
  return paths;
}

void RemoveUnheard(const std::string& path)
{
  for (const SUnixSocket& socket : Table())
  {
    if (socket.path == path && socket.flags == kListening)
      return;
  }
  struct stat info;
  if (lstat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode))
    unlink(path.c_str());
}

} // namespace UnixSockets
