#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace sprinkles {

// Holds a data folder for one running game, so that a second game started on the same folder is
// refused instead of writing the save over the first one's progress. The lock is the operating
// system's on a file in the folder: it goes away with the process, also after a crash.
class DataFolderLock {
public:
    // Name of the lock file inside the data folder.
    static constexpr const char* FILE_NAME = "sprinkles.lock";

    // Takes the folder's lock; null with a one-line message when another process holds it or the
    // lock file cannot be made. heldElsewhere, when given, tells the first case from the others.
    static std::unique_ptr<DataFolderLock> Acquire(const std::filesystem::path& folder, std::string& error,
                                                   bool* heldElsewhere = nullptr);

    // Releases the lock.
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    explicit DataFolderLock(int descriptor) : fd(descriptor) {}

    int fd = -1;
};

} // namespace sprinkles
