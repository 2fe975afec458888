/*
 * Checks a set of output files before any is written: each one that exists must be a regular file,
 * and none may be an input or another output. Paths are compared in canonical form. On systems
 * other than Windows, a same-device, same-inode check also catches one file reached by two paths,
 * such as hard links.
 */
#include "filewrite/OutputPaths.h"

#include "filewrite/SafeWrite.h"
#include "util/ShownText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

namespace {
bool SameInode(const QString &a, const QString &b)
{
#ifdef Q_OS_WIN
    Q_UNUSED(a);
    Q_UNUSED(b);
    return false;
#else
    struct stat sa = {};
    struct stat sb = {};
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0
           && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
#endif
}
} // namespace

QString ComparablePath(const QString &path)
{
    const QFileInfo info(path);
    // canonicalFilePath is empty for a file not yet made, so the existing folder is resolved and
    // the name appended; when even the folder is missing, the path is only cleaned.
    QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    const QString folder = QDir(info.absolutePath()).canonicalPath();
    if (folder.isEmpty())
        return QDir::cleanPath(info.absoluteFilePath());
    return QDir(folder).filePath(info.fileName());
}

bool SameFile(const QString &a, const QString &b)
{
    return ComparablePath(a) == ComparablePath(b) || SameInode(a, b);
}

std::optional<QString> OutputFileProblem(const QList<NamedFile> &outputs, const QList<NamedFile> &inputs)
{
    for (const NamedFile &out : outputs) {
        if (out.path.isEmpty())
            continue;
        const QFileInfo info(out.path);
        if (info.exists() && !info.isFile())
            return NotARegularFileText(out.path);
    }
    // Empty paths are skipped. Starting j after i checks each pair of outputs once, and the first
    // clash found is the one reported.
    for (int i = 0; i < outputs.size(); ++i) {
        const NamedFile &out = outputs.at(i);
        if (out.path.isEmpty())
            continue;
        for (const NamedFile &in : inputs) {
            if (!in.path.isEmpty() && SameFile(out.path, in.path)) {
                return QStringLiteral("%1 %2 is %3: writing it would replace what is being read")
                    .arg(out.role, ShownPath(out.path), in.role);
            }
        }
        for (int j = i + 1; j < outputs.size(); ++j) {
            const NamedFile &other = outputs.at(j);
            if (!other.path.isEmpty() && SameFile(out.path, other.path)) {
                return QStringLiteral("%1 and %2 name the same file %3: one would replace the other")
                    .arg(out.role, other.role, ShownPath(out.path));
            }
        }
    }
    return std::nullopt;
}
