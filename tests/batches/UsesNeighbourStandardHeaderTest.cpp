// The fault: uses a standard class whose header only another file of the
// batch includes.
void RunsOnABorrowedThread()
{
  std::thread worker([] {});
  worker.join();
}
