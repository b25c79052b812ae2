/*
 * Works out how many processors a run may use, and builds the settings of its walk from the
 * command line and the file-type categories.
 */
#include "cli/RunSettings.h"

#include <algorithm>
#include <sched.h>
#include <thread>

#include "cli/SettingsCategories.h"

int ProcessorCount() {
    cpu_set_t set;
    // The affinity mask counts only the processors allowed to this process: 2 if it is bound to
    // two of eight.
    if (::sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    // hardware_concurrency may return 0 when the number is unknown, hence the floor of 1.
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

std::variant<TWalkSettings, std::string> WalkSettingsOf(const TCommandLine& cl) {
    const TCategoriesRead categories = ReadSettingsCategories(cl.Settings);
    if (!categories.Table) return categories.Error;
    TWalkSettings walk;
    walk.Categories = *categories.Table;
    walk.Language = cl.Language;
    walk.All = cl.All;
    walk.FollowLinks = cl.FollowLinks;
    walk.NoIgnore = cl.NoIgnore;
    walk.Excludes = cl.Excludes;
    return walk;
}
