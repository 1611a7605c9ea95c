/*
 * Carries requests for output files from one process to another over a socket pair, and open
 * descriptors back. After Open, each side closes the end it does not use, with KeepChildEnd or
 * KeepWatcherEnd. Make sends its paths and blocks until the other side answers, while Complete and
 * Discard send a number and go on without an answer. Serve handles the waiting requests through
 * CHeldOutputs and returns when none is left. As Make alone is answered, the next reply belongs to
 * the Make that waits, provided that one Make runs at a time.
 */
#include "tools/tessel_host/COutputChannel.h"

#include <limits.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "tools/tessel_host/CHeldOutputs.h"

namespace {

enum EKind : int
{
  // No kind is 0, so a zeroed request matches none of the branches in Serve.
  kMake = 1,
  kComplete = 2,
  kDiscard = 3,
};

// Travels as raw bytes, so both processes must share this layout. Every kind is sent at the full
// size, by which Serve recognises a request.
struct SRequest
{
  int kind;
  int number;
  char destination[PATH_MAX];
  char target[PATH_MAX];
};

struct SReply
{
  int number; // -1: none made
  // The errno of a failed Make, or 0 when one was made.
  int error;
};

// Copies text whole, or not at all (false): a path is never cut.
bool CopyWhole(char* to, std::size_t size, const std::string& text)
{
  // An equal size is refused too, since the terminating zero needs a place: a field of 8 bytes
  // takes up to 7 characters.
  if (text.size() >= size)
    return false;
  std::memcpy(to, text.c_str(), text.size() + 1);
  return true;
}

// Marks the end as closed, so that the destructor may run after a Keep call without closing a
// reused descriptor number.
void CloseEnd(int& end)
{
  if (end >= 0)
    close(end);
  end = -1;
}

} // namespace

COutputChannel::~COutputChannel()
{
  CloseEnd(m_childEnd);
  CloseEnd(m_watcherEnd);
}

bool COutputChannel::Open()
{
  int ends[2];
  // The socket type keeps message boundaries, so one receive yields one whole request or reply,
  // and a Unix socket can carry descriptors.
  if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0)
    return false;
  m_childEnd = ends[0];
  m_watcherEnd = ends[1];
  return true;
}

void COutputChannel::KeepChildEnd()
{
  CloseEnd(m_watcherEnd);
}

void COutputChannel::KeepWatcherEnd()
{
  // If the watcher held a copy of the child's end, the channel would stay open after the child
  // ended and Serve would never see it close.
  CloseEnd(m_childEnd);
}

int COutputChannel::Make(const std::string& destination, const std::string& target, int& descriptor)
{
  descriptor = -1;
  SRequest request{kMake, 0, {}, {}};
  if (!CopyWhole(request.destination, sizeof(request.destination), destination) ||
      !CopyWhole(request.target, sizeof(request.target), target))
  {
    errno = ENAMETOOLONG;
    return -1;
  }
  ssize_t sent;
  while ((sent = send(m_childEnd, &request, sizeof(request), MSG_NOSIGNAL)) < 0 && errno == EINTR)
  {
  }
  if (sent != static_cast<ssize_t>(sizeof(request)))
    return -1;
  // Preset to a failure, so that a channel that closes without a reply is not taken for a success.
  SReply reply{-1, EPIPE};
  char control[CMSG_SPACE(sizeof(int))];
  struct iovec part = {&reply, sizeof(reply)};
  struct msghdr message{};
  message.msg_iov = &part;
  message.msg_iovlen = 1;
  message.msg_control = control;
  message.msg_controllen = sizeof(control);
  ssize_t received;
  // The received descriptor is made close-on-exec as it arrives, so no program started later
  // inherits it.
  while ((received = recvmsg(m_childEnd, &message, MSG_CMSG_CLOEXEC)) < 0 && errno == EINTR)
  {
  }
  const struct cmsghdr* header = received == static_cast<ssize_t>(sizeof(reply)) ? CMSG_FIRSTHDR(&message) : nullptr;
  if (header != nullptr && header->cmsg_level == SOL_SOCKET && header->cmsg_type == SCM_RIGHTS)
    std::memcpy(&descriptor, CMSG_DATA(header), sizeof(int));
  // Success needs both a number and a descriptor. A descriptor that came without a valid number is
  // closed here, as the caller gets none.
  if (reply.number < 0 || descriptor < 0)
  {
    if (descriptor >= 0)
      close(descriptor);
    descriptor = -1;
    // Set after the close above, which could overwrite it.
    errno = received == static_cast<ssize_t>(sizeof(reply)) ? reply.error : EPIPE;
    return -1;
  }
  return reply.number;
}

void COutputChannel::Complete(int number)
{
  Send(kComplete, number);
}

void COutputChannel::Discard(int number)
{
  Send(kDiscard, number);
}

void COutputChannel::Send(int kind, int number)
{
  SRequest request{kind, number, {}, {}};
  while (send(m_childEnd, &request, sizeof(request), MSG_NOSIGNAL) < 0 && errno == EINTR)
  {
  }
}

void COutputChannel::Serve(CHeldOutputs& outputs)
{
  SRequest request;
  while (m_watcherEnd >= 0)
  {
    // Does not wait: with no request queued it fails with EAGAIN, and Serve returns with the end
    // still open for the next call. Once the end is closed, later calls return at once.
    const ssize_t received = recv(m_watcherEnd, &request, sizeof(request), MSG_DONTWAIT);
    if (received < 0 && errno == EINTR)
      continue;
    // The child's end closed (it ended, or its descriptors were closed):
    // nothing more will come.
    if (received == 0 || (received < 0 && errno != EAGAIN))
      CloseEnd(m_watcherEnd);
    if (received <= 0)
      return;
    // A message of another size is no request of the child's.
    if (received != static_cast<ssize_t>(sizeof(request)))
      continue;
    if (request.kind == kComplete)
    {
      outputs.Complete(request.number);
    }
    else if (request.kind == kDiscard)
    {
      outputs.Discard(request.number);
    }
    else if (request.kind == kMake)
    {
      // Whatever the child wrote, the paths end within their fields.
      request.destination[sizeof(request.destination) - 1] = 0;
      request.target[sizeof(request.target) - 1] = 0;
      int descriptor = -1;
      const int number = outputs.Make(request.destination, request.target, descriptor);
      // The errno is read here, straight after Make, before another call can change it.
      Answer(number, number < 0 ? errno : 0, descriptor);
      // Sending gave the child a descriptor of its own, so this copy can go.
      if (descriptor >= 0)
        close(descriptor);
    }
  }
}

void COutputChannel::Answer(int number, int error, int descriptor)
{
  SReply reply{number, error};
  char control[CMSG_SPACE(sizeof(int))] = {};
  struct iovec part = {&reply, sizeof(reply)};
  struct msghdr message{};
  message.msg_iov = &part;
  message.msg_iovlen = 1;
  // A failed Make is answered as well, without a descriptor, because the child blocks until a
  // reply comes.
  if (descriptor >= 0)
  {
    message.msg_control = control;
    message.msg_controllen = sizeof(control);
    struct cmsghdr* header = CMSG_FIRSTHDR(&message);
    header->cmsg_level = SOL_SOCKET;
    header->cmsg_type = SCM_RIGHTS;
    header->cmsg_len = CMSG_LEN(sizeof(int));
    std::memcpy(CMSG_DATA(header), &descriptor, sizeof(int));
  }
  while (sendmsg(m_watcherEnd, &message, MSG_NOSIGNAL) < 0 && errno == EINTR)
  {
  }
}
