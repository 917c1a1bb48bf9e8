// Libraries that stand where the t distribution's should, each wrong in one
// way: an entry point that gives no table, or a table with a null field.
#include "engine/distributions/distributions.h"

namespace {
void Quantile(mpfr_ptr, long, mpfr_srcptr) {}
const engine::Distributions HalfTable{Quantile, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
}  // namespace

extern "C" [[gnu::visibility("default")]] const engine::Distributions* regression_distributions() {
#ifdef STAND_IN_NULL_TABLE
    return nullptr;
#else
    return &HalfTable;
#endif
}
