// The floor a line counter is measured against: the files read with plain
// read() calls into one reused buffer and their line feeds counted with
// vector compares, nothing else. Prints the number of line feeds.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

constexpr std::size_t BufferSize = 256 * 1024;

// Line feeds among n bytes, 32 at a time, the byte counters summed before
// they can wrap.
#if defined(__x86_64__)
[[gnu::target("avx2")]] uint64_t CountAvx2(const char* p, std::size_t n) {
    uint64_t lines = 0;
    const __m256i lf = _mm256_set1_epi8('\n');
    std::size_t i = 0;
    while (i + 32 <= n) {
        __m256i sums = _mm256_setzero_si256();
        for (int k = 0; k < 255 && i + 32 <= n; ++k, i += 32) {
            const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i));
            sums = _mm256_sub_epi8(sums, _mm256_cmpeq_epi8(v, lf));
        }
        const __m256i wide = _mm256_sad_epu8(sums, _mm256_setzero_si256());
        lines +=
            static_cast<uint64_t>(_mm256_extract_epi64(wide, 0) + _mm256_extract_epi64(wide, 1) +
                                  _mm256_extract_epi64(wide, 2) + _mm256_extract_epi64(wide, 3));
    }
    for (; i < n; ++i)
        lines += p[i] == '\n';
    return lines;
}
#endif

uint64_t CountPlain(const char* p, std::size_t n) {
    uint64_t lines = 0;
    for (std::size_t i = 0; i < n; ++i)
        lines += p[i] == '\n';
    return lines;
}

} // namespace

int main(int argc, char** argv) {
    auto* buffer = static_cast<char*>(std::aligned_alloc(4096, BufferSize));
    if (!buffer || argc < 2) {
        std::fprintf(stderr, "usage: read_newlines FILE...\n");
        return 2;
    }
#if defined(__x86_64__)
    const bool avx2 = __builtin_cpu_supports("avx2");
#endif
    uint64_t lines = 0;
    for (int a = 1; a < argc; ++a) {
        const int fd = ::open(argv[a], O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            std::perror(argv[a]);
            return 1;
        }
        ssize_t n;
        while ((n = ::read(fd, buffer, BufferSize)) > 0) {
            const auto size = static_cast<std::size_t>(n);
#if defined(__x86_64__)
            lines += avx2 ? CountAvx2(buffer, size) : CountPlain(buffer, size);
#else
            lines += CountPlain(buffer, size);
#endif
        }
        ::close(fd);
    }
    std::printf("%llu\n", static_cast<unsigned long long>(lines));
    std::free(buffer);
    return 0;
}
