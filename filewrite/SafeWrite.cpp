#include "filewrite/SafeWrite.h"

#include "util/Error.h"
#include "util/ShownText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <mutex>

#ifdef Q_OS_WIN
#include <QSaveFile>
#else
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

[[noreturn]] void Fail(const QString &path, const QString &reason)
{
    const QString shown = ShownPath(path);
    throw FileWriteError(shown, reason, QStringLiteral("Could not write %1: %2").arg(shown, reason));
}

[[noreturn]] void Fail(const QString &path, int error)
{
    Fail(path, WriteFailureReason(error));
}

[[noreturn]] void FailNotRegular(const QString &path)
{
    throw FileWriteError(ShownPath(path), QStringLiteral("it is not a regular file"), NotARegularFileText(path));
}

#ifndef Q_OS_WIN

// Under a file-size limit the kernel would kill the program with SIGXFSZ in
// the middle of a write, leaving the temporary file behind and the user
// without a word; ignored, the write fails with EFBIG and is reported.
void IgnoreFileSizeSignal()
{
    static std::once_flag once;
    std::call_once(once, [] { std::signal(SIGXFSZ, SIG_IGN); });
}

// Closes and removes the temporary file unless it was renamed.
class TemporaryFile {
public:
    TemporaryFile() = default;
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;
    ~TemporaryFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_name.isEmpty())
            ::unlink(m_name.constData());
    }

    // Creates a new file in `folder` with `mode`, which the process umask
    // narrows as it would for any new file. Returns errno, 0 on success.
    int Create(const QByteArray &folder, mode_t mode)
    {
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QByteArray name = folder + "/.vexr-" + QByteArray::number(QRandomGenerator::global()->generate(), 16)
                                    + ".tmp";
            const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            if (fd >= 0) {
                m_fd = fd;
                m_name = name;
                return 0;
            }
            if (errno != EEXIST)
                return errno;
        }
        return EEXIST;
    }

    int Fd() const { return m_fd; }
    const QByteArray &Name() const { return m_name; }

    int Close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }

    // After the rename the name belongs to the target.
    void Release() { m_name.clear(); }

private:
    int m_fd = -1;
    QByteArray m_name;
};

int WriteAll(int fd, const QByteArray &contents)
{
    const char *p = contents.constData();
    qsizetype left = contents.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        p += n;
        left -= n;
    }
    return 0;
}

// The file the write replaces: a link's target, so the link survives.
QString ResolvedTarget(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return info.absoluteFilePath();
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.symLinkTarget() : canonical;
}

void SyncFolder(const QByteArray &folder)
{
    // The rename is durable only once the folder is on disk. A file system
    // that cannot sync a folder has still renamed, so a failure here is no
    // reason to report the write as failed.
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        (void)::fsync(fd);
        ::close(fd);
    }
}

#endif

} // namespace

QString NotARegularFileText(const QString &path)
{
    return QStringLiteral("%1 is not a regular file").arg(ShownPath(path));
}

QString WriteFailureReason(int error)
{
    switch (error) {
    case ENOSPC:
        return QStringLiteral("the disk is full");
#ifdef EDQUOT
    case EDQUOT:
        return QStringLiteral("the disk quota is used up");
#endif
    case EFBIG:
        return QStringLiteral("file too large");
    case EACCES:
    case EPERM:
        return QStringLiteral("permission denied");
    case EROFS:
        return QStringLiteral("the file system is read-only");
    case ENOENT:
        return QStringLiteral("the folder does not exist");
    case ENOTDIR:
        return QStringLiteral("a part of the path is not a folder");
    case EISDIR:
        return QStringLiteral("it is a folder");
    case ENAMETOOLONG:
        return QStringLiteral("the name is too long");
    case EIO:
        return QStringLiteral("an input/output error occurred");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("too many files are open");
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

#ifdef Q_OS_WIN

void WriteFileAtomically(const QString &path, const QByteArray &contents, FileReaders /*readers*/)
{
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        FailNotRegular(path);
    // QSaveFile renames even when its last buffered write failed, unless
    // that write is flushed and checked before the commit.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size() || !file.flush()
        || !file.commit()) {
        const QString cause = file.errorString();
        file.cancelWriting();
        Fail(path, cause);
    }
}

#else

void WriteFileAtomically(const QString &path, const QByteArray &contents, FileReaders readers)
{
    IgnoreFileSizeSignal();
    const QString target = ResolvedTarget(path);
    const QByteArray targetName = QFile::encodeName(target);
    const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());

    struct stat old = {};
    const bool exists = ::stat(targetName.constData(), &old) == 0;
    if (!exists && errno != ENOENT)
        Fail(path, errno);
    if (exists && !S_ISREG(old.st_mode))
        FailNotRegular(path);
    // A file the user made read-only stays as it is, as it would for a
    // program that writes into it.
    if (exists && ::access(targetName.constData(), W_OK) != 0)
        Fail(path, errno);

    const bool ownerOnly = readers == FileReaders::OwnerOnly;
    TemporaryFile temporary;
    if (const int error = temporary.Create(folder, ownerOnly ? 0600 : 0666))
        Fail(path, error);
    if (exists) {
        // The new file takes the old one's permissions, or only its owner's
        // share of them, and, where allowed, its owner. A file that cannot
        // be narrowed is not written: the contents would be left readable.
        if (::fchmod(temporary.Fd(), old.st_mode & (ownerOnly ? 0700 : 07777)) != 0 && ownerOnly)
            Fail(path, errno);
        (void)!::fchown(temporary.Fd(), old.st_uid, old.st_gid);
    }
    if (const int error = WriteAll(temporary.Fd(), contents))
        Fail(path, error);
    if (::fsync(temporary.Fd()) != 0)
        Fail(path, errno);
    if (const int error = temporary.Close())
        Fail(path, error);
    if (::rename(temporary.Name().constData(), targetName.constData()) != 0)
        Fail(path, errno);
    temporary.Release();
    SyncFolder(folder);
}

#endif
