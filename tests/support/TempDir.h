#pragma once
// A fresh directory of the running test's own, under the system temp folder, named after the prefix, the
// process and the test (so parallel runs and sibling tests never share one). It is emptied when made and
// removed with everything in it when the object goes; write access to it is given back first, so a test
// that took it away does not leave the directory behind. ReadText/WriteText read and write whole files
// byte for byte.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

namespace testsupport {

class TempDir {
public:
    explicit TempDir(std::string_view prefix) {
        // A parameterised test's name holds a '/', which must not become a subdirectory.
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(test.begin(), test.end(), '/', '_');
        _path = std::filesystem::temp_directory_path() /
                (std::string(prefix) + "-" + std::to_string(::getpid()) + "-" + test);
        Remove();
        std::filesystem::create_directories(_path);
    }
    ~TempDir() { Remove(); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return _path; }

private:
    void Remove() const {
        std::error_code ec;
        std::filesystem::permissions(_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(_path, ec);
    }

    std::filesystem::path _path;
};

inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace testsupport
