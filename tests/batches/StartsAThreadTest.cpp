#include <thread>

// Includes the header of what it uses, and so brings it into the batch.
void RunsOnAThread()
{
  std::thread worker([] {});
  worker.join();
}
