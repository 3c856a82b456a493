#!/usr/bin/env bash
# The former name of inparts (Debian's run-parts is another command): kept so that stored
# command lines and job scripts go on working. It runs inparts beside it.
exec bash "$(cd "$(dirname "$0")" && pwd)/inparts" "$@"
