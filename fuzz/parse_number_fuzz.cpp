// ParseNumber on any text, with either separator (the first byte chooses):
// it accepts or raises EConvertError and nothing else; every value it
// accepts formats in both formats; and the scientific format is stable,
// FormatScientific(ParseNumber(FormatScientific(v))) == FormatScientific(v).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/number_text.h"

namespace {

[[noreturn]] void Fail(const char* what, std::string_view text, const std::string& detail) {
    std::fprintf(stderr, "%s: '%.*s' -> %s\n", what, static_cast<int>(text.size()), text.data(), detail.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    engine::SetDecimalSeparator(data[0] % 2 == 0 ? "," : ".");
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    long double value = 0;
    try {
        value = engine::ParseNumber(text);
    } catch (const engine::EConvertError& error) {
        // The message names the whole text, NULs included, or its two ends.
        const std::string& message = error.Message();
        const bool named = message.find(std::string(text)) != std::string::npos ||
                           (text.size() > engine::EConvertError::LongestNamedText &&
                            message.find(std::string(text.substr(0, 50))) != std::string::npos);
        if (!named) Fail("message lost the text", text, message);
        return 0;
    }
    std::string scientific;
    try {
        scientific = engine::FormatScientific(value);
        engine::FormatFixed(value);
    } catch (const std::exception& error) {
        Fail("accepted but not formatted", text, error.what());
    }
    try {
        const std::string again = engine::FormatScientific(engine::ParseNumber(scientific));
        if (again != scientific) Fail("unstable format", text, scientific + " then " + again);
    } catch (const std::exception& error) {
        Fail("own format not read back", text, scientific + ": " + error.what());
    }
    return 0;
}
