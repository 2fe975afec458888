/*
 * Drives the window's own download and upload against a radio and measures each run. The
 * constructor routes the log through a handler that feeds ExchangeTally, keeps the last reported
 * round trip, and passes the text on to the window and the optional file. Run resets that state,
 * times the workflow in wall and CPU time, and derives the floor from the tally. The destructor
 * puts back a handler that only logs to the window.
 */
#include "bench/TransferBench.h"
#include "app/core/FormRuns.h"
#include "app/gui/LogView.h"
#include "app/gui/MainWindow.h"
#include "radio/ComPorts.h"
#include "util/LogSink.h"

#include <QAction>
#include <QElapsedTimer>
#include <QRegularExpression>

#include <algorithm>

#include <sys/resource.h>

namespace {
constexpr double kBitsPerByte = 11.0;
// Every wake-up first lets the radio settle for this long.
constexpr double kWakeUpPause = 0.25;

double Seconds(const timeval &t)
{
    return double(t.tv_sec) + double(t.tv_usec) / 1e6;
}
} // namespace

double ProcessCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

// 1000 bytes at 9600 baud with 1 wake-up and 10 replies at 20 ms: 1000 × 11 / 9600 ≈ 1.146 s, plus
// 0.25 s, plus 0.2 s, about 1.596 s.
double TransferFloor(qint64 bytes, int baud, int wakeUps, int replies, int latencyMs)
{
    return double(bytes) * kBitsPerByte / double(baud) + wakeUps * kWakeUpPause + replies * latencyMs / 1000.0;
}

// 10 replies with a 50 ms round trip and 20 ms latency allow 10 × 0.03 = 0.3 s; a round trip under
// the latency allows nothing.
double NetworkAllowance(int replies, int latencyMs, double roundTrip)
{
    return replies * std::max(0.0, roundTrip - latencyMs / 1000.0);
}

TransferBench::TransferBench(MainWindow &window, int comNumber)
    : m_window(window)
{
    m_window.SetPrompts(&m_prompts);
    // The simulated radios come and go between runs: the whole list keeps
    // the port selectable while none is there.
    m_window.ShowAllPorts1->setChecked(true);
    FormModel &form = m_window.Form();
    form.Port.SetIndex(FindComPortItem(form.Port.Items(), comNumber));
    SetLogHandler([this](const QString &text) {
        m_tally.Take(text);
        // Compiled once; the last match of a run wins, and a run without one keeps the 0 that Run
        // set.
        static const QRegularExpression roundTrip(QStringLiteral("^> Round trip to \\S+: ([0-9.]+) s"));
        const QRegularExpressionMatch match = roundTrip.match(text);
        if (match.hasMatch())
            m_roundTrip = match.captured(1).toDouble();
        m_window.Log(text);
        if (m_logFile.isOpen())
            m_logFile.write(text.toUtf8() + "\n");
    });
}

TransferBench::~TransferBench()
{
    // The handler it replaces captured `this`, so it must go before the bench does.
    SetLogHandler([this](const QString &text) { m_window.Log(text); });
    m_window.SetPrompts(nullptr);
}

void TransferBench::UsePort(const QString &text)
{
    m_window.Form().Port.SetItems({text}, 0);
}

void TransferBench::DetachLogView()
{
    // Drops every connection from the log to the view, not one slot alone.
    QObject::disconnect(&m_window.LogBook(), nullptr, m_window.LogMemo, nullptr);
}

bool TransferBench::SetLogFile(const QString &path)
{
    m_logFile.close();
    if (path.isEmpty())
        return true;
    m_logFile.setFileName(path);
    // Truncate starts each file empty.
    return m_logFile.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

TransferMeasure TransferBench::Run(Direction direction, int baud, int latencyMs)
{
    FormModel &form = m_window.Form();
    form.Baud.SetIndex(form.Baud.Items().indexOf(QString::number(baud)));
    m_tally.Reset();
    m_roundTrip = 0;
    // Cleared so a run's measure holds only the boxes that this run showed.
    m_prompts.messages.clear();

    TransferMeasure m;
    const double cpuBefore = ProcessCpuSeconds();
    QElapsedTimer wall;
    wall.start();
    Workflows &transfers = m_window.Transfers();
    if (direction == Direction::UploadOneSetting) {
        // A call-sign interval the radio does not hold yet.
        const int interval = form.CallSignInterval.Text().toInt();
        // Wraps within 0..255, so 42 becomes 43 and 255 becomes 0: always a value other than the
        // one before.
        form.CallSignInterval.SetText(QString::number((interval + 1) % 256));
    }
    // As the window's Upload button sets them: backup, read-back, and the
    // full write only when asked for.
    Workflows::UploadOptions options;
    options.writeEverySetting = direction == Direction::UploadEverySetting;
    transfers.SetUploadOptions(options);
    m.errors = direction == Direction::Download
                   ? DownloadIntoForm(transfers, form, m_prompts).errors
                   : UploadFromForm(transfers, form, m_prompts, Workflows::FccAnswer::Ask).errors;
    m.wall = double(wall.nsecsElapsed()) / 1e9;
    m.cpu = ProcessCpuSeconds() - cpuBefore;

    m.bytes = m_tally.Bytes();
    m.replies = m_tally.CompletedReplies();
    m.roundTrip = m_roundTrip;
    m.floor = TransferFloor(m.bytes, baud, m_tally.WakeUps(), m.replies, latencyMs);
    m.messages = m_prompts.messages;
    return m;
}
