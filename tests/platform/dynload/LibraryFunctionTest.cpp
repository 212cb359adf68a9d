// Libraries opened on first use: the function found is the library's own, and a library or function
// that is not there ends the run with a message saying what to install.
#include "platform/dynload/LibraryFunction.hpp"

#include <gtest/gtest.h>

namespace {

TEST(LibraryFunctionTest, GivesTheLibrarysOwnFunction) {
    auto* cosine = reinterpret_cast<double (*)(double)>(skid::libraryFunction("libm.so.6", "libc6", "cos"));
    ASSERT_NE(cosine, nullptr);
    EXPECT_EQ(cosine(0.0), 1.0);
    EXPECT_EQ(skid::libraryFunction("libm.so.6", "libc6", "cos"), reinterpret_cast<void*>(cosine));
}

TEST(LibraryFunctionDeathTest, AMissingLibraryOrFunctionEndsTheRunSayingWhatToInstall) {
    EXPECT_EXIT(
        skid::libraryFunction("libskidline-missing.so.0", "skidline-extras", "f"),
        ::testing::ExitedWithCode(1),
        "cannot use libskidline-missing.so.0 .*install the package skidline-extras, or run with --headless");
    EXPECT_EXIT(skid::libraryFunction("libm.so.6", "libc6", "skidline_no_such_function"),
                ::testing::ExitedWithCode(1), "skidline_no_such_function.*install the package libc6");
}

}  // namespace
