#include "engine/errors.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Errors, MessagesAndCommonBase) {
    const struct {
        const Exception& error;
        const char* message;
    } cases[] = {
        {EConvertError(" 1 x"), "' 1 x' ist kein gültiger Gleitkommawert"},
        {EConvertError(""), "'' ist kein gültiger Gleitkommawert"},
        {EConvertError("%s%n<b>"), "'%s%n<b>' ist kein gültiger Gleitkommawert"},
        {EZeroDivide(), "Gleitkommadivision durch Null"},
        {EInvalidOp(), "Ungültige Gleitkommaoperation"},
        {EOverflow(), "Gleitkommaüberlauf"},
    };
    for (const auto& c : cases) {
        const std::exception& asStd = c.error;
        EXPECT_STREQ(asStd.what(), c.message);
    }
}

// The message is a string with its length: a NUL in the text stays in it,
// and a text beyond 200 characters keeps its first and last 100.
TEST(Errors, ConvertErrorNamesTheWholeTextOrItsEnds) {
    const std::string withNul("4\0" "5", 3);
    EXPECT_EQ(EConvertError(withNul).Message(), "'" + withNul + "' ist kein gültiger Gleitkommawert");

    // 200 characters of two bytes each: named in full.
    std::string twoHundred;
    for (int i = 0; i < 200; ++i) twoHundred += "ä";
    EXPECT_EQ(EConvertError(twoHundred).Message(), "'" + twoHundred + "' ist kein gültiger Gleitkommawert");

    const std::string longText = std::string(100, 'a') + "ü" + std::string(100, 'z');
    EXPECT_EQ(EConvertError(longText).Message(),
              "'" + std::string(100, 'a') + "\u2026" + std::string(100, 'z') + "' ist kein gültiger Gleitkommawert");
}

}  // namespace
}  // namespace engine
