# shellcheck shell=bash
# lsan_suppressions OPTIONS: the suppressions file that a LeakSanitizer option string (as in
# LSAN_OPTIONS, "name=value" pairs separated by ':') names, or nothing. Only the option called
# exactly "suppressions" counts: "print_suppressions=0" names no file. Where it is given twice,
# the last one is the sanitizer's.
lsan_suppressions() {
    local option file="" options=()
    IFS=: read -ra options <<<"$1"
    for option in "${options[@]}"; do
        case $option in
        suppressions=*) file=${option#suppressions=} ;;
        esac
    done
    printf '%s' "$file"
}
