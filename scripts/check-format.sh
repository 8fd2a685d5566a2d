#!/bin/sh
# SPDX-License-Identifier: MIT
# Fails, naming each file and line, when clang-format would change a C++
# file of the project.
#
#   sh scripts/check-format.sh CLANG_FORMAT [SOURCE_DIR]
set -eu
clang_format=$1
cd "${2:-.}"
find src tests bench fuzz tools -name '*.cpp' -o -name '*.h' | sort | xargs "$clang_format" --dry-run --Werror
