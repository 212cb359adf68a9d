/*
 * Gives a storage test its own uniquely named folder for the lifetime of one object, along with
 * helpers that write and read whole files as raw bytes.
 */
#pragma once
// A fresh directory under the build tree for one test, removed with everything in it afterwards.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace skid::test {

class ScratchDirectory {
  public:
    ScratchDirectory() {
        std::filesystem::create_directories(std::filesystem::path(SKID_BINARY_DIR) / "scratch");
        std::string pattern =
            (std::filesystem::path(SKID_BINARY_DIR) / "scratch" / "storage-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so pattern holds the real name afterwards.
        // On failure path_ stays empty, and the destructor then removes nothing.
        if (mkdtemp(pattern.data()))
            path_ = pattern;
    }
    ~ScratchDirectory() {
        std::error_code ec;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ec);
    }
    // A copy would remove the same folder when it died, while the other object was still using it.
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    static void writeFile(const std::filesystem::path& file, const std::string& bytes) {
        // The temporary stream closes at the end of this statement, so the bytes are flushed
        // before a caller reopens the file.
        std::ofstream(file, std::ios::binary) << bytes;
    }
    static std::string readFile(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

  private:
    std::filesystem::path path_;
};

}  // namespace skid::test
