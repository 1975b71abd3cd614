/*
 * Names report files and writes output files without ever leaving a half-written one. outputTarget
 * follows the path's chain of symbolic links to the file a write would replace. checkTarget then
 * requires that file to be a regular file or absent, in a folder that can be written.
 * checkOutputPath runs these two checks alone. writeFileAtomically runs them, writes a temporary
 * file beside the target, syncs it and renames it over the target, keeping the permissions of a
 * file it replaces.
 */
#include "results/ReportFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace results {

// Each byte is tested as unsigned, so bytes of 0x80 and above, such as those of UTF-8 text, pass
// unchanged; "A/B\n" becomes "A_B_".
std::string reportFileName(const std::string& symbol) {
    std::string safe = symbol;
    for (char& c : safe) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7f) c = '_';
    }
    return "Quorvex_Results_" + safe + ".htm";
}

namespace {

// The loop below runs up to 41 times, so a chain of 40 links resolves and a chain of 41 is
// refused.
constexpr int maxLinks = 40; // as the kernel's own limit on a chain of links

// "r.htm" gives ".", "/r.htm" gives "/", and "out/r.htm" gives "out".
std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Short writes advance through the text until every byte is out, and EINTR retries the call. On
// failure errno is left as write set it, for the caller's message.
bool writeAll(int fd, const std::string& text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// The kind of file at a target that is not a regular file, for the message.
const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// Checks the target found by outputTarget; st receives its status when it exists.
bool checkTarget(const std::string& path, const std::string& target, struct stat& st, bool& exists,
                 std::string& error) {
    // stat follows links. When the target is absent, exists is false and st keeps its zeroed
    // state.
    exists = ::stat(target.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode)) {
        // The resolved target is named only when it differs from path: if r.htm links to /tmp/d, a
        // folder, the message is "cannot write r.htm: /tmp/d is a folder".
        error = "cannot write " + path + ": " + (target == path ? "it" : target) + " is " + kindOf(st.st_mode);
        return false;
    }
    // The folder must exist, be a directory and allow both writing and searching, since the
    // temporary file is created and renamed there.
    const std::string folder = folderOf(target);
    struct stat folderStat {};
    if (::stat(folder.c_str(), &folderStat) != 0 || !S_ISDIR(folderStat.st_mode) ||
        ::access(folder.c_str(), W_OK | X_OK) != 0) {
        error = "cannot write " + path + ": the folder " + folder + " cannot be written";
        return false;
    }
    return true;
}

} // namespace

bool outputTarget(const std::string& path, std::string& target, std::string& error) {
    target = path;
    // Each pass either stops at a name that is missing or not a link, or replaces target with what
    // the link points to.
    for (int links = 0; links <= maxLinks; ++links) {
        struct stat st {};
        if (::lstat(target.c_str(), &st) != 0) {
            // ENOENT also results when a folder on the path is missing; checkTarget's folder test
            // then refuses it.
            if (errno == ENOENT) return true; // a new file, or a link to one
            error = "cannot write " + path + ": " + std::strerror(errno);
            return false;
        }
        if (!S_ISLNK(st.st_mode)) return true;
        // A link's st_size is the length of its contents and may be 0 on some file systems, hence
        // 255. The extra byte lets a result that fills the buffer reveal truncation.
        std::vector<char> buffer(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
        const ssize_t n = ::readlink(target.c_str(), buffer.data(), buffer.size());
        // A result as long as the buffer means the link grew after lstat.
        if (n < 0 || static_cast<std::size_t>(n) >= buffer.size()) {
            error = "cannot write " + path + ": its link cannot be read";
            return false;
        }
        const std::string next(buffer.data(), static_cast<std::size_t>(n));
        // Relative contents resolve from the link's own folder: out/r.htm pointing to ../x.htm
        // gives out/../x.htm.
        target = next.front() == '/' ? next : folderOf(target) + "/" + next;
    }
    error = "cannot write " + path + ": too many levels of symbolic links";
    return false;
}

bool checkOutputPath(const std::string& path, std::string& error) {
    std::string target;
    struct stat st {};
    bool exists = false;
    return outputTarget(path, target, error) && checkTarget(path, target, st, exists, error);
}

bool writeFileAtomically(const std::string& path, const std::string& text, std::string& error) {
    std::string target;
    struct stat st {};
    bool exists = false;
    if (!outputTarget(path, target, error) || !checkTarget(path, target, st, exists, error)) return false;
    // Creating the temporary file in the target's folder keeps the rename on one file system,
    // where it replaces the target in one step. mkstemp rewrites the XXXXXX in place.
    std::string temp = folderOf(target) + "/.quorvex-output-XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        error = "cannot create a file in " + folderOf(target) + ": " + std::strerror(errno);
        return false;
    }
    // mkstemp makes the file readable by its owner only: a new report is for anyone to read,
    // a replaced file keeps its permissions.
    const mode_t mode = exists ? (st.st_mode & 07777) : 0644;
    // The steps stop at the first failure. fsync puts the contents on disk before the rename makes
    // the target name point to them.
    const bool written = writeAll(fd, text) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    // close may change errno, so the failure from writing is kept first.
    const int writeErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        // When writing succeeded but close failed, close's errno is reported.
        error = "cannot write " + path + ": " + std::strerror(written ? errno : writeErrno);
        ::unlink(temp.c_str());
        return false;
    }
    // The rename replaces the end of the link chain, so any symbolic links at path stay in place.
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

} // namespace results
