// A folder of one's own under the system's temporary folder, removed with all it holds when the
// object goes.
#pragma once

#include <filesystem>
#include <string>

class TemporaryFolder {
public:
    // Named prefix-XXXXXX; throws std::runtime_error if it cannot be made.
    explicit TemporaryFolder(const std::string& prefix = "demos");
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};
