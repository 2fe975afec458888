#pragma once

#include "FakeSerialPort.h"
#include "OperationLines.h"
#include "QtPrinters.h"
#include "ReplyBytes.h"
#include "TempConfigHome.h"
#include "radio/TavoRadio.h"
#include "util/LogSink.h"

#include <QStringList>

#include <memory>

// A radio on a scripted port, in a throw-away config folder, with its log and
// status lines collected.
class RadioHarness {
public:
    explicit RadioHarness(const QString &password = QString::fromLatin1(kDefaultProgrammingPassword))
    {
        auto fake = std::make_unique<FakeSerialPort>();
        port = fake.get();
        radio = std::make_unique<TavoRadio>(std::move(fake), password);
        SetLogHandler([this](const QString &s) { log << s; });
        SetStatusHandler([this](const QString &s) { status << s; });
    }
    ~RadioHarness()
    {
        SetLogHandler({});
        SetStatusHandler({});
    }
    RadioHarness(const RadioHarness &) = delete;
    RadioHarness &operator=(const RadioHarness &) = delete;

    // Opens the port at `baud` and forgets the opening lines.
    void Open(int baud = 115200)
    {
        radio->Open(QStringLiteral("COM 1"), QString::number(baud));
        log.clear();
    }
    // Index of the first log line from `from` on that starts with `prefix`, or -1.
    int Find(const QString &prefix, int from = 0) const
    {
        for (int i = from; i < log.size(); ++i) {
            if (log.at(i).startsWith(prefix))
                return i;
        }
        return -1;
    }

    // What the operations themselves logged.
    QStringList OperationLines() const { return ::OperationLines(log); }
    // The frames written to the port, in order.
    QList<QByteArray> Written() const
    {
        QList<QByteArray> frames;
        for (const auto &w : port->writes)
            frames << w.bytes;
        return frames;
    }

    TempConfigHome config;
    FakeSerialPort *port = nullptr;
    std::unique_ptr<TavoRadio> radio;
    QStringList log;
    QStringList status;
};
