# find_package(LibUring): kvocount reads small files through io_uring.
# Defines LibUring::LibUring.
include(${CMAKE_CURRENT_LIST_DIR}/KvoFindLibrary.cmake)
kvo_find_library(LibUring liburing liburing.h uring liburing-dev)
