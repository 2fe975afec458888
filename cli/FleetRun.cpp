/*
 * Serves several radios at once and summarises their runs. RunRadios opens one lane per port on
 * the board console and starts one thread per port. Each thread builds its own lane Console and
 * CliSession, runs the job with the request from RequestForPort and a stop relay that all threads
 * share, and then draws its result on its lane. The main thread waits in an event loop until every
 * thread has finished. SharedDeviceProblem finds two COM numbers that lead to one device, and
 * RunTable formats the finished runs into aligned columns.
 */
#include "cli/FleetRun.h"

#include "cli/CliOptions.h"
#include "cli/CliSession.h"
#include "cli/Console.h"
#include "cli/StopRelay.h"
#include "radio/ComPorts.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QMap>
#include <QThread>

#include <memory>
#include <vector>

CliRequest RequestForPort(const CliRequest &request, const PortAddress &port)
{
    CliRequest own = request;
    own.port = port;
    // Only a run with several radios gets a log and a listing per port; a single radio keeps the
    // paths as given.
    if (request.SeveralRadios()) {
        if (!request.log.isEmpty())
            own.log = PerPortPath(request.log, port);
        if (!request.listing.isEmpty())
            own.listing = PerPortPath(request.listing, port);
    }
    return own;
}

QList<RadioRun> RunRadios(Console &console, const CliRequest &request, const RadioJob &job)
{
    const qsizetype count = request.ports.size();
    // The list is sized up front and never resized, so each thread's reference to its own element
    // stays valid and no two threads write the same one.
    QList<RadioRun> runs(count);
    // One relay for all threads, so one signal stops every transfer.
    SignalStopRelay relay;

    console.OpenLanes(static_cast<int>(count));
    std::vector<std::unique_ptr<QThread>> threads;
    QEventLoop loop;
    qsizetype running = count;
    for (qsizetype i = 0; i < count; ++i) {
        const PortAddress port = request.ports.at(i);
        RadioRun &run = runs[i];
        // Everything of a radio is made on its own thread, its serial port
        // included, so the port's events reach the waits of that thread.
        threads.emplace_back(QThread::create([&console, &request, &job, &relay, &run, port, i] {
            Console lane(console, static_cast<int>(i), port.Text() + QStringLiteral(": "));
            QElapsedTimer clock;
            clock.start();
            {
                // The session is destroyed before the clock is read, so the seconds include its
                // teardown.
                CliSession session(lane);
                run = job(session, RequestForPort(request, port), relay);
            }
            run.seconds = static_cast<double>(clock.elapsed()) / 1000.0;
            // The lane's final line is, for example, "{result}, 2 errors, 12.3 s", with the
            // seconds rounded to one decimal.
            lane.DrawBar(QStringLiteral("%1, %2 errors, %3 s").arg(RunResultText(run)).arg(run.errors).arg(run.seconds, 0, 'f', 1));
        }));
        // The lambda has `loop` as its context, so it runs on the main thread and `running` is
        // only ever changed there.
        QObject::connect(threads.back().get(), &QThread::finished, &loop, [&loop, &running] {
            if (--running == 0)
                loop.quit();
        });
    }
    // Threads start only after every finished signal is connected, so no finish can be missed.
    for (const std::unique_ptr<QThread> &thread : threads)
        thread->start();
    // With no ports, `running` is already 0 and the loop is skipped.
    if (running > 0)
        loop.exec();
    // The wait makes sure every thread has fully returned before the lanes are closed and the
    // QThread objects are destroyed.
    for (const std::unique_ptr<QThread> &thread : threads)
        thread->wait();
    console.CloseLanes();
    return runs;
}

std::optional<QString> SharedDeviceProblem(const QList<PortAddress> &ports)
{
    QMap<QString, int> portOfDevice;
    for (const PortAddress &port : ports) {
        // Only COM ports are checked, and a number with no device name is skipped.
        if (!port.IsCom())
            continue;
        const int n = port.ComNumber();
        const QString device = ComPortDevice(n);
        if (device.isEmpty())
            continue;
        const QString canonical = QFileInfo(device).canonicalFilePath();
        // canonicalFilePath is empty for a path that does not exist, so the device name is used as
        // given.
        const QString key = canonical.isEmpty() ? device : canonical;
        const auto seen = portOfDevice.constFind(key);
        if (seen != portOfDevice.constEnd()) {
            // The number seen first comes first: with the list COM 3, COM 7, the message names COM
            // 3 and then COM 7.
            return QStringLiteral("COM %1 and COM %2 are the same device (%3): name each radio once.")
                .arg(seen.value())
                .arg(n)
                .arg(QDir::toNativeSeparators(key));
        }
        portOfDevice.insert(key, n);
    }
    return std::nullopt;
}

QStringList RunTable(const QList<RadioRun> &runs, const QString &fileHeading)
{
    QList<QStringList> rows{{QStringLiteral("PORT"), QStringLiteral("SN"), QStringLiteral("RESULT"),
                             QStringLiteral("ERRORS"), fileHeading, QStringLiteral("SECONDS")}};
    for (const RadioRun &run : runs) {
        // An upload's backup path takes the place of the file when both are set.
        const QString file = !run.backupPath.isEmpty() ? run.backupPath : run.file;
        rows.append({run.port.Text(), run.serialNumber.isEmpty() ? QStringLiteral("-") : run.serialNumber,
                     RunResultText(run), QString::number(run.errors),
                     file.isEmpty() ? QStringLiteral("-") : QDir::toNativeSeparators(file),
                     QString::number(run.seconds, 'f', 1)});
    }
    // Each column is as wide as its longest cell, heading included.
    QList<qsizetype> widths(rows.first().size(), 0);
    for (const QStringList &row : rows) {
        for (qsizetype c = 0; c < row.size(); ++c)
            widths[c] = std::max(widths[c], row.at(c).size());
    }
    QStringList lines;
    for (const QStringList &row : rows) {
        QString line;
        for (qsizetype c = 0; c < row.size(); ++c) {
            // Numbers line up on the right, texts on the left; the last
            // column is not padded.
            const bool number = c == 3 || c == 5;
            QString cell = row.at(c);
            if (c + 1 < row.size() || number)
                cell = number ? cell.rightJustified(widths[c]) : cell.leftJustified(widths[c]);
            line += (c == 0 ? QString() : QStringLiteral("  ")) + cell;
        }
        lines << line;
    }
    return lines;
}
