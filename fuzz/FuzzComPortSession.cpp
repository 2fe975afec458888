#include "radio/ComPortSession.h"
#include "radio/TelnetCodec.h"

#include <cstddef>
#include <cstdint>

// What a serial server sends is the network's to choose. Whatever it is, the
// session must take it the same whether it comes whole or cut in two, keep
// no more data than arrived, answer only with whole option commands, and
// escaping must carry every byte through the decoder unchanged.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const qsizetype cut = size > 0 ? static_cast<qsizetype>(data[0] % (size + 1)) : 0;

    ComPortSession whole;
    ComPortSession parts;
    whole.Start();
    parts.Start();
    whole.LineRequests(9600);
    parts.LineRequests(9600);
    QByteArray wholeData;
    QByteArray partsData;
    const QByteArray wholeAnswer = whole.Receive(bytes, wholeData);
    QByteArray partsAnswer = parts.Receive(bytes.left(cut), partsData);
    partsAnswer += parts.Receive(bytes.mid(cut), partsData);
    if (wholeData != partsData || wholeAnswer != partsAnswer || wholeData.size() > bytes.size())
        __builtin_trap();
    if (whole.ComPort() != parts.ComPort() || whole.BinaryRefused() != parts.BinaryRefused())
        __builtin_trap();
    for (int i = 0; i < ComPortSession::kSettingCount; ++i) {
        const auto s = static_cast<ComPortSession::Setting>(i);
        if (whole.Confirmed(s) != parts.Confirmed(s))
            __builtin_trap();
    }
    if (wholeAnswer.size() % 3 != 0)
        __builtin_trap();
    for (qsizetype i = 0; i < wholeAnswer.size(); i += 3) {
        const auto verb = static_cast<quint8>(wholeAnswer.at(i + 1));
        if (static_cast<quint8>(wholeAnswer.at(i)) != telnet::kIac || verb < telnet::kWill || verb > telnet::kDont)
            __builtin_trap();
    }

    telnet::Decoder decoder;
    QByteArray back;
    QList<telnet::Event> events;
    decoder.Feed(telnet::Escaped(bytes), back, events);
    if (back != bytes || !events.isEmpty())
        __builtin_trap();
    return 0;
}
