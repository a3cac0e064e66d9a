#!/bin/sh
# Runs the command with two small file systems of its own, mounted in a mount namespace of the
# command's own, where a user namespace lets any user mount them: TARVO_FULL_FOLDER, a tmpfs of
# 64 kB, and TARVO_READ_ONLY_FOLDER, a read-only tmpfs. Exit status 77 (skipped) where the
# system allows no such namespaces.
set -eu
if ! unshare --user --map-root-user --mount true 2>/dev/null; then
  echo "on_small_disks: no user and mount namespaces here" >&2
  exit 77
fi
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir "$root/full" "$root/read-only"
status=0
TARVO_FULL_FOLDER=$root/full TARVO_READ_ONLY_FOLDER=$root/read-only \
  unshare --user --map-root-user --mount sh -c '
    mount -t tmpfs -o size=64k tmpfs "$TARVO_FULL_FOLDER" &&
      mount -t tmpfs -o ro tmpfs "$TARVO_READ_ONLY_FOLDER" &&
      exec "$@"' on_small_disks "$@" || status=$?
exit "$status"
