/*
 * Names the three ways an ad can end; a value outside the enumerators, possible through a cast, is
 * named Failed too.
 */
#pragma once
// How a shown advertisement ended.
#include <string_view>

namespace skid {

enum class ShowResult { Failed, Skipped, Finished };

constexpr std::string_view showResultName(ShowResult r) {
    switch (r) {
        case ShowResult::Failed:
            return "Failed";
        case ShowResult::Skipped:
            return "Skipped";
        case ShowResult::Finished:
            return "Finished";
    }
    return "Failed";
}

}  // namespace skid
