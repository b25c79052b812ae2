// expect executable=10 comment=5
/*
 * Licence text, see http://example.org/licence
 */
#include <cstdio>

static const char* glob = "/tmp/*";   // a pattern, not a comment
static const char quote = '\'';
static const char* raw = R"x(
  /* still the raw string */
)x";

int main() {
    std::puts(glob); /* trailing */
    // done
    return 0;
}
