#!/usr/bin/env python3
"""Prints each source folder and the folders it includes, and fails when
folders include each other round in a circle.

    tools/foldergraph.py [SRC]     (SRC defaults to src/ beside this script)

A folder is a directory below SRC that holds sources ("foundation",
"foundation/print", ...). An include "a/b/c.h" counts as an edge to the
folder "a/b". The program is layered: a folder may use the folders below it,
never one that (through others) uses it back.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
SOURCES = ('.h', '.cpp')


def folder_graph(src):
    graph = {}
    for root, _dirs, files in os.walk(src):
        names = [f for f in files if f.endswith(SOURCES)]
        if not names:
            continue
        folder = os.path.relpath(root, src).replace(os.sep, '/')
        uses = graph.setdefault(folder, set())
        for name in names:
            with open(os.path.join(root, name), encoding='utf-8', errors='replace') as f:
                for inc in INCLUDE.findall(f.read()):
                    target = os.path.dirname(inc)
                    if target and target != folder and os.path.isfile(os.path.join(src, inc)):
                        uses.add(target)
    return graph


def find_cycle(graph):
    """One cycle as a list of folders (first == last), or None."""
    WHITE, GREY, BLACK = 0, 1, 2
    colour = {f: WHITE for f in graph}
    stack = []

    def visit(f):
        colour[f] = GREY
        stack.append(f)
        for g in sorted(graph.get(f, ())):
            if colour.get(g, WHITE) == GREY:
                return stack[stack.index(g):] + [g]
            if colour.get(g, WHITE) == WHITE:
                found = visit(g)
                if found:
                    return found
        stack.pop()
        colour[f] = BLACK
        return None

    for f in sorted(graph):
        if colour[f] == WHITE:
            found = visit(f)
            if found:
                return found
    return None


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, '..', 'src')
    graph = folder_graph(src)
    for folder in sorted(graph):
        print(f"{folder} -> {' '.join(sorted(graph[folder])) or '(nothing)'}")
    cycle = find_cycle(graph)
    if cycle:
        print('Folders include each other: ' + ' -> '.join(cycle), file=sys.stderr)
        for a, b in zip(cycle, cycle[1:]):
            files = []
            for root, _d, fs in os.walk(os.path.join(src, a)):
                if os.path.relpath(root, src).replace(os.sep, '/') != a:
                    continue
                for n in sorted(fs):
                    if n.endswith(SOURCES):
                        text = open(os.path.join(root, n), encoding='utf-8', errors='replace').read()
                        if any(os.path.dirname(i) == b for i in INCLUDE.findall(text)):
                            files.append(f'{a}/{n}')
            print(f'  {a} -> {b}: {" ".join(files)}', file=sys.stderr)
        return 1
    print('No folder includes a folder that includes it back.')
    return 0


if __name__ == '__main__':
    sys.exit(main())
