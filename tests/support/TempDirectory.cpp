/*
 * Gives a test its own scratch directory and a temporary change of working directory, both undone
 * in destructors, and copies whole files to and from strings as raw bytes.
 */
#include "support/TempDirectory.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

TempDirectory::TempDirectory()
{
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path candidate = fs::temp_directory_path() / ("quill-test-" + std::to_string(random()));
        // False here means the name already exists, so the loop draws another number; other errors
        // throw at once.
        if (fs::create_directory(candidate)) {
            Dir = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary directory");
}

TempDirectory::~TempDirectory()
{
    // With an error_code a failed removal is not thrown out of the destructor.
    std::error_code ignored;
    fs::remove_all(Dir, ignored);
}

ScopedWorkingDirectory::ScopedWorkingDirectory(const fs::path& dir) : Previous(fs::current_path())
{
    fs::current_path(dir);
}

ScopedWorkingDirectory::~ScopedWorkingDirectory()
{
    std::error_code ignored;
    fs::current_path(Previous, ignored);
}

std::string ReadWholeFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteWholeFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}
