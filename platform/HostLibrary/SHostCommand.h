#pragma once

#include <cstddef>
#include <cstdint>

namespace Tessel::Platform::HostLibrary {

// A request from a process to its host, sent with
// CProcess::SendHostCommand. Integers in the machine's byte order.
struct SHostCommand
{
  int32_t senderID;     // the sending process's host identifier
  uint32_t codes[4];    // four-character codes naming the request
  int32_t targetID;     // the host object the request is about
  int32_t arguments[2];
  int32_t reserved;
  int16_t value;
};

static_assert(offsetof(SHostCommand, targetID) == 20 && offsetof(SHostCommand, value) == 36,
              "the record's layout is fixed");

} // namespace Tessel::Platform::HostLibrary
