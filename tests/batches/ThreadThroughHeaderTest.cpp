#include "tests/batches/Worker.h"

// Uses the thread header its own header includes.
void StartsItsWorker(SWorker& worker)
{
  worker.thread = std::thread([] {});
  worker.thread.join();
}
