// The window's network bridge group: shown with its mode, the password
// masked unless asked, kept out of saved files unless asked, and its caster
// tried from this computer against RTKLIB's str2str.
#include "WaitFor.h"
#include "WindowFixture.h"
#include "app/core/ConfigFileCommands.h"
#include "app/core/LogModel.h"
#include "app/gui/CasterTestButton.h"
#include "caster/Str2StrCaster.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QToolButton>

namespace {
// These are index 4 of the radio mode list, "4 - Network Bridge / Repeater", and index 1 of the
// server mode list, "1 - NTRIP".
constexpr int kBridgeMode = 4;
constexpr int kNtrip = 1;
// Longer than the test's own wait for corrections.
constexpr int kCasterTimeoutMs = 20000;

class NetworkBridgeGroupTest : public WindowFixture {
protected:
    // Finds the bridge group's line edit whose tool tip quotes ‘Password’, or returns nullptr if
    // none does.
    QLineEdit *PasswordEdit(MainWindow &w)
    {
        for (QLineEdit *e : w.gbNetworkBridge->findChildren<QLineEdit *>()) {
            if (e->toolTip().contains(QStringLiteral("\u2018Password\u2019")))
                return e;
        }
        return nullptr;
    }

    // The bridge of a crew's radio, pointed at `caster`.
    void FillBridge(MainWindow &w, quint16 port, const QString &password)
    {
        // Sets bridge mode and NTRIP to a caster on this computer at the given port. It uses the
        // mount point and user name of the str2str caster, so the tests only need to vary the
        // password and port.
        FormModel &f = w.Form();
        f.RadioMode.SetIndex(kBridgeMode);
        f.ServerType.SetIndex(kNtrip);
        f.ServerAddress.SetText(QStringLiteral("127.0.0.1"));
        f.ServerPort.SetText(QString::number(port));
        f.MountPoint.SetText(QString::fromLatin1(Str2StrCaster::kMount));
        f.UserName.SetText(QString::fromLatin1(Str2StrCaster::kUser));
        f.Password.SetText(password);
        f.AgentName.SetText(QStringLiteral("NTRIP Crew"));
        f.Apn.SetText(QStringLiteral("m2m"));
    }

    // Presses Test Caster and waits for the box that ends the test.
    QString TestCaster(MainWindow &w)
    {
        // A missing button is reported as a failure and yields an empty answer instead of a null
        // dereference.
        auto *button = w.gbNetworkBridge->findChild<CasterTestButton *>();
        EXPECT_NE(button, nullptr);
        if (button == nullptr)
            return {};
        // The message count taken before the click tells the new box apart from earlier ones. The
        // wait ends when a box arrives or after kCasterTimeoutMs, and by then the button must be
        // enabled again.
        const qsizetype before = prompts.messages.size();
        button->click();
        EXPECT_TRUE(WaitFor([&] { return prompts.messages.size() > before; }, kCasterTimeoutMs));
        EXPECT_TRUE(button->isEnabled());
        return prompts.messages.size() > before ? prompts.messages.last().text : QString();
    }
};
} // namespace

TEST_F(NetworkBridgeGroupTest, ShownOnlyInBridgeModeWithThePasswordMaskedUntilShown)
{
    MainWindow &w = Start();
    EXPECT_FALSE(w.gbNetworkBridge->isVisible());
    // The group is shown and enabled only while the bridge mode is chosen.
    w.Form().RadioMode.SetIndex(kBridgeMode);
    EXPECT_TRUE(w.gbNetworkBridge->isVisible());
    EXPECT_TRUE(w.gbNetworkBridge->isEnabled());

    QLineEdit *password = PasswordEdit(w);
    ASSERT_NE(password, nullptr);
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    // The Show button switches the echo mode on each click: Normal after the first, Password again
    // after the second.
    auto *show = w.gbNetworkBridge->findChild<QToolButton *>();
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(show->text(), QStringLiteral("Show"));
    show->click();
    EXPECT_EQ(password->echoMode(), QLineEdit::Normal);
    show->click();
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);

    w.Form().RadioMode.SetIndex(1);
    EXPECT_FALSE(w.gbNetworkBridge->isVisible());
}

// File > Save keeps the password out of the file unless the box is
// checked; the choice is kept in Settings.ini.
TEST_F(NetworkBridgeGroupTest, SavedFilesCarryThePasswordOnlyWhenAskedAndTheChoiceIsKept)
{
    MainWindow &w = Start();
    FillBridge(w, 2101, QStringLiteral("s3cret"));
    w.Form().Grid.SetRowTexts(1, {QStringLiteral("461.025"), QStringLiteral("461.025"), QStringLiteral("12.5 KHz")});
    QTemporaryDir dir;
    LogModel log;
    // Saves the form through SaveConfiguration with a log of its own and returns the file's bytes.
    // The test fails if either the save or the read does not succeed.
    const auto saved = [&](const QString &name) {
        const QString path = dir.filePath(name);
        EXPECT_EQ(SaveConfiguration(w.Form(), log, path).outcome, CommandResult::Outcome::Done);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    };
    // Without the box, the mount point is written as a CR LF line but no NETPASSWORD key appears
    // at all.
    const QByteArray without = saved(QStringLiteral("without.VexRadioConfig"));
    EXPECT_TRUE(without.contains("NETMOUNT=RTCM3_NEAR\r\n")) << without.toStdString();
    EXPECT_FALSE(without.contains("NETPASSWORD")) << without.toStdString();

    QCheckBox *include = nullptr;
    for (QCheckBox *box : w.gbNetworkBridge->findChildren<QCheckBox *>()) {
        if (box->text() == QStringLiteral("Include the caster password"))
            include = box;
    }
    ASSERT_NE(include, nullptr);
    // Checking the box makes the next save write the password as typed.
    include->click();
    const QByteArray with = saved(QStringLiteral("with.VexRadioConfig"));
    EXPECT_TRUE(with.contains("NETPASSWORD=s3cret\r\n")) << with.toStdString();

    // The queued Discard answers the save question that closing may ask, and the checkbox choice
    // must still reach Settings.ini.
    prompts.saveAnswers.push_back(SaveChoice::Discard);
    Close();
    QFile settings(SettingsFilePath());
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_TRUE(settings.readAll().contains("SaveCasterPassword=1"));
}

// The caster answers as the radio's modem would hear it.
TEST_F(NetworkBridgeGroupTest, TestCasterSaysWhatTheCasterAnswered)
{
    Str2StrCaster caster;
    // A str2str caster is started and fed corrections before the window starts, so the first test
    // can be accepted.
    caster.Start();
    caster.FeedCorrections();
    MainWindow &w = Start();

    FillBridge(w, caster.casterPort, QString::fromLatin1(Str2StrCaster::kPassword));
    const QString good = TestCaster(w);
    EXPECT_TRUE(good.startsWith(QStringLiteral("Caster 127.0.0.1:%1 accepted surveyor for RTCM3_NEAR: ")
                                    .arg(caster.casterPort)))
        << good.toStdString();
    // Acceptance is shown as an information box. A refusal is a warning whose text never repeats
    // the password.
    EXPECT_EQ(prompts.messages.last().kind, MessageKind::Information);

    w.Form().Password.SetText(QStringLiteral("wrong"));
    const QString refused = TestCaster(w);
    EXPECT_EQ(refused, QStringLiteral("Caster 127.0.0.1:%1 refused the user name or password for RTCM3_NEAR.")
                           .arg(caster.casterPort));
    EXPECT_EQ(prompts.messages.last().kind, MessageKind::Warning);
    EXPECT_FALSE(refused.contains(QStringLiteral("wrong")));

    w.Form().Password.SetText(QString());
    EXPECT_EQ(TestCaster(w), QStringLiteral("No caster password is given: type it in the Password field to test the "
                                            "caster."));
    w.Form().Password.SetText(QStringLiteral("s3cret"));
    // "21O1" contains a letter O, so the port is not a number and the test reports that the caster
    // cannot be tested.
    w.Form().ServerPort.SetText(QStringLiteral("21O1"));
    EXPECT_TRUE(TestCaster(w).startsWith(QStringLiteral("The caster cannot be tested.")));
}
