/*
 * Turns sheets of headings and rows into the bytes of an xlsx workbook. The library writes to a
 * path, so WorkbookBytes reserves a temporary file, fills the book sheet by sheet, closes it and
 * reads the file back. Library error codes become exceptions through Check, and the temporary file
 * is removed whether WorkbookBytes returns or throws.
 */
#include "cli/WorkbookBytes.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <unistd.h>
#include <xlsxwriter.h>

#include "diff/DirectoryVersion.h"
#include "text/CellWidth.h"
#include "text/Utf8.h"

namespace {

// A column is this much wider than its widest cell, in characters.
constexpr double ColumnMargin = 2;

// A number is as wide as its decimal text, minus sign included: -120 takes 4.
int CellsOf(const TCell& cell) {
    if (const auto* text = std::get_if<std::string>(&cell)) return Utf8Cells(*text);
    return static_cast<int>(std::to_string(std::get<int64_t>(cell)).size());
}

void Check(lxw_error error) {
    if (error != LXW_NO_ERROR) throw std::runtime_error(lxw_strerror(error));
}

void WriteSheet(lxw_workbook* book, lxw_format* heading, const TSheet& sheet) {
    lxw_worksheet* ws = workbook_add_worksheet(book, sheet.Name.c_str());
    if (!ws) throw std::runtime_error("cannot add the sheet " + sheet.Name);
    std::vector<int> widths(sheet.Headings.size());
    for (std::size_t c = 0; c < sheet.Headings.size(); ++c) {
        Check(worksheet_write_string(ws, 0, static_cast<lxw_col_t>(c), sheet.Headings[c].c_str(),
                                     heading));
        widths[c] = Utf8Cells(sheet.Headings[c]);
    }
    for (std::size_t r = 0; r < sheet.Rows.size(); ++r) {
        // Row 0 holds the headings, so sheet.Rows[0] lands in row 1.
        const auto row = static_cast<lxw_row_t>(r + 1);
        for (std::size_t c = 0; c < sheet.Rows[r].size(); ++c) {
            const TCell& cell = sheet.Rows[r][c];
            const auto col = static_cast<lxw_col_t>(c);
            if (const auto* text = std::get_if<std::string>(&cell)) {
                if (!text->empty())
                    Check(worksheet_write_string(ws, row, col, text->c_str(), nullptr));
            } else {
                // Numbers are stored as doubles, which hold integers exactly up to 2^53.
                Check(worksheet_write_number(
                    ws, row, col, static_cast<double>(std::get<int64_t>(cell)), nullptr));
            }
            // A cell beyond the last heading is still written but widens no column.
            if (c < widths.size()) widths[c] = std::max(widths[c], CellsOf(cell));
        }
    }
    // A heading of 5 cells above a widest value of 8 gives a column 10 wide.
    for (std::size_t c = 0; c < widths.size(); ++c) {
        Check(worksheet_set_column(ws, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                                   widths[c] + ColumnMargin, nullptr));
    }
    worksheet_freeze_panes(ws, 1, 0);
    // Printed, a sheet has its heading row on every page.
    worksheet_set_landscape(ws);
    Check(worksheet_repeat_rows(ws, 0, 0));
    // Without headings, size() - 1 would wrap around. With the headings in row 0, 3 rows of data
    // give a filter over rows 0 to 3.
    if (!sheet.Headings.empty())
        Check(worksheet_autofilter(ws, 0, 0, static_cast<lxw_row_t>(sheet.Rows.size()),
                                   static_cast<lxw_col_t>(sheet.Headings.size() - 1)));
}

// A file of its own for the workbook while it is written, gone afterwards.
class TScratchFile {
public:
    TScratchFile() {
        path_ = (std::filesystem::temp_directory_path() / "kvocount-XXXXXX.xlsx").string();
        // The 5 is the length of ".xlsx", which mkstemps keeps while it replaces the X's within
        // path_. The file then exists under a unique name, and the descriptor can go because the
        // library opens the path itself.
        const int fd = ::mkstemps(path_.data(), 5);
        if (fd < 0) throw std::runtime_error(std::generic_category().message(errno));
        ::close(fd);
    }
    ~TScratchFile() { ::unlink(path_.c_str()); }
    TScratchFile(const TScratchFile&) = delete;
    TScratchFile& operator=(const TScratchFile&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

} // namespace

std::string WorkbookBytes(std::span<const TSheet> sheets, const std::string& title) {
    const TScratchFile file;
    lxw_workbook* book = workbook_new(file.Path().c_str());
    if (!book) throw std::runtime_error("cannot start a workbook");
    try {
        lxw_format* heading = workbook_add_format(book);
        format_set_bold(heading);
        format_set_bg_color(heading, 0xDDEBF7);
        format_set_border(heading, LXW_BORDER_THIN);
        std::string titleText = ValidUtf8(title); // the library asks for a writable string
        lxw_doc_properties properties{};
        properties.title = titleText.data();
        Check(workbook_set_properties(book, &properties));
        for (const TSheet& sheet : sheets)
            WriteSheet(book, heading, sheet);
    } catch (...) {
        // Closing also frees the book; its result is ignored so that the first error is the one
        // thrown.
        workbook_close(book);
        throw;
    }
    // The file is complete only once the book is closed, so this must come before reading it.
    Check(workbook_close(book));
    TFileBytes bytes = ReadFromDisk(file.Path());
    if (bytes.Error) throw std::runtime_error(*bytes.Error);
    return std::move(bytes.Bytes);
}
