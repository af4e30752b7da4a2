#!/bin/sh
# Signs the Windows program FILE in place with an Authenticode signature (SHA-256) from the
# PKCS#12 file CALCDESK_SIGN_PKCS12, whose password osslsigncode reads from the file
# CALCDESK_SIGN_PASSWORD_FILE, so that it is never on a command line; DESCRIPTION is the name that
# Windows shows for the signed program, CALCDESK_SIGN_URL (if set) its address. No time-stamping
# server: the build works offline. On failure FILE is left as it was and the status is 1.
# Usage: sign.sh FILE DESCRIPTION
set -eu
file=$1
description=$2
: "${CALCDESK_SIGN_PKCS12:?is not set}" "${CALCDESK_SIGN_PASSWORD_FILE:?is not set}"
set -- sign -pkcs12 "$CALCDESK_SIGN_PKCS12" -readpass "$CALCDESK_SIGN_PASSWORD_FILE" -h sha256 \
    -n "$description"
if [ -n "${CALCDESK_SIGN_URL:-}" ]; then
    set -- "$@" -i "$CALCDESK_SIGN_URL"
fi
rm -f "$file.signed"
if ! osslsigncode "$@" -in "$file" -out "$file.signed" >"$file.signlog" 2>&1; then
    sed 's/^/    osslsigncode: /' "$file.signlog" >&2
    rm -f "$file.signed" "$file.signlog"
    echo "Could not sign $file with $CALCDESK_SIGN_PKCS12: is the password in" \
        "CALCDESK_SIGN_PASSWORD_FILE the right one, and does the file hold a key and its" \
        "certificate?" >&2
    exit 1
fi
rm -f "$file.signlog"
mv "$file.signed" "$file"
