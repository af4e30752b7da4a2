#!/usr/bin/python3
"""Checks that the Markdown documents point only at what exists.

Usage: doc_links.py [ROOT [DOCUMENT...]]

ROOT is the source tree (default: the one this script is in); the documents are every *.md file
git knows in it (or, outside a git checkout, every *.md file under it but build/), or those given.
For each document:

- every relative link and image ([text](path), ![text](path), <img src="path">) must name a file
  or folder that exists, relative to the document, and a "#heading" part must name a heading of
  the document it points to (its anchor as GitHub writes it);
- every word in inline code or in a code block that begins with a top-level folder of the tree
  ("scripts/debian_root.sh", "tests/windows/pictures/", "fuzz/run TARGET SECONDS") names a file or
  folder that exists, relative to ROOT; a word with * or ? must match at least one. Names under
  build/ and other folders that the tree does not hold are left alone: they are made by a build.

Prints each fault as DOCUMENT:LINE: what is missing, and a count of what it checked; exits 1 on
any fault. The Markdown is read with markdown-it-py (Debian package python3-markdown-it), so
links inside code are not taken for links, nor code for text.
"""

import glob
import os
import re
import subprocess
import sys
import urllib.parse

from markdown_it import MarkdownIt


def documents(root):
    try:
        out = subprocess.run(["git", "-C", root, "ls-files", "-z", "--", "*.md"], check=True,
                             capture_output=True).stdout.decode()
        return sorted(p for p in out.split("\0") if p and os.path.isfile(os.path.join(root, p)))
    except (OSError, subprocess.CalledProcessError):
        found = []
        for folder, dirs, files in os.walk(root):
            dirs[:] = sorted(d for d in dirs if not d.startswith(".")
                             and os.path.relpath(os.path.join(folder, d), root) != "build")
            found += [os.path.relpath(os.path.join(folder, f), root)
                      for f in files if f.endswith(".md")]
        return sorted(found)


def top_folders(root):
    try:
        out = subprocess.run(["git", "-C", root, "ls-files", "-z"], check=True,
                             capture_output=True).stdout.decode()
        return {p.split("/")[0] for p in out.split("\0") if "/" in p}
    except (OSError, subprocess.CalledProcessError):
        return {d for d in os.listdir(root)
                if os.path.isdir(os.path.join(root, d)) and d != "build"}


def parser():
    return MarkdownIt("commonmark").enable("table")


def slug(text):
    """The anchor GitHub gives a heading: lower case, punctuation dropped, spaces to hyphens."""
    return re.sub(r"[^\w\- ]", "", text.strip().lower()).replace(" ", "-")


def walk(tokens):
    for token in tokens:
        yield token
        if token.children:
            yield from walk(token.children)


def anchors(md, path, cache):
    if path not in cache:
        with open(path, encoding="utf-8") as f:
            tokens = md.parse(f.read())
        seen = {}
        names = set()
        for i, token in enumerate(tokens):
            if token.type == "heading_open":
                inline = tokens[i + 1]
                text = "".join(t.content for t in walk(inline.children or [])
                               if t.type in ("text", "code_inline"))
                base = slug(text)
                n = seen.get(base, 0)
                seen[base] = n + 1
                names.add(base if n == 0 else f"{base}-{n}")
        cache[path] = names
    return cache[path]


IMG_SRC = re.compile(r"""<img\b[^>]*\bsrc\s*=\s*["']([^"']+)["']""", re.I)
WORD_EDGE = "`'\"()[]{}<>,;:.!?«»"


def check(root, docs):
    md = parser()
    folders = top_folders(root)
    anchor_cache = {}
    faults = []
    links = named = 0
    for doc in docs:
        path = os.path.join(root, doc)
        with open(path, encoding="utf-8") as f:
            text = f.read()
        tokens = md.parse(text)
        lines = text.split("\n")
        line = 1

        def at(word):
            # Inline tokens carry no line of their own: the line of the block, moved on to where
            # the word stands in it.
            nonlocal line
            for n in range(line - 1, len(lines)):
                if word in lines[n]:
                    line = n + 1
                    break
            return line

        for token in walk(tokens):
            if token.map:
                line = token.map[0] + 1
            targets = []
            if token.type == "link_open":
                targets.append(token.attrs.get("href", ""))
            elif token.type == "image":
                targets.append(token.attrs.get("src", ""))
            elif token.type in ("html_inline", "html_block"):
                targets += IMG_SRC.findall(token.content)
            for target in targets:
                parts = urllib.parse.urlsplit(target)
                if parts.scheme or parts.netloc or target.startswith("mailto:"):
                    continue
                links += 1
                at(target)
                file = urllib.parse.unquote(parts.path)
                dest = os.path.normpath(os.path.join(os.path.dirname(path), file)) if file else path
                if not os.path.exists(dest):
                    faults.append(f"{doc}:{line}: link to {target}: no such file or folder")
                elif parts.fragment and dest.endswith(".md"):
                    fragment = urllib.parse.unquote(parts.fragment)
                    if fragment not in anchors(md, dest, anchor_cache):
                        faults.append(f"{doc}:{line}: link to {target}: no heading #{fragment}")
            if token.type in ("code_inline", "code_block", "fence"):
                for word in token.content.split():
                    word = word.strip(WORD_EDGE)
                    head = word.split("/")[0]
                    if "/" not in word or head not in folders:
                        continue
                    named += 1
                    at(word)
                    full = os.path.join(root, word)
                    found = glob.glob(full) if any(c in word for c in "*?") else \
                        os.path.exists(full)
                    if not found:
                        faults.append(f"{doc}:{line}: names {word}: no such file or folder")
    return faults, links, named


def main(argv):
    root = os.path.abspath(argv[1] if len(argv) > 1 else
                           os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    docs = argv[2:] or documents(root)
    faults, links, named = check(root, docs)
    for fault in faults:
        print(fault)
    print(f"doc_links: {len(docs)} documents, {links} relative links, {named} named files: "
          f"{len(faults)} missing")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
