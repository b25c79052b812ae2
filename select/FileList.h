#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/FileEntry.h"
#include "select/FileCategory.h"
#include "select/FileSort.h"

class TFileSelection;

// The capacities of the two tables. A directory with more keeps the first
// entries in name order, and the listing tells how many it found.
constexpr int FileTableSize = 640;
constexpr int DirTableSize = 128;

// Display widths of an entry's name and extension fields.
constexpr int NameFieldCells = 8;
constexpr int ExtFieldCells = 4;

// The model behind the selection dialog's lists: the ordinary files and the
// subdirectories of the process's current directory, the drive list and the
// path text. The current directory is the process's own; the model keeps no
// copy of it, and Relist() reads everything afresh.
class TFileList {
public:
    // categories is the caller's table, read at every Relist().
    explicit TFileList(const TFileCategoryTable& categories);
    explicit TFileList(TFileCategoryTable&&) = delete;

    // The category chosen in the file-type list (0-5), read by Relist().
    void SetCategory(int k) { category = k; }
    int Category() const { return category; }
    void SetSortMode(TSortMode mode) { sortMode = mode; }
    TSortMode SortMode() const { return sortMode; }

    // Rebuilds the path text, the drive list and both tables.
    void Relist();
    // Enters directory-table entry i (".." goes up), then relists; when the
    // directory cannot be entered the current one stays.
    void EnterDirectory(int i);
    // Goes to the drive of the drive-list entry text, then relists.
    void ChangeDrive(std::string_view text);

    void SelectAll(TFileSelection& selection) const;
    void ClearAll(TFileSelection& selection) const;

    // The information text of file-table entry i, or nothing when the file
    // is no longer there.
    std::optional<std::string> FileInfoText(int i) const;

    int FileCount() const { return static_cast<int>(files.size()); }
    const TFileEntry& File(int i) const { return files[static_cast<std::size_t>(i)]; }
    TFileEntry& File(int i) { return files[static_cast<std::size_t>(i)]; }
    const std::vector<TFileEntry>& Files() const { return files; }

    // How many matching files and subdirectories the last listing found,
    // including those beyond the tables.
    int FoundFiles() const { return foundFiles; }
    int FoundDirs() const { return foundDirs; }

    int DirCount() const { return static_cast<int>(dirs.size()); }
    // The exact on-disk name of directory-table entry i.
    const std::string& Directory(int i) const { return dirs[static_cast<std::size_t>(i)]; }

    const std::string& PathText() const { return pathText; }
    const std::vector<std::string>& Drives() const { return drives; }
    int SelectedDrive() const { return selectedDrive; }

private:
    const TFileCategoryTable& categories;
    int category = AllFilesCategory;
    TSortMode sortMode = SortByExtension;
    std::vector<TFileEntry> files;
    std::vector<std::string> dirs;
    int foundFiles = 0;
    int foundDirs = 0;
    std::string pathText;
    std::vector<std::string> drives;
    int selectedDrive = 0;
};
