/*
 * Keeps a second process off a data folder with an exclusive flock on a file inside it. Acquire
 * opens the file, tries the lock without waiting and then writes its process id there; a refused
 * process reads that id through HolderOf for its message. The returned object owns the descriptor,
 * and closing it gives up the lock.
 */
#include "platform/data_lock.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fmt/format.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace sprinkles {

namespace {

// The process id the holder wrote into the lock file, or empty when it cannot be read.
std::string HolderOf(int fd) {
    char text[32] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    std::string pid(text, n > 0 ? static_cast<std::size_t>(n) : 0);
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' '))
        pid.pop_back();
    return pid.find_first_not_of("0123456789") == std::string::npos ? pid : "";
}

} // namespace

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& folder,
                                                        std::string& error, bool* heldElsewhere) {
    const std::filesystem::path file = folder / FILE_NAME;
    // The file is opened before the lock is won, so there is no O_TRUNC: it would wipe the
    // holder's id. O_CLOEXEC keeps a program started later by exec from inheriting the lock.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        error = fmt::format("--data-dir {}: the lock file {} cannot be made ({})", folder.string(),
                            file.filename().string(), std::strerror(errno));
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved now, because the calls below may overwrite errno.
        const int why = errno;
        const std::string holder = why == EWOULDBLOCK ? HolderOf(fd) : "";
        ::close(fd);
        if (heldElsewhere)
            *heldElsewhere = why == EWOULDBLOCK;
        if (why != EWOULDBLOCK)
            error = fmt::format("--data-dir {}: the folder cannot be locked ({})", folder.string(),
                                std::strerror(why));
        else
            error = fmt::format("--data-dir {}: another Sprinkles{} is using this data folder; close it "
                                "first, or give this one another --data-dir",
                                folder.string(), holder.empty() ? "" : " (process " + holder + ")");
        return nullptr;
    }
    // The holder's id, for the message a second game prints.
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Emptied first: "99" written over "12345" would otherwise leave "99", a line break and "45".
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
        // The lock holds without the id; only the message loses a detail.
    }
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

DataFolderLock::~DataFolderLock() {
    // The file stays behind with its old id, which the next holder replaces.
    if (fd >= 0)
        ::close(fd);
}

} // namespace sprinkles
