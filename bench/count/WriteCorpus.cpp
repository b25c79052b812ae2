// Writes the benchmark corpus of every language into a directory, so that
// other tools can be timed over exactly the bytes the benchmarks count.
#include <cstdio>
#include <fstream>
#include <string>

#include "base/LanguageCode.h"
#include "bench/count/corpus/CorpusGenerator.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: write_corpus DIR MEGABYTES\n");
        return 2;
    }
    const std::size_t bytes = std::stoul(argv[2]) << 20;
    for (LanguageCode code : {lcCpp, lcAsm, lcBasic, lcPascal}) {
        const std::string path = std::string(argv[1]) + "/corpus" + CorpusExtension(code);
        const std::string text = GenerateCorpus(code, bytes);
        std::ofstream out(path, std::ios::binary);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        if (!out) {
            std::fprintf(stderr, "write_corpus: %s: cannot write\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
