#!/usr/bin/env bash
# The signed packages, with a throwaway self-signed certificate made here (a PKCS#12 file and its
# password file in a temporary folder): packages.cmake signs calcdesk.exe, the uninstaller that the
# installer writes and the installer, and osslsigncode verify accepts all three against that
# certificate, with a SHA-256 digest and the program's name and address in the signature; the
# signed calcdesk.exe is the unsigned one plus exactly its signature, in place of it: the signed
# zip and the install hold the unsigned ones' files, and no file of the signing stays behind; the
# signed installer installs, upgrades and uninstalls under Wine as the unsigned one does
# (installer_test.sh); the password is on no command line of the signing, in no output and in no
# file made. A wrong password, only one of the two settings, or a SOURCE_DATE_EPOCH that is no
# number fails the run with a message that says why and leaves no package, neither a half-signed
# one nor one of an earlier run.
# Usage: signing_test.sh PACKAGES_CONFIG PACKAGES_CMAKE UNSIGNED_ZIP PACKAGE_FOLDER_NAME VERSION
set -u
config=$1
packages=$2
unsigned_zip=$3
package=$4
version=$5
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine_helpers.sh"
tmp=$(mktemp -d)
trap 'stop_wine; rm -rf "$tmp"' EXIT

password='correct horse, battery staple'
mkdir "$tmp/key"
printf '%s\n' "$password" >"$tmp/key/password"
printf 'not the password\n' >"$tmp/key/wrong"
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$tmp/key/key.pem" -out "$tmp/key/cert.pem" \
    -days 2 -subj "/CN=calcdesk test signer" -addext extendedKeyUsage=codeSigning 2>"$tmp/openssl.log" &&
    openssl pkcs12 -export -inkey "$tmp/key/key.pem" -in "$tmp/key/cert.pem" \
        -out "$tmp/key/key.p12" -passout "file:$tmp/key/password" 2>>"$tmp/openssl.log" ||
    { cat "$tmp/openssl.log"; echo "FAILED: no certificate"; exit 1; }
rm "$tmp/key/key.pem"
cert=$tmp/key/cert.pem

# osslsigncode through a wrapper that records each command line it is given.
real_osslsigncode=$(command -v osslsigncode) || { echo "FAILED: no osslsigncode"; exit 1; }
mkdir "$tmp/bin"
cat >"$tmp/bin/osslsigncode" <<WRAPPER
#!/bin/sh
printf '%s\n' "\$*" >>"$tmp/argv.log"
exec "$real_osslsigncode" "\$@"
WRAPPER
chmod +x "$tmp/bin/osslsigncode"
export PATH="$tmp/bin:$PATH"

# make_packages OUT_DIR [NAME=VALUE...]: packages.cmake into OUT_DIR with those settings; its
# status and output in STATUS and $OUT_DIR.log.
make_packages() {
    local out=$1
    shift
    mkdir -p "$out"
    env -u CALCDESK_SIGN_PKCS12 -u CALCDESK_SIGN_PASSWORD_FILE -u CALCDESK_SIGN_URL "$@" \
        cmake -DCONFIG="$config" -DOUT_DIR="$out" -P "$packages" >"$out.log" 2>&1
    STATUS=$?
}
verified() {  # verified FILE: "yes" when osslsigncode accepts its signature against the certificate
    "$real_osslsigncode" verify -CAfile "$cert" -in "$1" >"$tmp/verify.log" 2>&1 && echo yes ||
        sed 's/^/    verify: /' "$tmp/verify.log"
}
digest() {  # the digest algorithms of the signature that verified last read, one a line
    sed -n 's/^[[:space:]]*Message digest algorithm[[:space:]]*: //p' "$tmp/verify.log" | sort -u
}
files_of() {  # files_of DIR: the files under DIR, one relative path a line, sorted
    (cd "$1" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
}

signed=$tmp/signed
make_packages "$signed" CALCDESK_SIGN_PKCS12="$tmp/key/key.p12" \
    CALCDESK_SIGN_PASSWORD_FILE="$tmp/key/password" CALCDESK_SIGN_URL=https://calcdesk.invalid/
check "signed build: exit status" 0 "$STATUS"
[ "$STATUS" -eq 0 ] || sed 's/^/    /' "$signed.log"
setup=$signed/$package-setup.exe
zip=$signed/$package.zip
check "signed build: SHA256SUMS" 0 "$(cd "$signed" && sha256sum --quiet -c SHA256SUMS >&2; echo $?)"

(mkdir "$tmp/zip" && cd "$tmp/zip" && cmake -E tar xf "$zip")
(mkdir "$tmp/unsigned" && cd "$tmp/unsigned" && cmake -E tar xf "$unsigned_zip")
exe=$tmp/zip/$package/calcdesk.exe
check "calcdesk.exe: signature verified" yes "$(verified "$exe")"
check "calcdesk.exe: the name in the signature" calcdesk \
    "$(sed -n 's/^[[:space:]]*Text description: //p' "$tmp/verify.log")"
check "calcdesk.exe: the address in the signature" https://calcdesk.invalid/ \
    "$(sed -n 's/^[[:space:]]*URL description: //p' "$tmp/verify.log")"
check "calcdesk.exe: SHA-256" SHA256 "$(digest)"
check "installer: signature verified" yes "$(verified "$setup")"
check "installer: SHA-256" SHA256 "$(digest)"
# The unsigned calcdesk.exe with the signed one's signature attached is the signed one.
"$real_osslsigncode" extract-signature -in "$exe" -out "$tmp/exe.sig" >/dev/null 2>&1
"$real_osslsigncode" attach-signature -sigin "$tmp/exe.sig" -CAfile "$cert" \
    -in "$tmp/unsigned/$package/calcdesk.exe" -out "$tmp/attached.exe" >/dev/null 2>&1
check "calcdesk.exe: the unsigned one plus its signature" 0 \
    "$(cmp "$tmp/attached.exe" "$exe" >&2; echo $?)"
check "signed zip: the unsigned one's files" "$(files_of "$tmp/unsigned")" "$(files_of "$tmp/zip")"
check "no file of the signing left" "" "$(find "$signed" -name '*.signed' -o -name '*.signlog')"
for f in Qt6Core.dll libstdc++-6.dll 65535.dll README.txt; do
    check "$f: as in the unsigned zip" 0 "$(cmp "$tmp/unsigned/$package/$f" "$tmp/zip/$package/$f" >&2; echo $?)"
done

# The failing runs, each into a folder that holds the packages of an earlier run.
wrong_runs=(
    "wrong password|CALCDESK_SIGN_PKCS12=$tmp/key/key.p12|CALCDESK_SIGN_PASSWORD_FILE=$tmp/key/wrong|CALCDESK_SIGN_PASSWORD_FILE"
    "password file not set|CALCDESK_SIGN_PKCS12=$tmp/key/key.p12|CALCDESK_SIGN_URL=|needs both CALCDESK_SIGN_PKCS12"
    "SOURCE_DATE_EPOCH no number|SOURCE_DATE_EPOCH=yesterday|CALCDESK_SIGN_URL=|SOURCE_DATE_EPOCH must be a whole number"
)
n=0
for run in "${wrong_runs[@]}"; do
    IFS='|' read -r name setting1 setting2 says <<<"$run"
    out=$tmp/failed$((n += 1))
    mkdir -p "$out"
    for f in "$package.zip" "$package-setup.exe" SHA256SUMS; do echo "an earlier run's" >"$out/$f"; done
    make_packages "$out" "$setting1" "$setting2"
    check "$name: fails" yes "$([ "$STATUS" -ne 0 ] && echo yes)"
    check "$name: says why" yes "$(grep -q -F "$says" "$out.log" && echo yes || cat "$out.log")"
    check "$name: leaves no package" "" "$(ls "$out")"
done

check "password on no command line" "" "$(grep -F -- "$password" "$tmp/argv.log")"
check "password in no output or file made" "" \
    "$(grep -r -l -F -- "$password" "$tmp"/signed* "$tmp"/failed* "$tmp/zip")"

# The uninstaller that the signed installer writes, from a silent install under Wine.
start_wine "$tmp/prefix" || exit 1
(cd "$tmp" && timeout 120 wine "$setup" /S '/D=C:\calcdesk')
check "install: exit status" 0 "$?"
timeout 120 wineserver -w
check "uninstall.exe: signature verified" yes "$(verified "$WINEPREFIX/drive_c/calcdesk/uninstall.exe")"
check "uninstall.exe: SHA-256" SHA256 "$(digest)"
check "install: the unsigned zip's files and the uninstaller" \
    "$( (files_of "$tmp/unsigned/$package"; echo uninstall.exe) | LC_ALL=C sort)" \
    "$(files_of "$WINEPREFIX/drive_c/calcdesk")"
check "installed calcdesk.exe: the signed one" 0 \
    "$(cmp "$exe" "$WINEPREFIX/drive_c/calcdesk/calcdesk.exe" >&2; echo $?)"
stop_wine

# The whole install, upgrade and uninstall of the unsigned installer's test, with the signed one.
bash "$here/installer_test.sh" "$setup" "$zip" "$package" "$version" >"$tmp/installer.log" 2>&1
status=$?
check "installer test with the signed installer" 0 "$status"
[ "$status" -eq 0 ] || sed 's/^/    /' "$tmp/installer.log"

finish "windows.packages.signing"
