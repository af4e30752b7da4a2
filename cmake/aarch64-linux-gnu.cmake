# Cross-compiling for 64-bit ARM Linux (Debian's arm64) with Debian's cross compiler
# (g++-aarch64-linux-gnu) and Debian's own arm64 libraries installed beside the build machine's
# through multiarch (dpkg --add-architecture arm64; qt6-base-dev:arm64 and the rest in
# /usr/lib/aarch64-linux-gnu). scripts/arm64/cross.sh makes such a machine in a Debian root and
# uses this file. Qt's host tools (moc, rcc, uic) are the build machine's, from its own Qt.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CALCDESK_TRIPLET aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${CALCDESK_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${CALCDESK_TRIPLET}-g++)
set(CMAKE_STRIP ${CALCDESK_TRIPLET}-strip CACHE FILEPATH "")
# The multiarch folders: CMake looks for libraries and packages in /usr/lib/aarch64-linux-gnu.
set(CMAKE_LIBRARY_ARCHITECTURE ${CALCDESK_TRIPLET})
execute_process(COMMAND dpkg-architecture -qDEB_BUILD_MULTIARCH
                OUTPUT_VARIABLE CALCDESK_BUILD_MULTIARCH OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)

# Qt for the target finds its tools in the build machine's Qt.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${CALCDESK_BUILD_MULTIARCH}/cmake)

# The package's architecture, which CPack would otherwise take from the build machine's dpkg.
set(CALCDESK_DEBIAN_ARCH arm64)

# The tests run the programs through QEMU's user mode (qemu-user-static), which finds the arm64
# libraries in the multiarch folders. Programs that the tests start themselves (the real-window
# tests, the package's launcher) run the same way through binfmt_misc (scripts/arm64_test.sh).
find_program(CALCDESK_QEMU qemu-aarch64-static qemu-aarch64)
if(CALCDESK_QEMU)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CALCDESK_QEMU})
endif()
