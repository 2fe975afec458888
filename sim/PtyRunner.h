#pragma once

#include <QString>

#include <atomic>
#include <functional>
#include <thread>

namespace sim {

class RadioEngine;

struct RunnerOptions {
    // Simulated cable rate: when above 0 every byte takes 11 bit times in
    // each direction, so a frame is answered only once its last byte would
    // have arrived and a reply trickles out at that rate. 0: no pacing.
    int baud = 0;
    // Pause between a frame's arrival and the first byte of its answer.
    int latencyMs = 0;
    // When above 0: a link SettingsFolder()/ports/COM{n} to the device, so
    // the programmer lists it as "COM {n}"; removed when the device goes.
    int comNumber = 0;
    // A frame whose bytes stop coming for this long is forgotten.
    int partialFrameTimeoutMs = 1000;
    // Called on the runner's thread when a vanish fault pulls the device.
    std::function<void()> onVanished;
    // The radio's own cable rate: when above 0, bytes count only while the
    // programmer's side of the pty is set to this rate; at any other rate
    // they are lost as on a mismatched UART. 0: any rate.
    int cableBaud = 0;
    // At a mismatched rate, answer with what a UART makes of the other
    // side's bytes (framing garbage, never a frame) instead of nothing.
    bool garble = false;
};

// Serves a RadioEngine on a pseudo-terminal from a thread of its own, so a
// test can block in its event loop on the program's side while the radio
// answers. The pty is raw: every byte passes unchanged in both directions.
class PtyRunner {
public:
    PtyRunner(RadioEngine &engine, const RunnerOptions &options = {});
    ~PtyRunner();
    PtyRunner(const PtyRunner &) = delete;
    PtyRunner &operator=(const PtyRunner &) = delete;

    // Opens the pty, makes the link and starts serving.
    bool Start(QString *error);
    // Stops serving, closes the pty and removes the link. Idempotent.
    void Stop();

    // The device a program opens, e.g. /dev/pts/5.
    QString SlavePath() const { return m_slavePath; }
    // The ports/COM{n} link, empty when none was asked for.
    QString LinkPath() const { return m_linkPath; }
    // True once a "vanish" fault has pulled the device away.
    bool Vanished() const { return m_vanished; }

private:
    void Serve();
    bool Deliver(const QByteArray &bytes, int vanishAfter);
    // The rate the programmer's side of the pty is set to; 0 when unknown.
    int LineBaud() const;
    bool WriteAll(const char *data, int size);
    // Sleeps until `deadline` (steady clock, ns) unless told to stop; false
    // when told to stop.
    bool SleepUntil(long long deadlineNs);
    void CloseDevice();

    RadioEngine &m_engine;
    RunnerOptions m_options;
    int m_master = -1;
    int m_slave = -1; // held open so the master never sees a hang-up
    int m_wakePipe[2] = {-1, -1};
    QString m_slavePath;
    QString m_linkPath;
    std::thread m_thread;
    std::atomic<bool> m_vanished{false};
};

// Nanoseconds on the steady clock.
long long SteadyNowNs();
// Time on the wire of `bytes` bytes at `baud`, 11 bit times each.
long long WireTimeNs(long long bytes, int baud);
// The rate of a termios speed code (B9600 -> 9600); 0 for codes it does not know.
int SpeedCodeBaud(unsigned int code);
// What a UART at the wrong rate makes of `bytes`: fewer bytes, none of them
// the start of a frame.
QByteArray Garbled(const QByteArray &bytes);

} // namespace sim
