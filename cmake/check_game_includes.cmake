# Fails when a game folder includes a header of a game folder it has not declared as a
# dependency (src/ is the include root, so the compiler alone would accept it).
#   cmake -DGAME_DIR=<src/game> -DRULES="<folder>:<dep>,<dep>;..."
#         [-DKNOWN_RINGS="<file under game/>:<folder>;..."] [-DSTAMP=<file>] -P this
# A folder may always include its own headers. KNOWN_RINGS lists includes that run back up
# and are still to be undone: they are allowed, and printed, so they stay in sight. Lines
# are matched as written: #include "game/<folder>/...".
cmake_minimum_required(VERSION 3.25)

if(NOT GAME_DIR OR NOT RULES)
  message(FATAL_ERROR "check_game_includes: GAME_DIR and RULES are required")
endif()

set(problems "")
set(known "")
foreach(rule IN LISTS RULES)
  string(REPLACE ":" ";" parts "${rule}")
  list(GET parts 0 folder)
  list(APPEND known ${folder})
endforeach()

foreach(rule IN LISTS RULES)
  string(REPLACE ":" ";" parts "${rule}")
  list(GET parts 0 folder)
  set(allowed ${folder})
  list(LENGTH parts count)
  if(count GREATER 1)
    list(GET parts 1 deps)
    string(REPLACE "," ";" deps "${deps}")
    list(APPEND allowed ${deps})
  endif()
  file(GLOB_RECURSE files "${GAME_DIR}/${folder}/*.h" "${GAME_DIR}/${folder}/*.cpp")
  foreach(file IN LISTS files)
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"game/")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"game/([^/\"]+)/.*$" "\\1" used "${line}")
      file(RELATIVE_PATH shown "${GAME_DIR}" "${file}")
      if(NOT used IN_LIST allowed AND "${shown}:${used}" IN_LIST KNOWN_RINGS)
        message(STATUS "Known include ring to undo: game/${shown} includes game/${used}/")
      elseif(NOT used IN_LIST allowed)
        list(APPEND problems "game/${shown} includes game/${used}/, which game/${folder} does not depend on")
      endif()
    endforeach()
  endforeach()
endforeach()

# Every game folder must have a rule: a new folder declares its dependencies.
file(GLOB entries RELATIVE "${GAME_DIR}" "${GAME_DIR}/*")
foreach(entry IN LISTS entries)
  if(IS_DIRECTORY "${GAME_DIR}/${entry}" AND NOT entry IN_LIST known)
    list(APPEND problems "game/${entry}/ has no declared dependencies (add it in src/CMakeLists.txt)")
  endif()
endforeach()

if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "Game folder includes that run against the declared dependencies:\n  ${text}")
endif()
if(STAMP)
  file(TOUCH "${STAMP}")
endif()
