// An audit module of the dynamic loader (given to a process in LD_AUDIT)
// that puts another file in a module's place at the last moment before the
// loader opens it: as the loader is about to look for an object by a name
// that names the file at TESSEL_REPLACE_PATH (that very file, by whatever
// name), it renames the file at TESSEL_REPLACE_WITH onto that path, once.
// A host that checks a module and then has the loader open its path again
// loads the file put there; one that hands the loader the file it checked
// loads that one.
//
// Built without the sanitizers: the loader runs it in a namespace of its
// own, before any of the host's code.

#include <link.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>

namespace {

bool SameFile(const char* first, const char* second)
{
  struct stat a;
  struct stat b;
  return stat(first, &a) == 0 && stat(second, &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

extern "C" unsigned int la_version(unsigned int)
{
  return LAV_CURRENT;
}

extern "C" char* la_objsearch(const char* name, uintptr_t*, unsigned int flag)
{
  static bool s_replaced = false;
  const char* path = getenv("TESSEL_REPLACE_PATH");
  const char* with = getenv("TESSEL_REPLACE_WITH");
  if (!s_replaced && flag == LA_SER_ORIG && path != nullptr && with != nullptr && SameFile(name, path))
  {
    s_replaced = true;
    if (rename(with, path) != 0)
      perror("ReplacingAudit: rename");
  }
  return const_cast<char*>(name);
}
