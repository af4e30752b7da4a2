#!/usr/bin/env bash
# The link check finds a missing file, a missing heading and a missing named file in every place a
# document can hold one, and takes nothing else for a fault: links written inside code, names
# under build/, addresses, and headings whose anchors GitHub spells with Cyrillic or with a
# number for a repeat.
set -euo pipefail
check=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/docs" "$tmp/scripts" "$tmp/build"
touch "$tmp/scripts/tool.sh" "$tmp/docs/shot.png"
cat >"$tmp/README.md" <<'MD'
# Front

See [using](docs/using.md), [its file](docs/using.md#the-settings-file),
[Russian](docs/using.md#файл-настроек), [again](docs/using.md#keys-1),
[gone](docs/gone.md) and [no heading](docs/using.md#nowhere), [here](#front), [out](#back).
![](docs/shot.png) ![](docs/none.png) <img src="docs/missing.png" alt="">
[web](https://example.org/x.md) and [mail](mailto:someone@example.org).

Run `scripts/tool.sh --flag`, `scripts/tool*.sh`, `scripts/absent.sh`, `scripts/none*.sh` and
`build/release/stage`; `[not a link](nowhere.md)`.

    scripts/tool.sh
    scripts/lost.sh ARG

```sh
cmp build/x.deb other/y.deb   # (scripts/tool.sh)
```
MD
cat >"$tmp/docs/using.md" <<'MD'
# Using

## The settings file
## Файл настроек
## Keys
## Keys

Back [up](../README.md#front) and [up](../README.md#nothing).
MD

status=0
"$check" "$tmp" README.md docs/using.md >"$tmp/out" || status=$?
expected="README.md:5: link to docs/gone.md: no such file or folder
README.md:5: link to docs/using.md#nowhere: no heading #nowhere
README.md:5: link to #back: no heading #back
README.md:6: link to docs/none.png: no such file or folder
README.md:6: link to docs/missing.png: no such file or folder
README.md:9: names scripts/absent.sh: no such file or folder
README.md:9: names scripts/none*.sh: no such file or folder
README.md:13: names scripts/lost.sh: no such file or folder
docs/using.md:8: link to ../README.md#nothing: no heading #nothing
doc_links: 2 documents, 13 relative links, 7 named files: 9 missing"
if [ "$status" -ne 1 ] || [ "$(cat "$tmp/out")" != "$expected" ]; then
    echo "exit status $status (expected 1); output:"
    diff <(echo "$expected") "$tmp/out" || true
    exit 1
fi
echo "link check: every fault found, nothing else"
