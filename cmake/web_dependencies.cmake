# The libraries of the WebAssembly build, all from Debian and all offline:
# - nlohmann-json, glm and stb are header-only: their headers from the -dev packages are
#   used as they are, from a folder of links so no other host header comes along;
# - SQLite is compiled from Debian's source package (scripts/web_deps.sh makes its
#   single-file form), with the options a single-threaded build needs.
set(ORVELLA_DEBIAN_INCLUDE /usr/include CACHE PATH "Where the Debian -dev headers are")
set(ORVELLA_WEB_DEPS ${CMAKE_SOURCE_DIR}/build-web-deps
    CACHE PATH "What scripts/web_deps.sh made (sqlite/sqlite3.c)")

set(web_include ${CMAKE_BINARY_DIR}/debian-include)
file(MAKE_DIRECTORY ${web_include})
foreach(dir nlohmann glm stb)
  if(NOT IS_DIRECTORY ${ORVELLA_DEBIAN_INCLUDE}/${dir})
    message(FATAL_ERROR "${ORVELLA_DEBIAN_INCLUDE}/${dir} is missing: run scripts/setup.sh")
  endif()
  file(CREATE_LINK ${ORVELLA_DEBIAN_INCLUDE}/${dir} ${web_include}/${dir} SYMBOLIC)
endforeach()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES ${web_include})
add_library(glm::glm INTERFACE IMPORTED)
set_target_properties(glm::glm PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${web_include})
# stb is included as <stb/...> wherever it is used.
include_directories(SYSTEM ${web_include})

set(sqlite_dir ${ORVELLA_WEB_DEPS}/sqlite)
if(NOT EXISTS ${sqlite_dir}/sqlite3.c)
  message(FATAL_ERROR "${sqlite_dir}/sqlite3.c is missing: run scripts/web_deps.sh")
endif()
add_library(orvella_sqlite3 STATIC ${sqlite_dir}/sqlite3.c)
target_include_directories(orvella_sqlite3 SYSTEM PUBLIC ${sqlite_dir})
# One thread, no extensions to load; the rest as SQLite ships it.
target_compile_definitions(orvella_sqlite3 PRIVATE SQLITE_THREADSAFE=0
                           SQLITE_OMIT_LOAD_EXTENSION SQLITE_DEFAULT_MEMSTATUS=0)
target_compile_options(orvella_sqlite3 PRIVATE -w)
add_library(SQLite::SQLite3 ALIAS orvella_sqlite3)

# Every C++ unit may throw and catch (the game reports bad input by exceptions). The
# engine's routines hand over from one coroutine to the next by a tail call (an awaiter
# returns the handle to resume), which WebAssembly has as its tail-call feature.
# This clang warns that it finds the coroutine types in std::experimental (see
# engine/coroutine_support.h), which is where its own library has them.
add_compile_options(-mtail-call
                    $<$<COMPILE_LANGUAGE:CXX>:-sDISABLE_EXCEPTION_CATCHING=0>
                    $<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
add_link_options(-mtail-call -sDISABLE_EXCEPTION_CATCHING=0 -sALLOW_MEMORY_GROWTH=1
                 --minify 0)
