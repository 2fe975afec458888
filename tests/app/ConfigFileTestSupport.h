#pragma once

#include "app/core/FormModel.h"
#include "app/core/LogModel.h"
#include "util/LogSink.h"

#include "ScriptedPrompts.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

// A form, a log and scripted dialogs around a temporary folder; the grid's
// "User deletes all frequencies." line reaches the log as in the window.
struct FileCommandRig {
    FileCommandRig()
    {
        SetMainFormLog([this](const QString &text) { log.Log(text); });
    }
    ~FileCommandRig() { SetMainFormLog({}); }
    FileCommandRig(const FileCommandRig &) = delete;
    FileCommandRig &operator=(const FileCommandRig &) = delete;

    QString Path(const QString &name) const { return dir.filePath(name); }

    void WriteFile(const QString &path, const QByteArray &bytes) const
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    static QByteArray ReadFile(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return QByteArray();
        return file.readAll();
    }

    // The file's lines without their CR LF ends; fails when a line ends otherwise.
    static QStringList ReadLines(const QString &path)
    {
        const QByteArray bytes = ReadFile(path);
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
        lines.removeLast();
        for (const QString &line : lines) {
            EXPECT_FALSE(line.contains(QLatin1Char('\n')) || line.contains(QLatin1Char('\r')))
                << line.toStdString();
        }
        return lines;
    }

    QTemporaryDir dir;
    FormModel form;
    LogModel log;
    ScriptedPrompts prompts;
};
