#include "radio/RegisterMap.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {
using R = RegisterId;
} // namespace

// The per-register byte tests pin every letter, code and cut; what is left
// to check here is what no single register shows.
TEST(RegisterMap, OnlyTheNtripPasswordIsKeptOutOfTheLog)
{
    for (const RegisterInfo &reg : RegisterMap())
        EXPECT_EQ(reg.secret, reg.id == R::NtripPassword) << int(reg.id);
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
