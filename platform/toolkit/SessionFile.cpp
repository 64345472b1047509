/*
 * Writes a recording to a hidden temporary file beside the chosen name and moves it there by
 * rename only in Keep, so the old file stays until then. Check tests the name before Open creates
 * the temporary file exclusively. Buffer is the stream buffer that Drain empties into the
 * descriptor. The destructor flushes and closes, and it removes a temporary file that was never
 * moved into place. A later Keep checks that the name still leads to the open file.
 */
#include "platform/toolkit/SessionFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {
std::string FolderOf(const std::string& name) {
    const auto slash = name.rfind('/');
    // A name with no slash lies in the current folder; "/x" gives "/", not an empty folder.
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : name.substr(0, slash);
}

std::string BaseOf(const std::string& name) {
    const auto slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}
} // namespace

TSessionFile::TSessionFile() = default;

TSessionFile::~TSessionFile() {
    out_.flush();
    if (buffer_.Fd >= 0) close(buffer_.Fd);
    // A session that never had a line leaves nothing behind, and the old file as it was.
    if (!placed_ && !temporary_.empty()) unlink(temporary_.c_str());
}

bool TSessionFile::Check(const std::string& name, std::string& why) {
    struct stat st {};
    // lstat judges a symbolic link itself, not what it points to.
    if (lstat(name.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            why = std::strerror(EISDIR);
            return false;
        }
        // A link is replaced, never followed; a FIFO or device would block or be written
        // through.
        if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
            why = "it is not a regular file";
            return false;
        }
    } else if (errno != ENOENT) {
        why = std::strerror(errno);
        return false;
    }
    const std::string folder = FolderOf(name);
    if (stat(folder.c_str(), &st) != 0) {
        why = std::strerror(errno);
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        why = std::strerror(ENOTDIR);
        return false;
    }
    // Creating and renaming a file in the folder needs write and search permission on it.
    if (access(folder.c_str(), W_OK | X_OK) != 0) {
        why = std::strerror(errno);
        return false;
    }
    return true;
}

bool TSessionFile::Open(const std::string& name, std::string& why) {
    if (!Check(name, why)) return false;
    name_ = name;
    const std::string stem =
        FolderOf(name) + "/." + BaseOf(name) + ".recording-" + std::to_string(getpid());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string candidate = attempt ? stem + "-" + std::to_string(attempt) : stem;
        // O_EXCL with O_NOFOLLOW never opens an existing file or a link at the candidate name; the
        // umask narrows 0666.
        const int fd =
            open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            buffer_.Fd = fd;
            temporary_ = candidate;
            return true;
        }
        // Only a name clash tries the next candidate; after 100 clashes the reason is EEXIST.
        if (errno != EEXIST) break;
    }
    why = std::strerror(errno);
    return false;
}

bool TSessionFile::Keep(std::string& why) {
    if (buffer_.Fd < 0) {
        why = "it is not open";
        return false;
    }
    if (!placed_) {
        // rename replaces whatever the name held, a link included, in one step.
        if (rename(temporary_.c_str(), name_.c_str()) != 0) {
            why = std::strerror(errno);
            return false;
        }
        placed_ = true;
        return true;
    }
    // The name must still lead to the file being written: not removed with its folder, nor
    // replaced by another.
    struct stat named {};
    struct stat written {};
    // The same device and inode mean the name still leads to the descriptor's file.
    if (stat(name_.c_str(), &named) != 0 || fstat(buffer_.Fd, &written) != 0 ||
        named.st_dev != written.st_dev || named.st_ino != written.st_ino) {
        why = "it was removed or replaced during play";
        return false;
    }
    return true;
}

int TSessionFile::Buffer::overflow(int c) {
    // The pending bytes are written first, then c goes into the emptied area; an eof argument only
    // flushes.
    if (!Drain()) return traits_type::eof();
    if (c == traits_type::eof()) return traits_type::not_eof(c);
    *pptr() = char(c);
    pbump(1);
    return c;
}

int TSessionFile::Buffer::sync() {
    return Drain() ? 0 : -1;
}

bool TSessionFile::Buffer::Drain() {
    const char* at = pbase();
    while (at < pptr()) {
        const ssize_t n = write(Fd, at, std::size_t(pptr() - at));
        // An interrupted write is retried; a failure or a zero write drops the unwritten bytes by
        // resetting the area.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            setp(data_, data_ + sizeof data_);
            return false;
        }
        at += n;
    }
    setp(data_, data_ + sizeof data_);
    // A buffer with nothing to write still fails when no file is open.
    return Fd >= 0;
}
