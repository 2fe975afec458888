#pragma once

#include "TempConfigHome.h"
#include "sim/PtyRunner.h"
#include "sim/RadioEngine.h"
#include "sim/RadioState.h"
#include "sim/SimRegisters.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

// vexr-cli as a script meets it: the built program in a process of its
// own, its config folder in a temporary place shared with this process, and
// the simulated radio on a pseudo-terminal linked as "COM 7".
class CliProcess : public ::testing::Test {
protected:
    static constexpr int kCom = 7;

    struct Result {
        int exitCode = -1;
        QString out;
        QString err;
    };

    // The radio of the default bench state with its one 25 KHz channel made
    // 12.5 KHz, so the FCC check finds nothing.
    static sim::RadioState CleanState()
    {
        sim::RadioState state = sim::RadioState::Defaults();
        QByteArray table = state.Value('r');
        table[4 * sim::kChannelRecordSize + 8] = 1;
        state.SetValue('r', table);
        return state;
    }

    void TearDown() override
    {
        if (runner)
            runner->Stop();
    }

    void StartRadio(int com = kCom)
    {
        sim::RunnerOptions options;
        options.comNumber = com;
        StartRadio(options);
    }

    // With pacing, cable rate and the like set; the port is always kCom.
    void StartRadio(sim::RunnerOptions options)
    {
        if (options.comNumber == 0)
            options.comNumber = kCom;
        runner = std::make_unique<sim::PtyRunner>(engine, options);
        QString error;
        ASSERT_TRUE(runner->Start(&error)) << error.toStdString();
    }

    // Runs vexr-cli in the work folder with stdin closed.
    Result Run(const QStringList &arguments, int timeoutMs = 60000)
    {
        QProcess process;
        process.setWorkingDirectory(work.path());
        process.setStandardInputFile(QProcess::nullDevice());
        process.start(QStringLiteral(VEXR_CLI), arguments);
        Result result;
        if (!process.waitForFinished(timeoutMs)) {
            process.kill();
            process.waitForFinished(5000);
            ADD_FAILURE() << "vexr-cli did not finish: " << arguments.join(QLatin1Char(' ')).toStdString();
            return result;
        }
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        result.exitCode = process.exitCode();
        result.out = QString::fromLocal8Bit(process.readAllStandardOutput());
        result.err = QString::fromLocal8Bit(process.readAllStandardError());
        return result;
    }

    // Runs vexr-cli as Run() does while this thread's event loop turns, for
    // servers that live in the test's own thread.
    Result RunServing(const QStringList &arguments)
    {
        QProcess process;
        process.setWorkingDirectory(work.path());
        process.setStandardInputFile(QProcess::nullDevice());
        QEventLoop loop;
        QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        process.start(QStringLiteral(VEXR_CLI), arguments);
        loop.exec();
        Result result;
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
            ADD_FAILURE() << "vexr-cli did not finish";
            return result;
        }
        result.exitCode = process.exitCode();
        result.out = QString::fromLocal8Bit(process.readAllStandardOutput());
        result.err = QString::fromLocal8Bit(process.readAllStandardError());
        return result;
    }

    // What a running vexr-cli prints on stderr until `seen` holds for it or
    // 30 s have passed; then stops it with SIGTERM and waits for its end.
    static QString TerminateOnceSeen(QProcess &process, const std::function<bool(const QString &err)> &seen)
    {
        QString err;
        QElapsedTimer waited;
        waited.start();
        while (!seen(err) && waited.elapsed() < 30000) {
            process.waitForReadyRead(100);
            err += QString::fromLocal8Bit(process.readAllStandardError());
        }
        process.terminate();
        EXPECT_TRUE(process.waitForFinished(10000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        return err + QString::fromLocal8Bit(process.readAllStandardError());
    }

    QString WorkFile(const QString &name) const { return QDir(work.path()).filePath(name); }

    static QByteArray ReadBytes(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static void WriteBytes(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // A file's lines, which must all end in CR LF.
    static QStringList CrLfLines(const QString &path)
    {
        const QByteArray bytes = ReadBytes(path);
        EXPECT_TRUE(bytes.endsWith("\r\n")) << path.toStdString();
        QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        for (const QString &line : lines)
            EXPECT_FALSE(line.contains(QLatin1Char('\n')) || line.contains(QLatin1Char('\r'))) << line.toStdString();
        return lines;
    }

    // Read letters of the registers whose values differ between two states.
    static QString ChangedRegisters(const sim::RadioState &before, const sim::RadioState &after)
    {
        QString changed;
        for (const sim::SimRegister &reg : sim::SimRegisters()) {
            if (before.Value(reg.read) != after.Value(reg.read))
                changed += QLatin1Char(reg.read);
        }
        return changed;
    }

    TempConfigHome home; // before the runner: its COM link goes in here
    QTemporaryDir work;
    sim::RadioEngine engine{CleanState()};
    std::unique_ptr<sim::PtyRunner> runner;
};
