/*
 * Repeats a 13-line function, numbered from sum0, until the requested number of lines is reached.
 */
#include "GeneratedSource.h"

#include <cstdio>

std::string GeneratedCSource(int lines) {
    static const char* const body[] = {
        "/* 集計ルーチン: 入力の検査と加算 */",
        "static int sum%d(int *p, int n)",
        "{",
        "\tint s = 0;",
        "\twhile (n-- > 0) {",
        "\t\ts += *p++;\t// 加算",
        "\t}",
        "\tif (s > 100) {",
        "\t\tprintf(\"over: %%d\\n\", s);",
        "\t}",
        "\treturn s;",
        "}",
        "",
    };
    constexpr int bodyLines = sizeof body / sizeof body[0];
    std::string text;
    text.reserve(static_cast<std::size_t>(lines) * 24);
    char line[128];
    for (int i = 0; i < lines; ++i) {
        // Every body line is a format string: those without %d ignore the number, and a doubled
        // percent sign becomes one. Index 14 takes body[1] with 1, giving sum1.
        std::snprintf(line, sizeof line, body[i % bodyLines], i / bodyLines);
        text += line;
        text += '\n';
    }
    return text;
}
