// The colours the four class samples hold when the window opens. The page
// written from the command line starts from the same colours.
#pragma once

#include "html/page.h"

inline constexpr html::SampleColours kStartSampleColours{
    .memo = {clBlack, clWhite},
    .sunday = {clBlack, clFuchsia},
    .saturday = {clBlack, clAqua},
    .weekday = {clBlack, clWhite},
};
