#pragma once

#include "bench/BenchPrompts.h"
#include "bench/ExchangeTally.h"

#include <QFile>
#include <QString>

class MainWindow;

// One measured download or upload.
struct TransferMeasure {
    double wall = 0;  // seconds, from the command to its closing report
    double cpu = 0;   // seconds of CPU this process spent meanwhile
    double floor = 0; // the least any program could take, see TransferFloor
    qint64 bytes = 0; // sent and received
    int replies = 0;  // transactions the radio answered
    int errors = 0;   // the run's own error count
    double roundTrip = 0; // seconds a serial server's link adds to each reply, as the wake-up measured it
    QStringList messages; // boxes the run showed
};

// Seconds no program can beat on this link: every byte crosses the cable at
// 11 bit times, each wake-up begins with its fixed pause, and the radio
// waits `latencyMs` before each answer.
double TransferFloor(qint64 bytes, int baud, int wakeUps, int replies, int latencyMs);
// What a serial server's network adds to that: on each reply the measured
// round trip less the radio's own pause, which it includes.
double NetworkAllowance(int replies, int latencyMs, double roundTrip);

// Runs the window's own Download and Upload commands against the simulated
// radio, with the window's log, grid and status bar live as a user has them.
class TransferBench {
public:
    // An upload of what the form holds, right after a download: unchanged,
    // with one setting changed, or with every setting written.
    enum class Direction { Download, Upload, UploadOneSetting, UploadEverySetting };

    // The window must be shown; its log is tapped from now on.
    TransferBench(MainWindow &window, int comNumber);
    ~TransferBench();
    TransferBench(const TransferBench &) = delete;
    TransferBench &operator=(const TransferBench &) = delete;

    TransferMeasure Run(Direction direction, int baud, int latencyMs);
    // The port the runs use from now on, as the port list names it
    // ("rfc2217://127.0.0.1:4001").
    void UsePort(const QString &text);
    // For diagnosis: the log page's view stops following the log, so the
    // runs show what the view costs.
    void DetachLogView();
    // Every log text of the runs also goes to this file (empty: none).
    bool SetLogFile(const QString &path);

private:
    MainWindow &m_window;
    BenchPrompts m_prompts;
    ExchangeTally m_tally;
    QFile m_logFile;
    double m_roundTrip = 0;
};

// Seconds of CPU (user and system) this process has used so far.
double ProcessCpuSeconds();
