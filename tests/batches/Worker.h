#pragma once

#include <thread>

// A header that brings the thread header to the files including it.
struct SWorker
{
  std::thread thread;
};
