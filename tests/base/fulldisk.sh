#!/bin/sh
# Runs a test binary in a private mount namespace with a small file system of
# its own (OLT_SMALL_FS), which the test fills or makes read-only. As root the
# namespace needs no more; otherwise a user namespace gives the right to mount.
# Whatever stops the file system from being made fails the test: it never
# passes without having met a full disk.
set -eu
if [ "${OLT_IN_MOUNT_NAMESPACE:-}" != 1 ]; then
  if [ "$(id -u)" = 0 ]; then flags=--mount; else flags="--mount --map-root-user"; fi
  OLT_IN_MOUNT_NAMESPACE=1 exec unshare $flags --propagation private sh "$0" "$@"
fi
dir=$(mktemp -d)
mount -t tmpfs -o size=512k tmpfs "$dir"
status=0
OLT_SMALL_FS=$dir "$@" || status=$?
umount "$dir"
rmdir "$dir"
exit $status
