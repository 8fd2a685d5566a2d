# SPDX-License-Identifier: MIT
# cmake -DDIRS="a|b" -P ResetDirs.cmake: empties each directory, creating it.
string(REPLACE "|" ";" dirs "${DIRS}")
foreach(dir IN LISTS dirs)
  file(REMOVE_RECURSE "${dir}")
  file(MAKE_DIRECTORY "${dir}")
endforeach()
