// Listing a full directory and reading one settings key, each beside a bare
// reference doing the least the same work needs, so the ratios are what to
// read on a noisy machine.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>

#include "platform/system/PrivateProfile.h"
#include "select/FileList.h"

namespace fs = std::filesystem;

namespace {

// A directory of 640 files and 128 directories, and a settings file of every
// section, made once in a temporary directory and removed at exit.
struct TFixture {
    fs::path Root;
    fs::path Listing;
    std::string Settings;

    TFixture() {
        // mkdtemp writes the unique name over the six X's, so it needs a writable string, which
        // afterwards holds the real path.
        std::string pattern = (fs::temp_directory_path() / "kvo-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        Root = pattern;
        Listing = Root / "listing";
        fs::create_directory(Listing);
        const char* exts[] = {".C", ".H", ".ASM", ".PAS", ".BAS", ".TXT", "", ".cpp"};
        // The index cycles through the eight extensions, 80 files of each; FILE6 gets none, FILE7
        // gets .cpp. The number keeps all names distinct.
        for (int i = 0; i < 640; ++i)
            std::ofstream(Listing / ("FILE" + std::to_string(i) + exts[i % 8])) << "x";
        for (int i = 0; i < 128; ++i)
            fs::create_directory(Listing / ("DIR" + std::to_string(i)));
        Settings = (Root / "kvo.ini").string();
        // Local to the constructor, so the stream is flushed and closed before a benchmark can
        // read the file.
        std::ofstream out(Settings);
        out << "[FILTER]\n";
        for (int k = 0; k < 6; ++k)
            for (int s = 0; s < 6; ++s)
                out << "filter" << k << s << "=EXT" << k << s << "\n";
        // POS comes last and Attr.H is its last key, the one BM_ReadOneKey asks for: a reader
        // going down from the top passes every other key first.
        out << "[TAB]\nTabAsm=8\nTabBas=8\nTabCpp=4\nTabPas=4\nTabOth=8\n"
               "[OPTION]\nStruct=0\nCpp=1\nLabel=0\nDefine=0\n"
               "[ASM]\nAsmLang1=68x00\nAsmLang2=80x86\nAsmLang3=H8\nAsmLang=1\n"
               "[APPFONT]\nFaceName=IPAGothic\nHeight=16\nWeight=400\nItalic=0\n"
               "[FONT]\nFaceName=IPAGothic\nHeight=16\nWeight=400\nItalic=0\n"
               "[COLOR]\nLineColor=652280\nLineBack=0\nTextColor=16777215\nTextBack=0\n"
               "SelectBack=8421504\nComColor=16776960\nCtrlColor=65535\nFunction=65535\n"
               "[POS]\nAttr.X=10\nAttr.Y=20\nAttr.W=640\nAttr.H=480\n";
    }
    ~TFixture() { fs::remove_all(Root); }
};

// Built on the first call and destroyed at normal exit, which removes the directory.
TFixture& Fixture() {
    static TFixture fixture;
    return fixture;
}

void BM_Relist(benchmark::State& state) {
    // Neither the list nor Relist is given a path, so the process's working directory is moved to
    // the listing first. It stays there after this benchmark.
    fs::current_path(Fixture().Listing);
    TFileCategoryTable categories = DefaultCategories();
    TFileList list(categories);
    for (auto _ : state) {
        list.Relist();
        benchmark::DoNotOptimize(list.FileCount());
    }
}
BENCHMARK(BM_Relist);

void BM_ReaddirReference(benchmark::State& state) {
    std::string dir = Fixture().Listing.string();
    for (auto _ : state) {
        DIR* d = opendir(dir.c_str());
        int n = 0;
        // Skipping names that start with a dot drops "." and "..", leaving 640 + 128 = 768
        // entries.
        while (dirent* e = readdir(d))
            n += e->d_name[0] != '.';
        closedir(d);
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_ReaddirReference);

void BM_ReadOneKey(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(GetPrivateProfileString("POS", "Attr.H", "", Fixture().Settings));
}
BENCHMARK(BM_ReadOneKey);

void BM_ReadFileReference(benchmark::State& state) {
    // Larger than the whole settings file, so a single read takes all of it. Enlarging the fixture
    // past 8192 bytes would make this reference read only a part.
    char buffer[8192];
    for (auto _ : state) {
        int fd = open(Fixture().Settings.c_str(), O_RDONLY);
        ssize_t n = read(fd, buffer, sizeof buffer);
        close(fd);
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_ReadFileReference);

// Keeps each run's time per iteration, to print the ratios at the end.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
    // Keyed by the full benchmark name; a later run of the same name replaces the earlier figure.
    std::map<std::string, double> Nanoseconds;

    void ReportRuns(const std::vector<Run>& runs) override {
        // The adjusted time is in the run's own unit. Dividing by that unit's multiplier gives
        // seconds, then 1e9 gives nanoseconds: 2.5 in microseconds is 2.5 / 1e6 * 1e9 = 2500.
        for (const Run& run : runs)
            Nanoseconds[run.benchmark_name()] =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
        // The base class still prints the usual table.
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ratio = [&](const char* what, const char* reference) {
        auto a = reporter.Nanoseconds.find(what), b = reporter.Nanoseconds.find(reference);
        // A benchmark left out by a command-line filter has no entry, and its ratio is then not
        // printed.
        if (a == reporter.Nanoseconds.end() || b == reporter.Nanoseconds.end()) return;
        // With 1500000 ns against 500000 ns this prints 1.500 ms and 3.0x.
        std::printf("%s: %.3f ms, %.1fx %s\n", what, a->second / 1e6, a->second / b->second,
                    reference);
    };
    ratio("BM_Relist", "BM_ReaddirReference");
    ratio("BM_ReadOneKey", "BM_ReadFileReference");
    benchmark::Shutdown();
    return 0;
}
