#include "config/SettingsCatalogue.h"

#include <gtest/gtest.h>

#include <set>

// A row looked up by its id is found by position: a row out of place would
// hand one setting's key, register and range to another.
TEST(SettingsCatalogue, EachRowStandsAtItsIdWithKeysAndRegistersOfItsOwn)
{
    std::set<QString> fileKeys;
    std::set<int> registers;
    for (int i = 0; i < kSettingCount; ++i) {
        const SettingRow &row = SettingRows()[i];
        EXPECT_EQ(static_cast<int>(row.id), i) << row.fileKey;
        EXPECT_EQ(&SettingRowOf(row.id), &row);
        EXPECT_TRUE(fileKeys.insert(QLatin1String(row.fileKey)).second) << row.fileKey;
        EXPECT_TRUE(registers.insert(static_cast<int>(row.registerId)).second) << row.fileKey;
        EXPECT_EQ(SettingRowByFileKey(QLatin1String(row.fileKey)), &row);
        EXPECT_EQ(SettingRowByRegister(row.registerId), &row);
    }
}

// The radio hands both voltages back in one paired read, warning first.
TEST(SettingsCatalogue, TheVoltagesAreOneReadAtThePlaceOfTheWarning)
{
    const std::vector<SettingRead> reads = ReadsOf(WriteOrder());
    ASSERT_EQ(reads.size(), WriteOrder().size() - 1);
    int paired = 0;
    for (std::size_t i = 0; i < reads.size(); ++i) {
        if (reads[i].second == nullptr) {
            EXPECT_NE(reads[i].first->kind, SettingKind::Voltage);
            continue;
        }
        ++paired;
        EXPECT_EQ(reads[i].first->id, SettingId::LowVoltageWarning);
        EXPECT_EQ(reads[i].second->id, SettingId::TxDisableVoltage);
        EXPECT_EQ(reads[i].pair, RegisterPair::Voltages);
        EXPECT_EQ(i, reads.size() - 1);
    }
    EXPECT_EQ(paired, 1);
}

TEST(SettingsCatalogue, AnUploadWritesEverySettingButAPasswordNotGiven)
{
    RadioConfiguration c;
    const SettingRow &password = SettingRowOf(SettingId::Password);
    EXPECT_FALSE(IsWrittenByUpload(password, SlotOf(c, password)));
    c.network.password = Secret(QString());
    EXPECT_TRUE(IsWrittenByUpload(password, SlotOf(c, password)));
    const SettingRow &user = SettingRowOf(SettingId::User);
    EXPECT_TRUE(IsWrittenByUpload(user, SlotOf(c, user)));
}
