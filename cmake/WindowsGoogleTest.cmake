# GoogleTest and GoogleMock for the Windows build, from the sources Debian's
# libgtest-dev ships, whose targets carry the names find_package(GTest)
# gives on Linux (GTest::gtest, GTest::gmock, ...). The
# test programs link everything statically, so that they run under Wine
# without the compiler's DLLs beside them.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
