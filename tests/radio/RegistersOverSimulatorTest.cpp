// Every register operation against the simulated radio over a
// pseudo-terminal: the bytes it received, the values it holds, the values
// read back.
#include "RegisterReads.h"
#include "ReaderCatalog.h"
#include "SimulatorFixture.h"

#include "radio/ValueTables.h"

#include <QDate>

#include <functional>

namespace {

// The int is narrowed to one char, so 199 becomes byte C7, as the channel write expects.
QByteArray Byte(int value)
{
    return QByteArray(1, char(value));
}

// A radio whose every register holds a value none of the defaults has.
sim::RadioState DistinctState()
{
    // Starting from Defaults keeps any register not set below at its default;
    // RejectedWritesReachNoRadio compares the engine state against a fresh call of this function.
    sim::RadioState s = sim::RadioState::Defaults();
    s.SetValue('d', Byte(2));
    s.SetValue('e', Byte(3));
    s.SetValue('f', Byte(1));
    s.SetValue('g', Byte(17));
    s.SetValue('h', Byte(6));
    s.SetValue('i', Byte(3));
    // The literal is split so the escape ends at C9 and the following d is not taken as another
    // hex digit; the model reader returns that byte as U+00C9.
    s.SetValue('k', "Tavo TR-35U \xc9" "dition");
    s.SetValue('l', "V3.01.7");
    s.SetValue('m', "HW2.0");
    s.SetValue('n', "TR35U2411B0007");
    s.SetValue('o', "480.000");
    s.SetValue('p', "403.000");
    s.SetValue('s', "2025-06-30");
    // Read back as one number this gives 258, i.e. 0x0102, with the first byte high.
    s.SetValue('v', Bytes("01 02"));
    s.SetValue('w', "11.8");
    // The leading space is kept, so the voltage pair reads back " 9.9".
    s.SetValue('x', " 9.9");
    s.SetValue('y', Byte(0));
    s.SetValue('z', "2102");
    s.SetValue('A', "caster.example.org");
    s.SetValue('B', "VRS_RTCM32");
    s.SetValue('C', "fieldcrew");
    s.SetValue('D', "Pa55word");
    s.SetValue('E', "iot.carrier");
    s.SetValue('F', "NTRIP Field/1.2");
    s.SetValue('G', "KD2ABC");
    s.SetValue('H', Byte(30));
    s.SetValue('I', Byte(0));
    // Two records back to back, read back as a count of 2 followed by both records.
    s.SetValue('r', sim::RadioState::ChannelRecord(450125000, 455125000, 1)
                        + sim::RadioState::ChannelRecord(461025000, 461025000, 0));
    return s;
}

using Read = std::function<bool(TavoRadio &, QString &)>;


// Seeding -7 means a reader that never writes its output shows up as "-7".
Read Number(RegisterId id)
{
    return [id](TavoRadio &r, QString &out) {
        int value = -7;
        const bool ok = ReadNumber(r, id, value);
        out = QString::number(value);
        return ok;
    };
}

// A list value with the name the value tables give it.
Read Named(RegisterId id)
{
    // WorkMode goes through WorkModeName and any other id through PowerLevelName; e.g. power 2
    // renders "2 Low".
    return [id](TavoRadio &r, QString &out) {
        int value = -7;
        const bool ok = ReadNumber(r, id, value);
        const QString name = id == RegisterId::WorkMode ? WorkModeName(value) : PowerLevelName(value);
        out = QStringLiteral("%1 %2").arg(value).arg(name);
        return ok;
    };
}

// Starts from an empty string and returns whatever the reader leaves in it.
Read Text(RegisterId id)
{
    return [id](TavoRadio &r, QString &out) {
        QString value;
        const bool ok = ReadText(r, id, value);
        out = value;
        return ok;
    };
}

// Joins both texts with '|', the first member's before the second's, so the voltages read "11.8|
// 9.9".
Read Pair(RegisterPair pair)
{
    return [pair](TavoRadio &r, QString &out) {
        QString first, second;
        const bool ok = r.ReadValuePair(pair, first, second);
        out = first + QLatin1Char('|') + second;
        return ok;
    };
}

// Seeded with 1, so the stored 0 must actually be read to show "off"; any nonzero value renders
// "on".
const Read kFec = [](TavoRadio &r, QString &out) {
    int fec = 1;
    const bool ok = ReadNumber(r, RegisterId::Fec, fec);
    out = fec != 0 ? QStringLiteral("on") : QStringLiteral("off");
    return ok;
};

const Read kServerType = Number(RegisterId::ServerType);

// Renders the count, then tx/rx/bandwidth for each of the first C records.
const Read kChannels = [](TavoRadio &r, QString &out) {
    ChannelRecords freqs{};
    int C = -7;
    const bool ok = r.ReadChannelTable(freqs, C);
    out = QString::number(C);
    // std::max keeps a negative count, such as the -7 seed left by a failed read, from printing
    // any record.
    for (int i = 0; i < std::max(C, 0); ++i)
        out += QStringLiteral(" %1/%2/%3").arg(freqs[i].txHz).arg(freqs[i].rxHz).arg(freqs[i].bandwidth);
    return ok;
};

} // namespace

class RegistersOnSimulator : public RadioOnSimulator {
protected:
    // The distinct state replaces the engine's after the base SetUp and before Ready(), so every
    // test here starts from it.
    void SetUp() override
    {
        RadioOnSimulator::SetUp();
        engine->SetState(DistinctState());
        Ready();
    }
};

// Each reader gets the distinct value and sends exactly the listed requests, and the password,
// though read, never reaches the log.
TEST_F(RegistersOnSimulator, EveryReaderGetsWhatTheRadioHolds)
{
    // Pairs send two requests; the frequency range asks for 'p' before 'o' and returns the minimum
    // first.
    struct Case {
        const char *name;
        Read read;
        QList<char> letters; // the requests, in order
        QString value;
    } cases[] = {
        {"power", Named(RegisterId::TxPowerLevel), {'d'}, "2 Low"},
        {"link rate", Number(RegisterId::LinkRate), {'e'}, "3"},
        {"UART rate", Number(RegisterId::UartRate), {'f'}, "1"},
        {"channel", Number(RegisterId::CurrentChannel), {'g'}, "17"},
        {"protocol", Number(RegisterId::Protocol), {'h'}, "6"},
        {"work mode", Named(RegisterId::WorkMode), {'i'}, "3 Repeater"},
        {"FEC", kFec, {'I'}, "off"},
        {"call sign", Text(RegisterId::CallSign), {'G'}, "KD2ABC"},
        {"call-sign interval", Number(RegisterId::CallSignInterval), {'H'}, "30"},
        {"voltages", Pair(RegisterPair::Voltages), {'w', 'x'}, "11.8| 9.9"},
        {"model", Text(RegisterId::ModelName), {'k'}, QStringLiteral("Tavo TR-35U \u00c9dition")},
        {"versions", Pair(RegisterPair::Versions), {'l', 'm'}, "V3.01.7|HW2.0"},
        {"serial number", Text(RegisterId::SerialNumber), {'n'}, "TR35U2411B0007"},
        // The minimum before the maximum.
        {"frequency range", Pair(RegisterPair::FrequencyRange), {'p', 'o'}, "403.000|480.000"},
        {"last program date", Text(RegisterId::LastProgramDate), {'s'}, "2025-06-30"},
        {"supported protocols", Number(RegisterId::SupportedProtocols), {'v'}, "258"},
        {"channel table", kChannels, {'r'}, "2 450125000/455125000/1 461025000/461025000/0"},
        {"server type", kServerType, {'y'}, "0"},
        {"server port", Text(RegisterId::ServerPort), {'z'}, "2102"},
        {"server address", Text(RegisterId::ServerAddress), {'A'}, "caster.example.org"},
        {"mount point", Text(RegisterId::MountPoint), {'B'}, "VRS_RTCM32"},
        {"user", Text(RegisterId::NtripUser), {'C'}, "fieldcrew"},
        {"password", Text(RegisterId::NtripPassword), {'D'}, "Pa55word"},
        {"APN", Text(RegisterId::CellularApn), {'E'}, "iot.carrier"},
        {"agent", Text(RegisterId::ClientAgent), {'F'}, "NTRIP Field/1.2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the recorded frames makes Received() hold only this case's requests.
        engine->ClearFrames();
        QString value;
        EXPECT_TRUE(c.read(*radio, value));
        EXPECT_EQ(value, c.value);
        QList<QByteArray> requests;
        for (char letter : c.letters)
            requests << ReadRequest(letter);
        EXPECT_EQ(Received(), requests);
    }
    EXPECT_FALSE(Logged(QStringLiteral("Pa55word")));
}

TEST_F(RegistersOnSimulator, WhatAWriterSetsItsReaderReadsBack)
{
    // Longer than 50 characters, so the server address write shows its cut to the first 50.
    const QString address60 = QStringLiteral("ntrip.") + QString(44, QLatin1Char('x')) + QStringLiteral(".example.net");
    ChannelRecords table{};
    table[0] = {462562500, 467562500, 1};
    table[1] = {0, 0, 0};
    // 0x1AD45CC8 is 450125000; each record goes out as a 4-byte tx, a 4-byte rx and a 1-byte
    // bandwidth, high byte first, so three records take 27 bytes, e.g. 1B 92 24 C4 for 462562500.
    table[2] = {0x1AD4'5CC8ull, 455125000, 2};
    // Writers cut texts: the call sign to 16 characters, the server port to 5 and the password to
    // 10, while voltages in tenths are sent as four characters, 115 as "11.5" and 95 as " 9.5".
    struct Case {
        const char *name;
        std::function<bool(TavoRadio &)> write;
        QByteArray frame;       // as the radio received it
        char letter;            // the register's read letter
        QByteArray stored;      // what the radio holds then
        Read read;
        QString readBack;
    } cases[] = {
        {"power", [](TavoRadio &r) { return r.WriteValue(RegisterId::TxPowerLevel, 1); },
         WriteFrame('d', Byte(1)), 'd', Byte(1), Named(RegisterId::TxPowerLevel), "1 Medium"},
        {"link rate", [](TavoRadio &r) { return r.WriteValue(RegisterId::LinkRate, 4); }, WriteFrame('e', Byte(4)), 'e', Byte(4),
         Number(RegisterId::LinkRate), "4"},
        {"UART rate", [](TavoRadio &r) { return r.WriteValue(RegisterId::UartRate, 0); }, WriteFrame('f', Byte(0)), 'f', Byte(0),
         Number(RegisterId::UartRate), "0"},
        {"channel 199", [](TavoRadio &r) { return r.WriteValue(RegisterId::CurrentChannel, 199); }, WriteFrame('g', Byte(0xC7)),
         'g', Byte(0xC7), Number(RegisterId::CurrentChannel), "199"},
        {"protocol", [](TavoRadio &r) { return r.WriteValue(RegisterId::Protocol, 9); }, WriteFrame('h', Byte(9)), 'h', Byte(9),
         Number(RegisterId::Protocol), "9"},
        {"work mode", [](TavoRadio &r) { return r.WriteValue(RegisterId::WorkMode, 4); }, WriteFrame('i', Byte(4)), 'i', Byte(4),
         Named(RegisterId::WorkMode), "4 Network Bridge"},
        // From here on the write code and the read letter differ.
        {"FEC", [](TavoRadio &r) { return r.WriteValue(RegisterId::Fec, 1); }, WriteFrame('J', Byte(1)), 'I', Byte(1), kFec, "on"},
        {"call sign", [](TavoRadio &r) { return r.WriteValue(RegisterId::CallSign, "WQZX123/PORTABLE-9"); },
         WriteFrame('H', "WQZX123/PORTABLE"), 'G', "WQZX123/PORTABLE", Text(RegisterId::CallSign),
         "WQZX123/PORTABLE"},
        {"call-sign interval", [](TavoRadio &r) { return r.WriteValue(RegisterId::CallSignInterval, 45); }, WriteFrame('I', Byte(45)),
         'H', Byte(45), Number(RegisterId::CallSignInterval), "45"},
        {"warning voltage", [](TavoRadio &r) { return r.WriteValue(RegisterId::LowVoltageWarning, 115); }, WriteFrame('v', "11.5"), 'w',
         "11.5", Pair(RegisterPair::Voltages), "11.5| 9.9"},
        {"disable voltage", [](TavoRadio &r) { return r.WriteValue(RegisterId::TxDisableVoltage, 95); }, WriteFrame('w', " 9.5"), 'x',
         " 9.5", Pair(RegisterPair::Voltages), "11.5| 9.5"},
        {"channel table", [table](TavoRadio &r) { return r.WriteChannelTable(table, 3); },
         WriteFrame('q', Bytes("1B 92 24 C4 1B DE 70 04 01 00 00 00 00 00 00 00 00 00 1A D4 5C C8 1B 20 A8 08 02")),
         'r', Bytes("1B 92 24 C4 1B DE 70 04 01 00 00 00 00 00 00 00 00 00 1A D4 5C C8 1B 20 A8 08 02"), kChannels,
         "3 462562500/467562500/1 0/0/0 450125000/455125000/2"},
        {"server type", [](TavoRadio &r) { return r.WriteValue(RegisterId::ServerType, 1); }, WriteFrame('y', Byte(1)), 'y', Byte(1),
         kServerType, "1"},
        {"server port", [](TavoRadio &r) { return r.WriteValue(RegisterId::ServerPort, "210101"); }, WriteFrame('A', "21010"), 'z',
         "21010", Text(RegisterId::ServerPort), "21010"},
        {"server address", [address60](TavoRadio &r) { return r.WriteValue(RegisterId::ServerAddress, address60); },
         WriteFrame('B', address60.left(50).toLatin1()), 'A', address60.left(50).toLatin1(),
         Text(RegisterId::ServerAddress), address60.left(50)},
        {"mount point", [](TavoRadio &r) { return r.WriteValue(RegisterId::MountPoint, "NEAREST_MSM7"); },
         WriteFrame('C', "NEAREST_MSM7"), 'B', "NEAREST_MSM7", Text(RegisterId::MountPoint),
         "NEAREST_MSM7"},
        {"user", [](TavoRadio &r) { return r.WriteValue(RegisterId::NtripUser, "surveyor"); }, WriteFrame('D', "surveyor"), 'C',
         "surveyor", Text(RegisterId::NtripUser), "surveyor"},
        {"password", [](TavoRadio &r) { return r.WriteValue(RegisterId::NtripPassword, "n3w-S3cret-99"); },
         WriteFrame('E', "n3w-S3cret"), 'D', "n3w-S3cret", Text(RegisterId::NtripPassword), "n3w-S3cret"},
        {"APN", [](TavoRadio &r) { return r.WriteValue(RegisterId::CellularApn, "internet.mobile"); }, WriteFrame('F', "internet.mobile"),
         'E', "internet.mobile", Text(RegisterId::CellularApn), "internet.mobile"},
        {"agent", [](TavoRadio &r) { return r.WriteValue(RegisterId::ClientAgent, ""); }, WriteFrame('G', QByteArray()), 'F',
         QByteArray(), Text(RegisterId::ClientAgent), ""},
    };
    // Cases run in order on one engine, so the disable-voltage read-back still shows the 11.5
    // written by the case before it.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        engine->ClearFrames();
        EXPECT_TRUE(c.write(*radio));
        // Each write sends one frame, and the stored bytes are looked up by read letter, not by
        // write code.
        ASSERT_EQ(Received().size(), 1);
        EXPECT_EQ(Received()[0], c.frame);
        EXPECT_EQ(engine->State().Value(c.letter), c.stored);
        QString back = QStringLiteral("unchanged");
        EXPECT_TRUE(c.read(*radio, back));
        EXPECT_EQ(back, c.readBack);
    }
    // The new password must appear neither as text nor as a run of hex bytes, since frames also
    // reach the log as hex dumps.
    EXPECT_FALSE(Logged(QStringLiteral("n3w-S3cret")));
    EXPECT_FALSE(Logged(QStringLiteral("6E 33 77 2D")));
}

TEST_F(RegistersOnSimulator, SavingIsWriteZWhileReadZIsTheServerPort)
{
    // SaveSettings sends a write with code 'z' and no value, as WriteFrame('z', {}) builds it:
    // count 00 02, checksum 0x100 - (57+02+01+7A) = 0x100 - 0xD4 = 0x2C.
    EXPECT_TRUE(radio->SaveSettings());
    EXPECT_EQ(Received(), QList<QByteArray>{Bytes("02 57 00 02 01 7A 2C 03")});
    EXPECT_EQ(engine->SaveCount(), 1);
    QString port, date;
    // Reading 'z' still gives the server port, and the save has set the last program date to
    // today's date.
    EXPECT_TRUE(ReadText(*radio, RegisterId::ServerPort, port));
    EXPECT_EQ(port, QStringLiteral("2102"));
    EXPECT_TRUE(ReadText(*radio, RegisterId::LastProgramDate, date));
    EXPECT_EQ(date, QDate::currentDate().toString(Qt::ISODate));
}

TEST_F(RegistersOnSimulator, DamagedRepliesFailWithTheReadersOwnLine)
{
    {
        SCOPED_TRACE("another register's letter");
        // The fault targets the link-rate read; the -7 seed surviving shows that a wrong-letter
        // reply leaves the number alone.
        engine->AddFault({sim::FaultKind::WrongLetter, QStringLiteral("e"), 1});
        int LR = -7;
        EXPECT_FALSE(ReadNumber(*radio, RegisterId::LinkRate, LR));
        EXPECT_EQ(LR, -7);
        EXPECT_EQ(OperationLines().last(), QStringLiteral(" !Tavo_GetLinkRate failed!"));
    }
    {
        SCOPED_TRACE("a bad checksum");
        // Each block clears the log first so that OperationLines() covers only its own read.
        log.clear();
        engine->AddFault({sim::FaultKind::BadChecksum, QStringLiteral("G"), 1});
        QString callSign = QStringLiteral("unchanged");
        EXPECT_FALSE(ReadText(*radio, RegisterId::CallSign, callSign));
        EXPECT_EQ(callSign, QStringLiteral("unchanged"));
        EXPECT_EQ(OperationLines(), (QStringList{QStringLiteral("\r\n\\\\ Tavo_GetFCCID //"),
                                                 QStringLiteral(" !Tavo_GetFCCID failed!")}));
    }
    {
        SCOPED_TRACE("the first of a pair unanswered");
        log.clear();
        // Only the first read of the pair goes unanswered, so the second still runs.
        engine->AddFault({sim::FaultKind::NoReply, QStringLiteral("Rl"), 1});
        QString firmware = QStringLiteral("old"), hardware = QStringLiteral("old");
        EXPECT_FALSE(radio->ReadValuePair(RegisterPair::Versions, firmware, hardware));
        // Unlike a single reader, the pair clears the failed member to an empty string, while the
        // hardware text is filled and both appear in the closing line.
        EXPECT_EQ(firmware, QString());
        EXPECT_EQ(hardware, QStringLiteral("HW2.0"));
        EXPECT_EQ(OperationLines(), (QStringList{QStringLiteral("\r\n\\\\ Tavo_GetVersions //"),
                                                 QStringLiteral(" !Tavo_GetVersions Firmware failed!"),
                                                 QStringLiteral(" Tavo_GetVersions Hardware: 'HW2.0', Firmware: ''")}));
    }
    {
        SCOPED_TRACE("a channel table cut short");
        log.clear();
        engine->AddFault({sim::FaultKind::TruncatedTable, QString(), 1});
        ChannelRecords freqs{};
        freqs[0] = {1, 2, 3};
        int C = -7;
        EXPECT_FALSE(radio->ReadChannelTable(freqs, C));
        // The count keeps its -7, but the record table is reset: freqs[0], seeded {1,2,3}, comes
        // back with tx 0.
        EXPECT_EQ(C, -7);
        EXPECT_EQ(freqs[0].txHz, 0u);
        EXPECT_EQ(OperationLines(),
                  (QStringList{QStringLiteral("\r\n\\\\ Tavo_GetChannels //"),
                               QStringLiteral("!!! Channel table truncated: 2 channels need 18 bytes, only 8 received."),
                               QStringLiteral(" !Tavo_GetChannels failed!")}));
    }
    // The radio answers whole again.
    int LR = -7;
    // With the faults spent, the link rate reads 3, as DistinctState holds.
    EXPECT_TRUE(ReadNumber(*radio, RegisterId::LinkRate, LR));
    EXPECT_EQ(LR, 3);
}

TEST_F(RegistersOnSimulator, RejectedWritesReachNoRadio)
{
    // Power -1, link rate -1, protocol 0 and server type 2 are refused before anything is sent.
    EXPECT_FALSE(radio->WriteValue(RegisterId::TxPowerLevel, -1));
    EXPECT_FALSE(radio->WriteValue(RegisterId::LinkRate, -1));
    EXPECT_FALSE(radio->WriteValue(RegisterId::Protocol, 0));
    EXPECT_FALSE(radio->WriteValue(RegisterId::ServerType, 2));
    EXPECT_TRUE(Received().isEmpty());
    // The engine state still equals DistinctState(), so nothing was stored either.
    EXPECT_EQ(engine->State(), DistinctState());
}
