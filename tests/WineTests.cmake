# SPDX-License-Identifier: MIT
# Tests of the Windows build under Wine.
set(KALEIDEX_WINE ON)

# GoogleTest for the target, from the sources Debian ships (package googletest).
set(KALEIDEX_GOOGLETEST_SOURCE /usr/src/googletest/googletest CACHE PATH "GoogleTest's sources, built for the target")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${KALEIDEX_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

# One Wine server for the whole run: the first test would otherwise pay for starting Wine, and
# every further one for a server that comes and goes. The set-up also makes the prefix (once
# per build tree) and its drive D:.
set(wine_session ${CMAKE_CURRENT_SOURCE_DIR}/support/wine-session)
add_test(NAME WineServer.Start COMMAND ${wine_session} start ${KALEIDEX_WINEPREFIX})
add_test(NAME WineServer.Stop COMMAND ${wine_session} stop ${KALEIDEX_WINEPREFIX})
set_tests_properties(WineServer.Start PROPERTIES FIXTURES_SETUP wine TIMEOUT 180)
set_tests_properties(WineServer.Stop PROPERTIES FIXTURES_CLEANUP wine TIMEOUT 60)
