#!/usr/bin/env bash
# Which suppressions file the Wayland test adds to its own, read from LSAN_OPTIONS as the
# sanitizer run sets it and in the other orders and forms the sanitizer takes.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/check.sh"
source "$here/lsan_options.sh"

while IFS='|' read -r options expected; do
    check "'$options'" "$expected" "$(lsan_suppressions "$options")"
done <<'CASES'
suppressions=/src/tests/robustness/lsan.supp:print_suppressions=0|/src/tests/robustness/lsan.supp
print_suppressions=0:suppressions=/src/lsan.supp|/src/lsan.supp
suppressions=/src/lsan.supp|/src/lsan.supp
print_suppressions=0|
|
detect_leaks=1:suppressions=/a.supp:suppressions=/b.supp|/b.supp
suppressions=/a b/lsan.supp:report_objects=1|/a b/lsan.supp
CASES
finish lsan_options
