/*
 * Reads and writes files through POSIX descriptors, retrying reads and writes that a signal
 * interrupts. An atomic write fills a temporary, syncs it, renames it over the target and then
 * syncs the folder, and that order is what makes it crash-safe; an append goes straight to the
 * target. Failures end in Fail, which builds the message and returns false so callers can return
 * its result directly.
 */
#include "platform/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

bool Fail(std::string* error, std::string_view what, const std::filesystem::path& path, int errorNumber) {
    if (error) *error = std::string(what) + " '" + path.string() + "': " + std::strerror(errorNumber);
    return false;
}

// A write may take fewer bytes than offered, so the part taken is cut off the front and the rest
// offered again: if 4 of 10 bytes are taken, the next call offers 6. On false, errno still holds
// the cause.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// The rename is only durable once the folder's entry is on disk too. A folder that cannot be
// opened or synced (some file systems refuse) still holds a complete file, so this is best effort.
void SyncFolder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, which stands for the working directory.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
    std::filesystem::path temporary = path;
    // Added to the whole name, so "a.json" becomes "a.json.tmp" in the same folder; rename cannot
    // move a file across file systems.
    temporary += ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return Fail(error, "cannot create", temporary, errno);
    auto abandon = [&](std::string_view what, const std::filesystem::path& failed, int errorNumber) {
        ::unlink(temporary.c_str());
        return Fail(error, what, failed, errorNumber);
    };
    // Synced before the rename, or a power cut could leave the new name on content that never
    // reached the disk.
    if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) {
        // Saved at once, because close and unlink may overwrite errno.
        int errorNumber = errno;
        ::close(fd);
        return abandon("cannot write", temporary, errorNumber);
    }
    // Some file systems report a failed write only on close, so this result counts as well.
    if (::close(fd) != 0) return abandon("cannot write", temporary, errno);
    if (::rename(temporary.c_str(), path.c_str()) != 0) return abandon("cannot replace", path, errno);
    SyncFolder(path.parent_path());
    return true;
}

bool AppendFile(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0) return Fail(error, "cannot open", path, errno);
    if (!WriteAll(fd, bytes)) {
        int errorNumber = errno;
        ::close(fd);
        return Fail(error, "cannot write", path, errorNumber);
    }
    if (::close(fd) != 0) return Fail(error, "cannot write", path, errno);
    return true;
}

bool ReadFileBytes(const std::filesystem::path& path, std::string& out, std::string* error) {
    out.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Fail(error, "cannot open", path, errno);
    struct stat info {};
    // The size only saves reallocations. The loop reads until end of file, so a wrong or changing
    // size does no harm.
    if (::fstat(fd, &info) == 0 && info.st_size > 0) out.reserve(static_cast<size_t>(info.st_size));
    char buffer[64 * 1024];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            int errorNumber = errno;
            ::close(fd);
            out.clear();
            return Fail(error, "cannot read", path, errorNumber);
        }
        out.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return true;
}

}  // namespace platform
