#!/usr/bin/env python3
"""How many of the project's own headers each source reaches, read from the
compiler's dependency records, and how big a class is.

  tools/header_reach.py build/asan                 # folders: sources, median, max
  tools/header_reach.py build/asan --by dir        # per folder, not per top folder
  tools/header_reach.py build/asan --sources editor/  # one line per source
  tools/header_reach.py --deps-dir build/x         # read *.d files instead of ninja's log
  tools/header_reach.py build/asan --reaching Tessel/SkinEngine/UI/CSkinUIElementsHandler.h
                                                   # the sources that recompile when it changes
  tools/header_reach.py --class CSkinParser        # member definitions, files, header lines

A tree is read through `ninja -t deps` (the records of its last build: build
it first); --deps-dir reads make-style .d files. A header counts when it lies
in the source tree, outside build folders; system and package headers do not.
Only sources of the source tree count (generated sources do not).
"""

import argparse
import os
import re
import statistics
import subprocess
import sys
from collections import defaultdict

SOURCE_SUFFIXES = (".cpp", ".cc", ".c", ".mm", ".m")
HEADER_SUFFIXES = (".h", ".hpp", ".hh", ".inl")
ROOT = os.path.realpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))


def in_tree(path):
    real = os.path.realpath(path)
    if not real.startswith(ROOT + os.sep):
        return None
    relative = os.path.relpath(real, ROOT)
    if relative.split(os.sep)[0] == "build":
        return None
    return relative


def source_root_of(tree):
    """The source folder a tree was configured from, as its cache names it."""
    try:
        with open(os.path.join(tree, "CMakeCache.txt"), encoding="utf-8") as cache:
            for line in cache:
                if line.startswith("CMAKE_HOME_DIRECTORY:"):
                    return os.path.realpath(line.split("=", 1)[1].strip())
    except OSError:
        pass
    return ROOT


def reached_from_ninja(tree):
    """{source: set(headers)} from the deps log of a ninja tree."""
    global ROOT
    ROOT = source_root_of(tree)
    text = subprocess.run(["ninja", "-C", tree, "-t", "deps"], check=True, capture_output=True,
                          text=True).stdout
    result = {}
    deps = None
    for line in text.splitlines():
        if not line.strip():
            continue
        if not line.startswith(" "):
            deps = []
            result[line.split(":")[0]] = deps
        elif deps is not None:
            deps.append(line.strip())
    return by_source(tree, result.values())


def reached_from_depfiles(folder):
    lists = []
    for directory, _, files in os.walk(folder):
        for name in files:
            if not name.endswith(".d"):
                continue
            with open(os.path.join(directory, name), encoding="utf-8", errors="replace") as depfile:
                text = depfile.read().replace("\\\n", " ")
            # "target: dep dep ..." with escaped spaces; later rules (the
            # phony header targets of -MP) are skipped.
            rule = text.split("\n", 1)[0]
            if ":" not in rule:
                continue
            paths = re.split(r"(?<!\\)\s+", rule.split(":", 1)[1].strip())
            lists.append([p.replace("\\ ", " ") for p in paths if p])
    return by_source(os.getcwd(), lists)


def by_source(base, dependency_lists):
    result = {}
    for deps in dependency_lists:
        resolved = [in_tree(d if os.path.isabs(d) else os.path.join(base, d)) for d in deps]
        sources = [r for r in resolved if r and r.endswith(SOURCE_SUFFIXES)]
        if not sources:
            continue
        headers = {r for r in resolved if r and r.endswith(HEADER_SUFFIXES)}
        # An object built twice (two trees, two targets) keeps the larger set.
        if len(headers) >= len(result.get(sources[0], ())):
            result[sources[0]] = headers
    return result


def folder_of(source, by):
    parts = source.split(os.sep)
    if by == "dir":
        return os.sep.join(parts[:-1]) or "."
    return parts[0] if len(parts) > 1 else "."


def report_folders(reached, by):
    groups = defaultdict(list)
    for source, headers in reached.items():
        groups[folder_of(source, by)].append(len(headers))
    print(f"{'folder':40} {'sources':>7} {'median':>7} {'max':>5}")
    for folder in sorted(groups):
        counts = groups[folder]
        print(f"{folder:40} {len(counts):7} {statistics.median(counts):7g} {max(counts):5}")
    everything = [len(h) for h in reached.values()]
    if everything:
        print(f"{'(all)':40} {len(everything):7} {statistics.median(everything):7g} {max(everything):5}")


def report_sources(reached, prefix):
    for source in sorted(s for s in reached if s.startswith(prefix)):
        print(f"{len(reached[source]):5} {source}")


def report_class(name):
    """Out-of-line member definitions of the class in the product's sources
    (tests and benchmarks aside), the files that hold them, and its header's
    length."""
    pattern = re.compile(r"^[A-Za-z].*\b" + re.escape(name) + r"::~?[A-Za-z_0-9]+\(")
    definitions = 0
    files = []
    header_lines = None
    for directory, subdirs, names in os.walk(ROOT):
        relative = os.path.relpath(directory, ROOT)
        top = relative.split(os.sep)[0]
        if top in ("build", "tests", "bench", ".git"):
            subdirs[:] = []
            continue
        for file_name in names:
            path = os.path.join(directory, file_name)
            if file_name == name + ".h":
                with open(path, encoding="utf-8", errors="replace") as header:
                    header_lines = sum(1 for _ in header)
            if not file_name.endswith(SOURCE_SUFFIXES):
                continue
            with open(path, encoding="utf-8", errors="replace") as source:
                found = sum(1 for line in source if pattern.match(line))
            if found:
                definitions += found
                files.append(os.path.relpath(path, ROOT))
    print(f"{name}: {definitions} member definitions in {len(files)} source files; header {header_lines} lines")
    for path in sorted(files):
        print(f"  {path}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("tree", nargs="?", help="a ninja build tree")
    parser.add_argument("--deps-dir", help="read make-style .d files under this folder instead")
    parser.add_argument("--by", choices=("top", "dir"), default="top")
    parser.add_argument("--sources", metavar="PREFIX", help="one line per source under PREFIX")
    parser.add_argument("--reaching", metavar="HEADER", help="the sources that reach HEADER")
    parser.add_argument("--class", dest="class_name", action="append", default=[])
    arguments = parser.parse_args()
    for name in arguments.class_name:
        report_class(name)
    if arguments.tree is None and arguments.deps_dir is None:
        return 0 if arguments.class_name else parser.error("name a build tree or --deps-dir")
    reached = reached_from_depfiles(arguments.deps_dir) if arguments.deps_dir else reached_from_ninja(arguments.tree)
    if not reached:
        print("no dependency records: build the tree first", file=sys.stderr)
        return 1
    if arguments.reaching is not None:
        sources = sorted(s for s, headers in reached.items() if arguments.reaching in headers)
        print(f"{len(sources)} sources reach {arguments.reaching}")
    elif arguments.sources is not None:
        report_sources(reached, arguments.sources)
    else:
        report_folders(reached, arguments.by)
    return 0


if __name__ == "__main__":
    sys.exit(main())
