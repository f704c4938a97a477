#!/usr/bin/env bash
# scripts/install-deps with every package missing, as root and as a normal user, on a
# PATH whose id, dpkg-query and apt-get are stand-ins: the user is told both ways to
# install, with the options and the packages that root would install; each purpose asks
# for its own packages on top of the build's; root sees apt's summary and not the rest.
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
# apt-get install talks as apt does, and fails when told to.
cat >"$fake/apt-get" <<'STUB'
#!/bin/sh
echo "$*" >>"$APT_LOG"
case "$1" in install)
  echo "Reading package lists..."
  echo "The following NEW packages will be installed:"
  echo "3 upgraded, 56 newly installed, 0 to remove and 0 not upgraded."
  echo "Need to get 90.9 MB of archives."
  echo "After this operation, 347 MB of additional disk space will be used."
  echo "Setting up cmake (3.25.1-1) ..."
  [ -z "${APT_FAILS:-}" ] || { echo "E: Unable to fetch some archives" >&2; exit 100; }
esac
STUB
chmod +x "$fake"/*

fail() { echo "FAIL: $*" >&2; exit 1; }
export APT_LOG="$fake/apt.log"

# The packages root asks apt-get to install for the given purposes.
root_packages() {
  : >"$APT_LOG"
  PATH="$fake:$PATH" FAKE_UID=0 "$script" "$@" >"$fake/out" 2>&1 || fail "as root, $*: exit status $?"
  local install
  install=$(grep '^install ' "$APT_LOG") || fail "as root, $*: no apt-get install; log: $(cat "$APT_LOG")"
  echo "$install" | grep -q -- '--no-install-recommends' || fail "as root: $install"
  echo "$install" | tr -s ' ' '\n' | grep . | grep -v '^-' | grep -v '^install$' | sort
}

build=$(root_packages)
[ -n "$build" ] || fail "as root: no packages"
out=$(cat "$fake/out")
echo "$out" | grep -q '56 newly installed' || fail "apt's count not shown: $out"
echo "$out" | grep -q 'After this operation, 347 MB' || fail "apt's space not shown: $out"
! echo "$out" | grep -q -e 'Setting up' -e 'Reading package' || fail "apt's chatter shown: $out"

# Each purpose adds packages of its own to the build's, and none of them comes with the build.
for purpose in test package fuzz bench; do
  more=$(root_packages "$purpose")
  [ -z "$(comm -23 <(echo "$build") <(echo "$more"))" ] || fail "$purpose lacks build packages: $more"
  own=$(comm -13 <(echo "$build") <(echo "$more"))
  [ -n "$own" ] || fail "$purpose adds nothing to the build's packages"
done
[ "$(root_packages)" = "$(root_packages build)" ] || fail "no purpose is not the build"

: >"$APT_LOG"
out=$(PATH="$fake:$PATH" FAKE_UID=0 "$script" tset 2>&1) && fail "an unknown purpose succeeded"
echo "$out" | grep -q "no purpose 'tset'.*build" || fail "unknown purpose: $out"
! grep -q '^install ' "$APT_LOG" || fail "an unknown purpose installed"

out=$(PATH="$fake:$PATH" FAKE_UID=0 APT_FAILS=1 "$script" 2>&1) && fail "a failed apt-get succeeded"
echo "$out" | grep -q 'Unable to fetch' || fail "apt's error not shown: $out"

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
[ "$(packages_of "$sudo_line")" = "$build" ] || fail "sudo line packages differ: $sudo_line"
[ "$(packages_of "$(echo "$su_line" | sed "s/.*'\(.*\)'.*/\1/")")" = "$build" ] ||
  fail "su line packages differ: $su_line"
echo "ok: $(echo "$build" | wc -l) build packages, each purpose its own, both lines"
