#!/usr/bin/env bash
# Runs a command with DISPLAY set to an X server of its own: a virtual
# framebuffer (Xvfb) started for the command and stopped when it ends, so
# that GUI and OpenGL tests run on machines without a screen.
#
#   scripts/with-display.sh <command> [arguments...]
#
# The server picks the first free display number itself and writes it to us
# only once it accepts connections (-displayfd): several runs may start at
# once without racing for a number. The command's exit status is ours.
set -euo pipefail

if (($# == 0)); then
  echo "usage: $0 <command> [arguments...]" >&2
  exit 2
fi
if ! command -v Xvfb >/dev/null; then
  echo "with-display: Xvfb is not installed (scripts/setup.sh installs it)" >&2
  exit 1
fi

work=$(mktemp -d)
# GNUstep reads the paths it is given (TEMP, GNUSTEP_CONFIG_FILE) lexically:
# a TMPDIR naming ".." after a link would lead it elsewhere. With its links
# followed (and absolute, where TMPDIR is relative), the folder's path leads
# GNUstep where it leads the system.
work=$(realpath "$work")
apart=""
xvfb=""
daemons=()
stop() {
  for pid in "${daemons[@]}" $xvfb; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work" ${apart:+"$apart"}
}
trap stop EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/log" 2>&1 &
xvfb=$!

# At most 30 s: a server that neither starts nor dies is reported, not waited for.
for ((i = 0; i < 300; i++)); do
  if grep -q '^[0-9][0-9]*$' "$work/display" 2>/dev/null; then
    break
  fi
  if ! kill -0 "$xvfb" 2>/dev/null; then
    echo "with-display: Xvfb did not start:" >&2
    cat "$work/log" >&2
    exit 1
  fi
  sleep 0.1
done
if ! grep -q '^[0-9][0-9]*$' "$work/display"; then
  echo "with-display: Xvfb gave no display within 30 s" >&2
  cat "$work/log" >&2
  exit 1
fi

export DISPLAY=":$(cat "$work/display")"
# Mesa's software renderer draws in the calling thread and keeps no shader
# cache: no renderer threads are left running when a process exits, where
# LeakSanitizer's final scan could meet one mid-exit and crash, and nothing
# is written below the home folder.
export LP_NUM_THREADS=0 MESA_SHADER_CACHE_DISABLE=true

# GNUstep reads the home folder from the account, whatever HOME says: the
# run's programs (the servers below and what GNUstep starts itself, such as
# make_services) would keep their defaults, the lock each write of them takes
# and their service lists in the account's ~/GNUstep, shared with every other
# run. A configuration of the run's own, the system's with the user folders
# below HOME (and without the account's own GNUstep settings file), keeps
# them in the run's home. (The framework's programs keep their defaults
# below HOME themselves.)
case ${HOME:-} in
  /*) ;;
  *) echo "with-display: HOME must be an absolute path" >&2; exit 1 ;;
esac
# A run never writes into the account's own home (a test or benchmark run by
# hand from a shell would leave its defaults, service lists and settings
# there): given that home, the run gets one of its own, with the
# application icon hidden as the test command's home has it.
account_home=$(getent passwd "$(id -u)" | cut -d: -f6) || account_home=""
if [ -n "$account_home" ] && [ "$(realpath -m "$HOME")" = "$(realpath -m "$account_home")" ]; then
  export HOME="$work/home"
  mkdir -p "$HOME/GNUstep/Defaults"
  printf '{\n  GSSuppressAppIcon = YES;\n}\n' >"$HOME/GNUstep/Defaults/NSGlobalDomain.plist"
  case ${XDG_CONFIG_HOME:-} in
    "" | "$account_home" | "$account_home"/*) export XDG_CONFIG_HOME="$HOME/.config" ;;
  esac
fi
system_conf=${GNUSTEP_CONFIG_FILE:-/etc/GNUstep/GNUstep.conf}
{
  if [ -r "$system_conf" ]; then cat "$system_conf"; fi
  echo
  { echo "GNUSTEP_USER_DEFAULTS_DIR=GNUstep/Defaults"
    echo "GNUSTEP_USER_DIR_LIBRARY=GNUstep/Library"
    if [ -r "$system_conf" ]; then cat "$system_conf"; fi
  } | sed -n "s#^\(GNUSTEP_USER_DEFAULTS_DIR\|GNUSTEP_USER_DIR_[A-Z_]*\)=\([^/'\"].*\)\$#\1='$HOME/\2'#p"
  echo "GNUSTEP_USER_CONFIG_FILE="
} >"$work/GNUstep.conf"
# GNUstep ignores a configuration that others may write.
chmod 600 "$work/GNUstep.conf"
export GNUSTEP_CONFIG_FILE="$work/GNUstep.conf"
# A program that finds no service lists in its home runs make_services from
# inside its event handling, which breaks a menu being popped up: the home
# gets them first.
if command -v make_services >/dev/null; then
  make_services >"$work/make_services.log" 2>&1 || true
fi

# GNUstep starts its notification and pasteboard servers on first use, in a
# mode that exits when idle, and finds them through a folder that every
# process of the user shares: one exiting while another process connects
# makes that process's next message raise. The command gets its own folder
# (GNUstep takes it from TEMP) and servers that live as long as it does.
# Its message ports are Unix sockets named TEMP/NSMessagePort/ports/<two
# numbers of up to 7 digits>, a path of 107 bytes at most: where TMPDIR
# leaves too little room for them, TEMP is a folder of its own in /tmp.
# Bytes, as the limit is (${#TEMP} counts characters in a UTF-8 locale).
ports=/NSMessagePort/ports/
export TEMP="$work/gnustep"
if (($(printf %s "$TEMP" | wc -c) + ${#ports} + 15 > 107)); then
  apart=$(mktemp -d /tmp/with-display-XXXXXX)
  TEMP="$apart"
else
  mkdir -m 700 "$TEMP"
fi
names=()
for daemon in gdnc:GDNCServer gpbs:GNUstepGSPasteboardServer; do
  if command -v "${daemon%%:*}" >/dev/null; then
    "${daemon%%:*}" --no-fork >"$work/${daemon%%:*}.log" 2>&1 &
    daemons+=($!)
    names+=("$(printf %s "${daemon#*:}" | base64)")
  fi
done
for ((i = 0; i < 100; i++)); do
  missing=0
  for name in "${names[@]}"; do
    [ -e "$TEMP/NSMessagePort/names/$name" ] || missing=1
  done
  ((missing)) || break
  sleep 0.1
done

status=0
"$@" || status=$?
exit "$status"
