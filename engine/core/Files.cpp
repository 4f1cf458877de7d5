#include "engine/core/Files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace engine::Files {

std::string AppDataDir() {
    if (const char* d = std::getenv("DRIVESIM_DATA_DIR"); d && *d) return d;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return Join(x, "drivesim");
    if (const char* h = std::getenv("HOME"); h && *h)
        return Join(Join(h, ".local/share"), "drivesim");
    return "./drivesim-data";
}

std::string Join(std::string_view dir, std::string_view name) {
    std::string out(dir);
    if (!out.empty() && out.back() != '/') out += '/';
    out += name;
    return out;
}

bool Exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

bool IsRegularFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool CreateDirectories(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    return std::filesystem::is_directory(path, ec);
}

ReadResult ReadWholeFile(const std::string& path, std::string& out, size_t maxBytes) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return errno == ENOENT ? ReadResult::Missing : ReadResult::Unreadable;
    if (!S_ISREG(st.st_mode)) return ReadResult::NotAFile;
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) return ReadResult::TooLarge;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return ReadResult::Unreadable;
    std::string data;
    char buf[8192];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return ReadResult::Unreadable;
        }
        if (n == 0) break;
        data.append(buf, static_cast<size_t>(n));
        if (data.size() > maxBytes) {
            ::close(fd);
            return ReadResult::TooLarge;
        }
    }
    ::close(fd);
    out = std::move(data);
    return ReadResult::Ok;
}

namespace {

// A save writes `<file>.tmp-XXXXXX` (unique per save) and holds an exclusive lock on it until
// it is renamed, so that another program's save never shares it and a temporary whose lock is
// free belongs to a save that was killed.
constexpr std::string_view kTempInfix = ".tmp";

// Whether `fd` is the regular file that `path` names now.
bool SameFile(int fd, const std::string& path) {
    struct stat a, b;
    return ::fstat(fd, &a) == 0 && S_ISREG(a.st_mode) && ::lstat(path.c_str(), &b) == 0 &&
           a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes the temporaries of killed saves of `path`; a save still running keeps its lock.
void RemoveStaleTemporaries(const std::filesystem::path& path) {
    const std::string prefix = path.filename().string() + std::string(kTempInfix);
    const std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : ".";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix)) continue;
        const std::string candidate = entry.path().string();
        int fd = ::open(candidate.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && SameFile(fd, candidate))
            ::unlink(candidate.c_str());
        ::close(fd);
    }
}

// Creates and locks a fresh temporary next to `path`; -1 on failure (errno set).
int CreateLockedTemporary(const std::string& path, std::string& tmp) {
    for (;;) {
        std::string name = path + std::string(kTempInfix) + "-XXXXXX";
        int fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0) return -1;
        if (::flock(fd, LOCK_EX) != 0) {
            const int saved = errno;
            ::close(fd);
            ::unlink(name.c_str());
            errno = saved;
            return -1;
        }
        // A cleaner may have taken it for stale between creation and lock: start again.
        if (!SameFile(fd, name)) {
            ::close(fd);
            continue;
        }
        ::fchmod(fd, 0644);  // as an ordinary new file, not mkstemp's 0600
        tmp = std::move(name);
        return fd;
    }
}

}  // namespace

bool WriteFileAtomic(const std::string& path, std::string_view content, std::string* error) {
    auto fail = [&](const char* what) {
        if (error) *error = std::string(what) + ": " + std::strerror(errno);
        return false;
    };
    std::filesystem::path p(path);
    if (p.has_parent_path() && !CreateDirectories(p.parent_path().string()))
        return fail("cannot create the directory");
    std::string tmp;
    int fd = CreateLockedTemporary(path, tmp);
    if (fd < 0) return fail("cannot create the temporary file");
    auto abandon = [&](const char* what) {
        const int saved = errno;
        ::unlink(tmp.c_str());
        ::close(fd);
        errno = saved;
        return fail(what);
    };
    const char* d = content.data();
    size_t left = content.size();
    while (left > 0) {
        ssize_t n = ::write(fd, d, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return abandon("cannot write");
        }
        d += n;
        left -= static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) return abandon("cannot flush");
    // Renamed while still locked, so no cleaner can take it for a killed save's. The data is on
    // disk by now, so closing cannot lose it.
    if (::rename(tmp.c_str(), path.c_str()) != 0) return abandon("cannot replace the file");
    ::close(fd);
    RemoveStaleTemporaries(p);
    return true;
}

}  // namespace engine::Files
