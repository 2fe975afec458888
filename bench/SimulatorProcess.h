#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// The simulated radio as a process of its own (vexr-radiosim), so the CPU
// time of this process is the programmer's alone. It lists itself as
// "COM {n}" in the settings folder of the environment it inherits.
class SimulatorProcess {
public:
    struct Options {
        int comNumber = 7;
        int baud = 9600;    // wire-rate pacing, both ways
        int latencyMs = 20; // before every answer
        QString statePath;  // register values over the defaults
    };

    SimulatorProcess() = default;
    ~SimulatorProcess();
    SimulatorProcess(const SimulatorProcess &) = delete;
    SimulatorProcess &operator=(const SimulatorProcess &) = delete;

    // Starts it and waits until its device is there; false with a message.
    bool Start(const Options &options, QString *error);
    // Ends it (it leaves when its standard input closes).
    void Stop();
    // The pseudo-terminal it serves, e.g. /dev/pts/5.
    const QString &DevicePath() const { return m_device; }

    static QString ProgramPath();

private:
    QProcess m_process;
    QString m_device;
};
