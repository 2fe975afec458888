#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <csignal>
#include <functional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Real write failures for tests. A file-size limit or a full disk must not
// reach the test runner itself, so each runs in a forked child that reports
// back through a pipe and ends with _exit, running no destructors of the
// parent's objects.
namespace child {

// Runs `body` in a child process; returns the text it returned, or a text
// starting with "child:" when the child died.
inline QString Run(const std::function<QString()> &body)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return QStringLiteral("child: no pipe");
    const pid_t pid = ::fork();
    if (pid < 0)
        return QStringLiteral("child: no fork");
    if (pid == 0) {
        ::close(fds[0]);
        const QByteArray out = body().toUtf8();
        qsizetype done = 0;
        while (done < out.size()) {
            const ssize_t n = ::write(fds[1], out.constData() + done, size_t(out.size() - done));
            if (n <= 0)
                break;
            done += n;
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    QByteArray got;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0)
        got.append(buffer, n);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status))
        return QStringLiteral("child: died with signal %1").arg(WTERMSIG(status));
    return QString::fromUtf8(got);
}

// In the child: files may grow to `bytes`; a larger write fails with EFBIG.
inline void LimitFileSize(rlim_t bytes)
{
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = {bytes, bytes};
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

// In the child: a tmpfs of `bytes` on `folder`, seen by this process alone.
// Empty on success, else why it could not be made (not root, no namespaces).
inline QString MountSmallDisk(const QString &folder, qint64 bytes)
{
    if (::unshare(CLONE_NEWNS) != 0)
        return QStringLiteral("unshare -m is not possible here");
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return QStringLiteral("cannot make the mounts private");
    const QByteArray options = "size=" + QByteArray::number(bytes);
    if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.constData()) != 0)
        return QStringLiteral("cannot mount a tmpfs");
    return QString();
}

// In the child: fills the disk of `folder` with a file named `name`.
inline void FillDisk(const QString &folder, const QString &name)
{
    QFile filler(QDir(folder).filePath(name));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size()) {
    }
}

// Whether the child could set up a full disk; asked once, in a child.
inline QString SmallDiskProblem()
{
    static const QString problem = Run([] {
        const QString folder = QDir::tempPath();
        return MountSmallDisk(folder, qint64{64} * 1024);
    });
    return problem;
}

// The names in `folder`, hidden ones included: a left-over temporary file
// shows here.
inline QStringList Entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

} // namespace child
