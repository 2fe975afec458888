#pragma once

#include "FuzzSerialPort.h"
#include "radio/TavoRadio.h"

#include <QByteArray>
#include <QList>

// One radio on a FuzzSerialPort for the whole fuzzing run, inside a Qt
// application so transactions process events as in the program.
class FuzzRadio {
public:
    static FuzzRadio &Instance();

    // Opens the port and queues the replies for the frames to come.
    TavoRadio &Ready(const QList<QByteArray> &replies);
    // Lets any delivery still queued run out, so the next input starts clean.
    void Finish();

private:
    FuzzRadio();

    FuzzSerialPort *m_port = nullptr;
    TavoRadio *m_radio = nullptr;
};
