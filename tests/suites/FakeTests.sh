#!/bin/sh
# A test program's listing, as GoogleTest prints it.
cat <<'LISTING'
Short.
  A
  B
Long.
  One
  Two
  Three
  Four
Other.
  X
  YRealPointer
  ZRealFocus
Param/Suite.
  Case/0  # GetParam() = false
  Case/1  # GetParam() = true
Heavy.
  H1
  H2
Tail.
  Z
  DISABLED_Off
LISTING
