# shellcheck shell=bash
# allowed_tags FILE: the tags of an allowance file (lintian_allowed.txt, appstream_allowed.txt),
# sorted, one a line. A line holds a tag, optionally followed by "since PACKAGE VERSION": a tag
# that only a newer checker reports is allowed, and expected, only where the installed Debian
# package PACKAGE is at VERSION or later. Lines starting with "#" and blank lines are comments.
allowed_tags() {
    local tag since package version installed
    grep -v '^#' "$1" | grep -v '^[[:space:]]*$' | while read -r tag since package version; do
        if [ "$since" = since ]; then
            installed=$(dpkg-query -W -f='${Version}' "$package" 2>/dev/null) || continue
            dpkg --compare-versions "$installed" ge "$version" || continue
        fi
        echo "$tag"
    done | LC_ALL=C sort
}
