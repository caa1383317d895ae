// The colours the four class samples hold when the window opens. The page
// written from the command line starts from the same colours.
#pragma once

#include "html/page.h"

inline constexpr html::SampleColours kStartSampleColours{
    .memo = {model::clBlack, model::clWhite},
    .sunday = {model::clBlack, model::clFuchsia},
    .saturday = {model::clBlack, model::clAqua},
    .weekday = {model::clBlack, model::clWhite},
};
