#pragma once

#include <string>

// A scratch folder removed with everything in it when the test ends.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return _path; }
    // Writes `text` to `relative` under the folder, making parent folders; returns the full path.
    std::string write(const std::string& relative, const std::string& text) const;

private:
    std::string _path;
};
