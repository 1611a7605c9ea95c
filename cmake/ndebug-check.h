// Read first by the second compilation of cmake/ndebug-check.sh (after a
// precompiled header, if the source has one): the asserts off, as NDEBUG on
// the command line turns them off. <assert.h> is made to be read again.
#define NDEBUG 1
#include <assert.h>
