#include "radio/RegisterMap.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {
struct Row {
    RegisterId id;
    char read;
    int budget;
    char write;
    RegisterValue value;
    int cut;
};

using V = RegisterValue;
using R = RegisterId;

// The radio's register map as its firmware documents it.
const Row kExpected[] = {
    {R::TxPowerLevel, 'd', 14, 'd', V::Byte, 0},
    {R::LinkRate, 'e', 14, 'e', V::Byte, 0},
    {R::UartRate, 'f', 14, 'f', V::Byte, 0},
    {R::CurrentChannel, 'g', 14, 'g', V::Byte, 0},
    {R::Protocol, 'h', 14, 'h', V::Byte, 0},
    {R::WorkMode, 'i', 14, 'i', V::Byte, 0},
    {R::ModelName, 'k', 100, 0, V::Text, 0},
    {R::FirmwareVersion, 'l', 25, 0, V::Text, 0},
    {R::HardwareVersion, 'm', 25, 0, V::Text, 0},
    {R::SerialNumber, 'n', 25, 0, V::Text, 0},
    {R::MaxFrequency, 'o', 16, 0, V::Text, 0},
    {R::MinFrequency, 'p', 16, 0, V::Text, 0},
    {R::ChannelTable, 'r', 2100, 'q', V::Channels, 0},
    {R::LastProgramDate, 's', 25, 0, V::Text, 0},
    {R::SupportedProtocols, 'v', 25, 0, V::Word, 0},
    {R::WarnVoltage, 'w', 100, 'v', V::Voltage, 0},
    {R::TxDisableVoltage, 'x', 100, 'w', V::Voltage, 0},
    {R::ServerType, 'y', 100, 'y', V::Byte, 0},
    {R::ServerPort, 'z', 100, 'A', V::Text, 5},
    {R::ServerAddress, 'A', 100, 'B', V::Text, 50},
    {R::MountPoint, 'B', 100, 'C', V::Text, 20},
    {R::NtripUser, 'C', 100, 'D', V::Text, 15},
    {R::NtripPassword, 'D', 100, 'E', V::Text, 10},
    {R::CellularApn, 'E', 100, 'F', V::Text, 20},
    {R::ClientAgent, 'F', 100, 'G', V::Text, 20},
    {R::CallSign, 'G', 100, 'H', V::Text, 16},
    {R::CallSignInterval, 'H', 100, 'I', V::Byte, 0},
    {R::Fec, 'I', 100, 'J', V::Byte, 0},
    {R::SaveSettings, 0, 0, 'z', V::None, 0},
};
} // namespace

TEST(RegisterMap, EveryRowAsTheRadioDefinesIt)
{
    ASSERT_EQ(std::size(kExpected), RegisterMap().size());
    for (const Row &row : kExpected) {
        const RegisterInfo &reg = Register(row.id);
        SCOPED_TRACE(testing::Message() << "register " << int(row.id) << " read '" << (row.read ? row.read : '-')
                                        << "'");
        EXPECT_EQ(reg.id, row.id);
        EXPECT_EQ(reg.read, row.read);
        EXPECT_EQ(reg.replyBudget, row.budget);
        EXPECT_EQ(reg.write, row.write);
        EXPECT_EQ(reg.value, row.value);
        EXPECT_EQ(reg.maxTextLength, row.cut);
        // Only the NTRIP password is kept out of the log.
        EXPECT_EQ(reg.secret, row.id == R::NtripPassword);
    }
}

TEST(RegisterMap, LettersAndCodesAreUniqueWithinTheirOwnNumbering)
{
    QSet<char> reads, writes;
    for (const RegisterInfo &reg : RegisterMap()) {
        if (reg.read) {
            EXPECT_FALSE(reads.contains(reg.read)) << reg.read;
            reads.insert(reg.read);
        }
        if (reg.write) {
            EXPECT_FALSE(writes.contains(reg.write)) << reg.write;
            writes.insert(reg.write);
        }
    }
    // The two numberings cross: a write code often reads another register.
    EXPECT_EQ(RegisterByReadLetter('z')->id, R::ServerPort);
    EXPECT_EQ(RegisterByReadLetter('v')->id, R::SupportedProtocols);
    EXPECT_EQ(RegisterByReadLetter('A')->id, R::ServerAddress);
    EXPECT_EQ(RegisterByReadLetter('q'), nullptr);
    EXPECT_EQ(RegisterByReadLetter('J'), nullptr);
    EXPECT_EQ(RegisterByReadLetter(0), nullptr);
}
