/*
 * Reads the current directory into the tables behind the selection dialog. Relist does the work:
 * it fetches path and drives, sorts each found entry into files or directories, then orders and
 * cuts both tables. Changing directory or drive acts on the process and ends in Relist, so the
 * tables follow wherever the process really is.
 */
#include "select/FileList.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "platform/system/Directory.h"
#include "platform/system/Drives.h"
#include "platform/system/FileName.h"
#include "platform/system/FindFile.h"
#include "select/DisplayText.h"
#include "select/FileSelection.h"
#include "select/PathDisplay.h"

// Only a reference is kept, so the caller's table must outlive the model.
TFileList::TFileList(const TFileCategoryTable& categories) : categories(categories) {}

void TFileList::Relist() {
    // Without a readable current directory the path is empty, and the listing of "." is still
    // tried.
    std::string path = CurrentDirectory().value_or("");
    pathText = PathDisplayText(FieldText(path));
    drives = DriveList();
    selectedDrive = static_cast<int>(DriveIndexOf(path));

    files.clear();
    dirs.clear();
    TFindFile find;
    TFindData found;
    for (bool more = find.FindFirst(".", FileAttrDirectory, found); more;
         more = find.FindNext(found)) {
        if (found.Attrib & FileAttrDirectory) {
            // ".." is kept, as it is the entry that leads up.
            if (found.Name != ".") dirs.push_back(found.Name);
            continue;
        }
        TSplitName split = SplitFileName(found.Name);
        // A copy, because LanguageCodeOf turns an empty extension into ".".
        std::string ext(split.Ext);
        std::optional<LanguageCode> code = LanguageCodeOf(categories, category, ext);
        if (!code) continue;
        TFileEntry entry;
        entry.FileName = found.Name;
        entry.Name = PadToCells(DisplayText(split.Base), NameFieldCells);
        entry.Ext = PadToCells(DisplayText(ext), ExtFieldCells);
        entry.Code = *code;
        files.push_back(std::move(entry));
    }
    // Taken before the cut: with 700 matching files the table keeps 640 and foundFiles stays 700.
    foundFiles = FileCount();
    foundDirs = DirCount();
    // The directory's own order is no order at all: what does not fit is
    // what comes last by name, whichever order the list shows.
    if (foundFiles > FileTableSize) {
        SortFileTable(files, SortByName);
        files.resize(FileTableSize);
    }
    SortFileTable(files, sortMode);
    std::sort(dirs.begin(), dirs.end());
    if (foundDirs > DirTableSize) dirs.resize(DirTableSize);
}

void TFileList::EnterDirectory(int i) {
    if (i >= 0 && i < DirCount()) ChangeDirectory(Directory(i));
    Relist();
}

// The "::" in the call picks the platform function; without it the method would call itself.
void TFileList::ChangeDrive(std::string_view text) {
    ::ChangeDrive(text);
    Relist();
}

void TFileList::SelectAll(TFileSelection& selection) const {
    // An empty table has no last item; the range would run from 0 to -1.
    if (FileCount() > 0) selection.SetSelectedRange(0, FileCount() - 1, true);
}

void TFileList::ClearAll(TFileSelection& selection) const {
    if (FileCount() > 0) selection.SetSelectedRange(0, FileCount() - 1, false);
}

std::optional<std::string> TFileList::FileInfoText(int i) const {
    if (i < 0 || i >= FileCount()) return std::nullopt;
    const TFileEntry& entry = File(i);
    // Looks the file up afresh by its on-disk name, since Name is padded and may have been altered
    // for display.
    std::optional<TFindData> found = FindOrdinaryFile(entry.FileName);
    if (!found) return std::nullopt;
    std::tm t{};
    // Local time; tm_year counts from 1900 and tm_mon from 0, hence the additions below.
    localtime_r(&found->WriteTime, &t);
    char numbers[160];
    std::snprintf(numbers, sizeof numbers,
                  "\n\nSize: %" PRIu64 " Bytes\nDate: %04d/%2d/%2d\nTime: %2d:%2d:%2d", found->Size,
                  t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    // Only the name goes through FieldText; the line feeds in numbers have to remain line breaks.
    return FieldText(entry.FileName) + numbers;
}
