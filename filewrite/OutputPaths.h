#pragma once

#include <QList>
#include <QString>

#include <optional>

// Checks on the files a run will read and write, made before anything is
// read from or sent to a radio, so a slip in a command line costs nothing.

// The file `path` names, in a form two paths of the same file share: the
// canonical path of an existing file, else the canonical path of its
// existing folder plus the name (a file to be written need not exist yet).
QString ComparablePath(const QString &path);

// True when the two paths name the same file: the same comparable path, or
// two names of one existing file (a hard link).
bool SameFile(const QString &a, const QString &b);

struct NamedFile {
    QString role; // how the user named it, "--output" or "the configuration file"
    QString path; // empty: not given
};

// The first problem among the files of one run: an output that exists and is
// not a regular file, two outputs naming the same file, or an output naming
// an input. The text is what the user is told; nullopt when there is none.
std::optional<QString> OutputFileProblem(const QList<NamedFile> &outputs, const QList<NamedFile> &inputs);
