// The reader's number and the engine's on any text, with either separator
// (the first byte chooses): a text the engine accepts is a number (or a
// missing value) to the reader in the locale's plain form, and one the reader calls a number the
// engine accepts unless its value lies beyond the extended range; where the
// engine accepts, the binary64 value the table holds is within one unit in
// the last place of the text's exact value (the digits are accumulated in
// extended precision, which rounds beyond 19 of them; for texts of up to 200
// characters the error stays below half a binary64 unit).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/exact_decimal.h"
#include "engine/number_text.h"
#include "ui/data_io/data_reader.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& text) {
    std::fprintf(stderr, "%s: '%s'\n", what, text.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size > 200) return 0;
    const bool comma = data[0] % 2 == 0;
    engine::SetDecimalSeparator(comma ? "," : ".");
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    // The engine's blanks are spaces; the reader trims its fields first.
    const std::size_t first = text.find_first_not_of(' '), last = text.find_last_not_of(' ');
    const std::string field = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    const QString qfield = QString::fromUtf8(field.data(), static_cast<qsizetype>(field.size()));
    if (qfield.toUtf8() != QByteArray(field.data(), static_cast<qsizetype>(field.size()))) return 0;  // not UTF-8
    const bool reader = data_reader::UserForm(qfield, {comma ? u',' : u'.', QChar()}, comma ? u',' : u'.').has_value();
    long double value = 0;
    bool engine = true;
    try {
        value = engine::ParseNumber(text);
    } catch (const engine::EConvertError&) {
        engine = false;
    }
    // A lone separator, which the grammar reads as 0, is a missing value to
    // the reader, as SAS writes one.
    if (engine && !reader && !data_reader::IsMissing(qfield)) Fail("the engine reads what the reader refuses", text);
    if (!reader) return 0;
    const std::optional<engine::NumberParts> parts = engine::ScanNumber(field);
    if (!parts) Fail("the reader reads what the engine's grammar refuses", text);
    long double exact = 0;
    const bool inRange = engine::RoundToExtended(engine::ExactDecimalOf(*parts).Value(), exact);
    if (!engine) {
        if (inRange && std::fabs(exact) > 1e-4900L) Fail("the reader reads what the engine refuses", text);
        return 0;
    }
    // The value as the table holds it, in binary64: at most one unit in the
    // last place from the text's exact value.
    const double held = static_cast<double>(value);
    if (inRange && std::isfinite(held) && std::fabs(exact) < 1e300L && std::fabs(exact) > 1e-300L) {
        const long double ulp = std::nextafter(std::fabs(held), INFINITY) - std::fabs(held);
        if (std::fabs(static_cast<long double>(held) - exact) > ulp) Fail("the held value is far from the text's", text);
    }
    return 0;
}
