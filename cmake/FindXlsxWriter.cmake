# find_package(XlsxWriter): kvocount writes spreadsheets with libxlsxwriter.
# Defines XlsxWriter::XlsxWriter.
include(${CMAKE_CURRENT_LIST_DIR}/KvoFindLibrary.cmake)
kvo_find_library(XlsxWriter xlsxwriter xlsxwriter.h xlsxwriter libxlsxwriter-dev)
