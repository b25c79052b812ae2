# find_package(LibGit2): kvocount reads git's ignore rules with libgit2.
# Defines LibGit2::LibGit2.
include(${CMAKE_CURRENT_LIST_DIR}/KvoFindLibrary.cmake)
kvo_find_library(LibGit2 libgit2 git2.h git2 libgit2-dev)
