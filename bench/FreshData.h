#pragma once
// A fresh install for a benchmark: the data directory pointed at an empty temporary folder, so
// that the start-up finds no settings file and takes the defaults; the folder goes with it.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace bench {

struct FreshData {
    std::string dir;
    FreshData() {
        char pattern[] = "/tmp/drivesim-bench-XXXXXX";
        if (mkdtemp(pattern)) dir = pattern;
        setenv("DRIVESIM_DATA_DIR", dir.c_str(), 1);
    }
    ~FreshData() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

}  // namespace bench
