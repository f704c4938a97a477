#!/usr/bin/env bash
# scripts/install-deps with every package missing, as root and as a normal user, on a
# PATH whose id, dpkg-query and apt-get are stand-ins: the user is told both ways to
# install, with the options and the packages that root would install.
set -u
script="$1"
fake=$(mktemp -d)
trap 'rm -rf "$fake"' EXIT

cat >"$fake/id" <<'STUB'
#!/bin/sh
echo "$FAKE_UID"
STUB
cat >"$fake/dpkg-query" <<'STUB'
#!/bin/sh
exit 1
STUB
cat >"$fake/apt-get" <<'STUB'
#!/bin/sh
echo "$*" >>"$APT_LOG"
STUB
chmod +x "$fake"/*

fail() { echo "FAIL: $*" >&2; exit 1; }

export APT_LOG="$fake/apt.log"
PATH="$fake:$PATH" FAKE_UID=0 "$script" >/dev/null 2>&1 || fail "as root: exit status $?"
root_install=$(grep '^install ' "$APT_LOG") || fail "as root: no apt-get install; log: $(cat "$APT_LOG")"
root_packages=$(echo "$root_install" | tr -s ' ' '\n' | grep . | grep -v '^-' | grep -v '^install$' | sort)
[ -n "$root_packages" ] || fail "as root: no packages"
echo "$root_install" | grep -q -- '--no-install-recommends' || fail "as root: $root_install"

: >"$APT_LOG"
out=$(PATH="$fake:$PATH" FAKE_UID=1000 "$script" 2>&1)
status=$?
[ "$status" -ne 0 ] || fail "as a user: exit status 0"
[ ! -s "$APT_LOG" ] || fail "as a user: apt-get ran: $(cat "$APT_LOG")"

packages_of() { echo "$1" | tr -s ' ' '\n' | grep . | grep -v '^-' | grep -v -e '^install$' -e '^apt-get$' -e '^sudo$' -e '^su$' | sort; }

sudo_line=$(echo "$out" | grep -E '^ *sudo apt-get install --no-install-recommends ') ||
  fail "no sudo line in: $out"
su_line=$(echo "$out" | grep -E "^ *su -c 'apt-get install --no-install-recommends [^']*'\$") ||
  fail "no su line in: $out"
[ "$(packages_of "$sudo_line")" = "$root_packages" ] || fail "sudo line packages differ: $sudo_line"
[ "$(packages_of "$(echo "$su_line" | sed "s/.*'\(.*\)'.*/\1/")")" = "$root_packages" ] ||
  fail "su line packages differ: $su_line"
echo "ok: $(echo "$root_packages" | wc -l) packages, both lines"
