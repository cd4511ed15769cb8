# SPDX-License-Identifier: MIT
# Header-only libraries of the cross build, taken from the build machine's Debian packages: their
# headers serve every target. Only each library's own folder goes on the include path, never
# /usr/include as a whole, whose C library headers are the build machine's.
find_path(KALEIDEX_NLOHMANN_JSON_ROOT nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH REQUIRED)
set(host_headers ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${host_headers})
file(CREATE_LINK ${KALEIDEX_NLOHMANN_JSON_ROOT}/nlohmann ${host_headers}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${host_headers})
