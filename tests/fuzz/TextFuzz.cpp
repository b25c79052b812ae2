// The UTF-8 and CP932 helpers against glibc's converter as the reference
// decoder, and the text-mode rule against its plain statement.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iconv.h>
#include <optional>
#include <string>
#include <string_view>

#include "platform/system/Cp932.h"
#include "text/CharStep.h"
#include "text/TextMode.h"
#include "text/Utf8.h"

namespace {

// The whole of text converted, or nothing when the converter refuses any of it.
std::optional<std::string> Convert(const char* to, const char* from, std::string_view text) {
    // A new descriptor for each call, so no state is carried from one conversion to the next.
    iconv_t cd = iconv_open(to, from);
    // A missing converter ends the run; returning nothing here would look like refused text.
    if (cd == reinterpret_cast<iconv_t>(-1)) abort();
    // The largest growth is one ASCII byte to four bytes of UTF-32: "abc" needs 12 and gets 20.
    std::string out(text.size() * 4 + 8, '\0');
    char* in = const_cast<char*>(text.data());
    char* o = out.data();
    std::size_t inLeft = text.size(), outLeft = out.size();
    std::size_t r = iconv(cd, &in, &inLeft, &o, &outLeft);
    // The call without input writes out whatever the converter still holds back; without it the
    // last characters could be missing.
    if (r != static_cast<std::size_t>(-1)) r = iconv(cd, nullptr, nullptr, &o, &outLeft);
    iconv_close(cd);
    if (r == static_cast<std::size_t>(-1) || inLeft != 0) return std::nullopt;
    out.resize(out.size() - outLeft);
    return out;
}

// Needs at least four bytes, lowest first: 42 30 00 00 gives U+3042. The cast to unsigned char
// keeps bytes from 0x80 up from turning negative and setting the higher bits.
char32_t FromUtf32(std::string_view four) {
    auto u = [&](int i) { return char32_t(static_cast<unsigned char>(four[i])); };
    return u(0) | u(1) << 8 | u(2) << 16 | u(3) << 24;
}

void Check(bool ok, const char* what) {
    if (ok) return;
    fprintf(stderr, "%s\n", what);
    abort();
}

void CheckUtf8(std::string_view text) {
    // Valid exactly when the reference decodes it, to the same characters.
    const std::optional<std::string> utf32 = Convert("UTF-32LE", "UTF-8", text);
    Check(IsValidUtf8(text) == utf32.has_value(), "IsValidUtf8 differs from the reference");
    std::string again;
    std::size_t k = 0;
    for (const char* p = text.data(); p < text.data() + text.size();) {
        TUtf8Char c = DecodeUtf8At(p, text.data() + text.size());
        // The lower bound also keeps the loop moving.
        Check(c.Length >= 1 && c.Length <= 4, "a step outside 1 to 4 bytes");
        // Refused text has no reference characters, so for it only the step lengths and the
        // repaired text are checked.
        if (utf32) {
            Check(c.CodePoint == FromUtf32(std::string_view(*utf32).substr(k, 4)),
                  "DecodeUtf8At differs from the reference");
            // UTF-32 takes four bytes for each character, so k keeps pace with p.
            k += 4;
        }
        AppendUtf8(again, c.CodePoint == NoCharacter ? U'\uFFFD' : c.CodePoint);
        p += c.Length;
    }
    // ValidUtf8 replaces exactly the bytes that start no character.
    const std::string valid = ValidUtf8(text);
    Check(valid == again, "ValidUtf8 differs from decoding and appending");
    Check(IsValidUtf8(valid) && Convert("UTF-32LE", "UTF-8", valid), "ValidUtf8 gave invalid text");
    if (utf32) Check(valid == text, "ValidUtf8 changed valid text");
}

void CheckCp932(std::string_view text) {
    const std::string utf8 = Cp932ToUtf8(text);
    Check(IsValidUtf8(utf8), "Cp932ToUtf8 gave invalid UTF-8");
    // Text the reference converts whole converts to the same.
    if (auto reference = Convert("UTF-8", "CP932", text))
        Check(utf8 == *reference, "Cp932ToUtf8 differs from the reference");
    // Each character as the stepping cuts it, alone.
    for (const char* p = text.data(); p < text.data() + text.size();) {
        std::size_t n = SjisCharLength(p, text.data() + text.size());
        Check(n == 1 || n == 2, "a CP932 step outside 1 or 2 bytes");
        const std::string_view ch(p, n);
        const char32_t cp = Cp932CharToUnicode(ch);
        const std::optional<std::string> one = Convert("UTF-32LE", "CP932", ch);
        // Exactly one character is four bytes of UTF-32. Two bytes the reference reads as two
        // characters give eight, and then NoCharacter is expected.
        const bool single = one && one->size() == 4;
        Check(single ? cp == FromUtf32(*one) : cp == NoCharacter,
              "Cp932CharToUnicode differs from the reference");
        p += n;
    }
}

void CheckTextMode(std::string_view text, std::size_t limit) {
    std::string plain;
    for (char c : text) {
        if (c != '\r') plain += c;
    }
    // The text already there shows that appending keeps it and that the limit counts it.
    std::string out = "ab";
    const bool fitted = AppendWithoutCr(out, text, limit);
    // A limit of 10 leaves room for 8 bytes; below 2 the subtraction would wrap round. Carriage
    // returns take no room, since plain is measured without them.
    const std::size_t room = limit > 2 ? limit - 2 : 0;
    Check(fitted == (plain.size() <= room), "AppendWithoutCr tells the wrong fit");
    Check(out == "ab" + plain.substr(0, std::min(room, plain.size())),
          "AppendWithoutCr kept the wrong bytes");
    bool ended = false;
    std::string_view before = BeforeCtrlZ(text, ended);
    // Without a Ctrl-Z, find gives npos and substr then returns the whole text.
    Check(ended == (text.find(CtrlZ) != std::string_view::npos) &&
              before == text.substr(0, text.find(CtrlZ)),
          "BeforeCtrlZ cut at the wrong place");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckUtf8(text);
    CheckCp932(text);
    // The first byte serves as text and as limit, giving 2 to 65: 'A' is 65, so 65 % 64 + 2 = 3
    // leaves room for one byte. Empty input has no first byte to read and tests a limit of 0,
    // smaller than the text already there.
    CheckTextMode(text, size == 0 ? 0 : data[0] % 64 + 2);
    return 0;
}
