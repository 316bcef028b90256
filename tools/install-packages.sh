#!/bin/sh
# Installs, as root on Debian, what the gates use and this machine lacks:
# the packages that .ci/debian-packages.txt lists, with the architectures
# they name; with WORKFLOW presets named, only those that it lists for
# them; with --without GROUP, none of that group's (browsers, where the
# machine that runs this one's tests has the same engines).
#
# usage: tools/install-packages.sh [--without GROUP]... [WORKFLOW...]

set -eu
list="$(dirname "$0")/../.ci/debian-packages.txt"
without=""
while [ "$#" -ge 2 ] && [ "$1" = --without ]; do
    without="$without $2"
    shift 2
done

missing=""
architectures=""
wanted=yes
while read -r package command; do
    case $package in "" | "#"*) continue ;; esac
    case $package in
    "["*)
        # Whether a workflow asked for is among those named, or none is,
        # and no group left out.
        names=" $(echo "$package $command" | tr -d '[]') "
        wanted=yes
        if [ "$#" -gt 0 ] && [ "$package" != "[*]" ]; then
            wanted=""
            for workflow; do
                case $names in *" $workflow "*) wanted=yes ;; esac
            done
        fi
        for group in $without; do
            case $names in *" $group "*) wanted="" ;; esac
        done
        continue ;;
    esac
    [ -n "$wanted" ] || continue
    case $package in *:*) architectures="$architectures ${package#*:}" ;; esac
    if [ -n "${command-}" ] && command -v "$command" >/dev/null; then continue; fi
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed' ||
        missing="$missing $package"
done <"$list"
[ -n "$missing" ] || exit 0

echo "install-packages.sh: installing$missing"
for architecture in $(printf '%s\n' $architectures | sort -u); do
    [ "$architecture" = "$(dpkg --print-architecture)" ] ||
        dpkg --print-foreign-architectures | grep -qx "$architecture" ||
        dpkg --add-architecture "$architecture"
done
apt-get update
# shellcheck disable=SC2086
DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
