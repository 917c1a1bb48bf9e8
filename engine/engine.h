#pragma once
// The regression engine: everything of the program that needs no window.

#include "confidence_band.h"
#include "errors.h"
#include "exact_texts.h"
#include "extrapolation.h"
#include "interval_statistics.h"
#include "model.h"
#include "model_fit.h"
#include "normal_quantiles.h"
#include "number_text.h"
#include "numeric_environment.h"
#include "regression.h"
#include "regression_state.h"
#include "result_view.h"
