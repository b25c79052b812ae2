// Writes the trees the line counters are compared on: a mixed source tree of
// C/C++, assembly, BASIC and Pascal files of many sizes in sixteen parts of
// equal make-up (so one, four and all sixteen parts show how time grows with
// the tree), a tree of many tiny files of the same languages (where opening
// files costs more than counting them).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "base/LanguageCode.h"
#include "bench/count/corpus/CorpusGenerator.h"

namespace {

constexpr int Parts = 16;
constexpr int FilesPerDirectory = 80;
constexpr std::size_t MinFileBytes = 2 << 10;
constexpr std::size_t MaxFileBytes = 256 << 10;

// splitmix64, as the generator itself: the same tree on every machine.
class TRandom {
public:
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    double Unit() { return static_cast<double>(Next() >> 11) / 9007199254740992.0; }

private:
    uint64_t state_ = 12;
};

struct TLanguage {
    LanguageCode Code;
    std::vector<const char*> Extensions;
    double Share;          // of the bytes
    std::size_t PoolShare; // its pool is the C/C++ bytes divided by this
    std::string Pool;
};

bool Write(const std::filesystem::path& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (out) return true;
    std::fprintf(stderr, "write_mixed_corpus: %s: cannot write\n", path.c_str());
    return false;
}

// A slice of pool of about bytes, from a line start to a line end, so that
// files of one language differ from each other.
std::string_view Slice(const std::string& pool, std::size_t bytes, TRandom& random) {
    std::size_t start = static_cast<std::size_t>(random.Unit() * double(pool.size() - bytes));
    start = pool.rfind('\n', start);
    start = start == std::string::npos ? 0 : start + 1;
    std::size_t end = pool.find('\n', start + bytes);
    end = end == std::string::npos ? pool.size() : end + 1;
    return std::string_view(pool).substr(start, end - start);
}

// The languages of the trees with their pools of text, cpp bytes of C/C++
// and a third of that of each other language.
std::vector<TLanguage> Languages(std::size_t cppBytes) {
    std::vector<TLanguage> languages = {
        {lcCpp, {".c", ".h", ".cpp"}, 0.7, 1, {}},
        {lcAsm, {".asm", ".inc"}, 0.1, 3, {}},
        {lcBasic, {".bas"}, 0.1, 3, {}},
        {lcPascal, {".pas"}, 0.1, 3, {}},
    };
    for (TLanguage& l : languages)
        l.Pool = GenerateCorpus(l.Code, cppBytes / l.PoolShare);
    return languages;
}

TLanguage& Pick(std::vector<TLanguage>& languages, TRandom& random) {
    double pick = random.Unit();
    for (TLanguage& l : languages) {
        if (pick < l.Share) return l;
        pick -= l.Share;
    }
    return languages.back();
}

std::filesystem::path FileName(const std::filesystem::path& dir, int file,
                               const TLanguage& language, TRandom& random) {
    const char* ext = language.Extensions[random.Next() % language.Extensions.size()];
    return dir / ("f" + std::to_string(file) + ext);
}

int WriteTree(const std::filesystem::path& dir, std::size_t totalBytes) {
    std::vector<TLanguage> languages = Languages(48 << 20);
    TRandom random;
    const double logSpan = std::log(double(MaxFileBytes) / double(MinFileBytes));
    for (int part = 0; part < Parts; ++part) {
        char name[16];
        std::snprintf(name, sizeof name, "part%02d", part);
        const std::filesystem::path partDir = dir / name;
        std::size_t written = 0;
        int file = 0;
        while (written < totalBytes / Parts) {
            const std::filesystem::path sub =
                partDir / ("d" + std::to_string(file / FilesPerDirectory));
            if (file % FilesPerDirectory == 0) std::filesystem::create_directories(sub);
            const TLanguage& language = Pick(languages, random);
            const auto bytes =
                static_cast<std::size_t>(double(MinFileBytes) * std::exp(random.Unit() * logSpan));
            const std::string_view text = Slice(language.Pool, bytes, random);
            if (!Write(FileName(sub, file, language, random), text)) return 1;
            written += text.size();
            ++file;
        }
    }
    return 0;
}

// The line after a random byte of pool: the line hit would favour long lines.
std::string_view OneLine(const std::string& pool, TRandom& random) {
    std::size_t start =
        pool.find('\n', static_cast<std::size_t>(random.Unit() * double(pool.size())));
    start = start + 1 >= pool.size() ? 0 : start + 1;
    const std::size_t end = pool.find('\n', start);
    return std::string_view(pool).substr(start, end == std::string::npos ? end : end + 1 - start);
}

// count files of one line each (about 20 bytes), a thousand to a
// directory.
int WriteTinyTree(const std::filesystem::path& dir, int count) {
    constexpr int PerDirectory = 1000;
    std::vector<TLanguage> languages = Languages(1 << 20);
    TRandom random;
    for (int file = 0; file < count; ++file) {
        const std::filesystem::path sub = dir / ("d" + std::to_string(file / PerDirectory));
        if (file % PerDirectory == 0) std::filesystem::create_directories(sub);
        const TLanguage& language = Pick(languages, random);
        if (!Write(FileName(sub, file, language, random), OneLine(language.Pool, random))) return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "--tiny")
        return WriteTinyTree(std::string(args[1]), std::stoi(std::string(args[2])));
    if (args.size() == 2)
        return WriteTree(std::string(args[0]), std::stoul(std::string(args[1])) << 20);
    std::fprintf(stderr, "usage: write_mixed_corpus DIR MEGABYTES\n"
                         "       write_mixed_corpus --tiny DIR FILES\n");
    return 2;
}
