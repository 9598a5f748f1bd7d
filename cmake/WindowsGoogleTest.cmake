# GoogleTest and GoogleMock for the Windows build, from the sources Debian's
# libgtest-dev ships, under the names find_package(GTest) gives on Linux. The
# test programs link everything statically, so that they run under Wine
# without the compiler's DLLs beside them.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
foreach(library gtest gtest_main gmock gmock_main)
    add_library(GTest::${library} ALIAS ${library})
endforeach()
