/*
 * Finds the assets relative to the running executable through Linux's /proc, and falls back to the
 * compiled-in directory when the link cannot be read or no installed scenes folder exists.
 */
#include "platform/app/AssetsLocation.hpp"

#include <system_error>

#include "platform/engine/Log.hpp"

#ifndef SKID_ASSETS_DIR
#define SKID_ASSETS_DIR "assets"
#endif

namespace skid {

std::filesystem::path defaultAssetsDir() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const std::filesystem::path installed =
            exe.parent_path().parent_path() / "share" / "skidline" / "assets";
        // With the error_code overload a failed check counts as not found instead of throwing.
        if (std::filesystem::is_directory(installed / "scenes", ec)) {
            Log::debug("assets: " + installed.string());
            return installed;
        }
    }
    Log::debug(std::string("assets: ") + SKID_ASSETS_DIR);
    return SKID_ASSETS_DIR;
}

}  // namespace skid
