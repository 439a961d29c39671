#include "platform/file_io.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fmt/format.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace sprinkles {

namespace {
// What a writer adds to the file name for its temporary file, before mkstemp's six characters.
constexpr const char* TEMP_SUFFIX = ".tmp-";

// Closes a descriptor when it goes out of scope.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

InputFile Refused(FileProblem problem, std::string message) {
    return {std::nullopt, problem, std::move(message)};
}

InputFile OpenFailure(int error) {
    if (error == ENOENT || error == ENOTDIR)
        return Refused(FileProblem::MISSING, "does not exist");
    if (error == EACCES || error == EPERM)
        return Refused(FileProblem::NO_PERMISSION, "cannot be read: permission denied");
    return Refused(FileProblem::UNREADABLE, fmt::format("cannot be read: {}", std::strerror(error)));
}

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode))
        return "is a directory, not a file";
    if (S_ISFIFO(mode) || S_ISSOCK(mode))
        return "is a pipe or socket, not a file";
    return "is a device, not a file";
}

bool SyncFolder(const std::filesystem::path& folder) {
    Descriptor dir{::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    return dir.fd >= 0 && ::fsync(dir.fd) == 0;
}

bool WriteAll(int fd, const std::string& contents) {
    std::size_t done = 0;
    while (done < contents.size()) {
        const ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

InputFile ReadInputFile(const std::filesystem::path& path, std::size_t maxBytes) {
    // Non-blocking, so that opening a FIFO with no writer does not hang before the type is known.
    Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (file.fd < 0)
        return OpenFailure(errno);
    struct stat info {};
    // The type and size come from the opened file, so a swap of the path in between changes nothing.
    if (::fstat(file.fd, &info) != 0)
        return OpenFailure(errno);
    if (!S_ISREG(info.st_mode))
        return Refused(FileProblem::NOT_A_FILE, KindOf(info.st_mode));
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes)
        return Refused(FileProblem::TOO_LARGE,
                       fmt::format("is {} bytes, more than the {} bytes an input file may have", info.st_size,
                                   maxBytes));
    std::string text(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t done = 0;
    // A file that grows while it is read is cut at the limit and refused.
    while (true) {
        if (done == text.size()) {
            if (text.size() > maxBytes)
                return Refused(FileProblem::TOO_LARGE,
                               fmt::format("grew past the {} bytes an input file may have", maxBytes));
            text.resize(done + 4096);
        }
        const ssize_t n = ::read(file.fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return Refused(FileProblem::UNREADABLE, fmt::format("cannot be read: {}", std::strerror(errno)));
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    text.resize(done);
    if (done > maxBytes)
        return Refused(FileProblem::TOO_LARGE,
                       fmt::format("grew past the {} bytes an input file may have", maxBytes));
    return {std::move(text), FileProblem::NONE, {}};
}

void RemoveLeftoverTemporaries(const std::filesystem::path& path) {
    const std::string prefix = path.filename().string() + TEMP_SUFFIX;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        // mkstemp's six characters and nothing else: a file of another name is not ours.
        const bool ours = name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0 &&
                          std::all_of(name.begin() + prefix.size(), name.end(),
                                      [](unsigned char c) { return std::isalnum(c); });
        std::error_code ignored;
        if (ours && entry.is_regular_file(ignored))
            std::filesystem::remove(entry.path(), ignored);
    }
}

namespace {

std::function<void(const std::filesystem::path&)>& AfterWriteHook() {
    static std::function<void(const std::filesystem::path&)> hook;
    return hook;
}

} // namespace

bool WriteFileAtomically(const std::filesystem::path& path, const std::string& contents) {
    std::error_code ec;
    const std::filesystem::path folder = path.parent_path();
    if (!folder.empty())
        std::filesystem::create_directories(folder, ec);
    // A name of this writer's own, so that two writers never write into each other's temporary file.
    std::string temp = path.string() + TEMP_SUFFIX + "XXXXXX";
    Descriptor file{::mkstemp(temp.data())};
    if (file.fd < 0)
        return false;
    // mkstemp makes the file private to the user; the save holds nothing more secret than that.
    bool ok = WriteAll(file.fd, contents) && ::fsync(file.fd) == 0;
    ok = ::close(file.fd) == 0 && ok;
    file.fd = -1;
    if (ok)
        ok = ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // The rename is only durable once the folder that records it is on disk.
    SyncFolder(folder);
    if (AfterWriteHook())
        AfterWriteHook()(path);
    return true;
}

void SetAfterWriteHook(std::function<void(const std::filesystem::path&)> hook) {
    AfterWriteHook() = std::move(hook);
}

} // namespace sprinkles
