// The port list's "Network port…" entry: a serial server is asked for,
// tried, kept in the list and in Settings.ini, and radios are read and
// written through it as through a local port.
#include "Ser2netServer.h"
#include "WaitFor.h"
#include "WindowFixture.h"
#include "app/gui/PortListWatcher.h"
#include "radio/FakeComPortServer.h"
#include "sim/PtyRunner.h"
#include "sim/RadioEngine.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>


namespace {
// How long trying a serial server may take before its question comes.
constexpr int kServerTimeoutMs = 10000;

// Returns the whole settings file, or an empty array if it cannot be opened.
QByteArray SettingsText()
{
    QFile file(SettingsFilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class NetworkPortEntryTest : public WindowFixture {
protected:
    // Chooses the last item, "Network port…", as a click would, and waits
    // until the questions it asks have been answered.
    void ChooseNetworkPort(MainWindow &w)
    {
        // The network entry must be the last item; selecting it brings up the prompt for an
        // address.
        ASSERT_EQ(w.cbCOM->itemText(w.cbCOM->count() - 1), QStringLiteral("Network port\u2026"));
        const qsizetype asked = prompts.inputPrompts.size();
        w.cbCOM->setCurrentIndex(w.cbCOM->count() - 1);
        // Succeeds once at least one new address prompt has been shown and every queued text
        // answer has been used. Fails after kServerTimeoutMs otherwise.
        ASSERT_TRUE(WaitFor([&] { return prompts.inputPrompts.size() > asked && prompts.textAnswers.empty(); }, kServerTimeoutMs));
        // The last answer is dealt with before the next events are looked at.
        QCoreApplication::processEvents();
    }

    QString ItemTip(MainWindow &w, const QString &item)
    {
        const int i = w.cbCOM->findText(item);
        // Returns the item's tool tip, or an empty string if the item is not listed.
        return i < 0 ? QString() : w.cbCOM->itemData(i, Qt::ToolTipRole).toString();
    }
};

TEST_F(NetworkPortEntryTest, AServerThatAnswersIsListedSelectedAndKeptAcrossRestarts)
{
    LinkPort(5);
    // A fake COM-port server on this computer; its address is the only answer queued for the
    // prompt.
    FakeComPortServer server(FakeComPortServer::Behaviour{});
    const QString address = server.Address();
    MainWindow &w = Start();
    SelectPort(w, 5);
    prompts.textAnswers.emplace_back(address);
    ChooseNetworkPort(w);

    // The question explains both forms.
    ASSERT_EQ(prompts.inputPrompts.size(), 1);
    EXPECT_TRUE(prompts.inputPrompts[0].contains(QStringLiteral("rfc2217://HOST:PORT")));
    EXPECT_TRUE(prompts.inputPrompts[0].contains(QStringLiteral("tcp://HOST:PORT")));
    EXPECT_TRUE(prompts.messages.isEmpty());
    // Trying the address opens one connection and sends COM-port requests that set the rate.
    EXPECT_EQ(server.connections, 1) << "the server was tried";
    EXPECT_FALSE(server.comPortRequests.isEmpty()) << "the rate was set on its port";

    const QStringList items = w.Form().Port.Items();
    // The server is listed just before the network entry and selected, and with it a download can
    // start.
    EXPECT_EQ(items.mid(items.size() - 2), (QStringList{address, QStringLiteral("Network port\u2026")}));
    EXPECT_EQ(w.Form().Port.Text(), address);
    EXPECT_TRUE(w.btDownload->isEnabled());
    EXPECT_TRUE(ItemTip(w, address).contains(QStringLiteral("COM-port control (RFC 2217)"))) << ItemTip(w, address).toStdString();
    EXPECT_TRUE(w.cbCOM->toolTip().contains(QStringLiteral("COM-port control (RFC 2217)")));
    // Column 1 of the port list's model names the protocol of each network item.
    EXPECT_EQ(w.cbCOM->model()->index(w.cbCOM->findText(address), 1).data().toString(), QStringLiteral("RFC 2217"));

    Close();
    const QByteArray saved = SettingsText();
    // On close, the chosen server is stored as COMPort and as Port1 under [NETWORKPORTS].
    EXPECT_TRUE(saved.contains(QStringLiteral("COMPort=%1\n").arg(address).toUtf8())) << saved.toStdString();
    EXPECT_TRUE(saved.contains(QStringLiteral("[NETWORKPORTS]\nPort1=%1\n").arg(address).toUtf8())) << saved.toStdString();

    MainWindow &again = Start();
    // After a restart the server is selected again, and COM 5 is still listed beside it.
    EXPECT_EQ(again.Form().Port.Text(), address);
    EXPECT_TRUE(again.Form().Port.Items().contains(QStringLiteral("COM 5")));
    EXPECT_EQ(server.connections, 1) << "a listed server is not tried at start";
}

TEST_F(NetworkPortEntryTest, AServerThatCannotBeReachedIsSaidAndListedOnlyWhenWanted)
{
    const quint16 closed = Ser2netServer::FreePort();
    // The expected message below shows that connecting to this port is refused.
    const QString address = QStringLiteral("tcp://127.0.0.1:%1").arg(closed);
    // The test runs once declining and once keeping the unreachable server; the yes/no answer
    // replies to the "Keep … anyway?" question.
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "kept" : "not kept");
        LinkPort(5);
        prompts.messages.clear();
        MainWindow &w = Start();
        SelectPort(w, 5);
        prompts.textAnswers.emplace_back(address);
        prompts.yesNoAnswers.push_back(keep);
        if (!keep)
            prompts.textAnswers.emplace_back(std::nullopt); // asked again: Cancel
        ChooseNetworkPort(w);

        // Exactly one box appears, naming the host and port and asking whether to keep the
        // address.
        ASSERT_EQ(prompts.messages.size(), 1);
        EXPECT_EQ(prompts.messages[0].text, QStringLiteral("Cannot reach 127.0.0.1:%1: connection refused.\r\n\r\nKeep "
                                                           "%2 in the port list anyway?")
                                                .arg(closed)
                                                .arg(address));
        EXPECT_EQ(w.Form().Port.Items().contains(address), keep);
        // If declined, the selection returns to COM 5; if kept, the address is listed, selected,
        // and described as raw TCP.
        EXPECT_EQ(w.Form().Port.Text(), keep ? address : QStringLiteral("COM 5"));
        if (keep) {
            EXPECT_TRUE(ItemTip(w, address).contains(QStringLiteral("raw TCP"))) << ItemTip(w, address).toStdString();
        }
        Close();
        // The link and settings file are removed so the second run starts like the first.
        QFile::remove(ComPortLinkPath(5));
        QFile::remove(SettingsFilePath());
    }
}

TEST_F(NetworkPortEntryTest, AnAddressThatIsNoServerIsSaidAndAskedForAgain)
{
    MainWindow &w = Start();
    const int before = w.Form().Port.Index();
    // There are three answers: an address without a scheme, a local port name, and Cancel. Each of
    // the first two gets a message and a new prompt, and the list and selection stay unchanged.
    prompts.textAnswers = {QStringLiteral("mast-3:4001"), QStringLiteral("COM 7"), std::nullopt};
    ChooseNetworkPort(w);
    ASSERT_EQ(prompts.messages.size(), 2);
    EXPECT_EQ(prompts.messages[0].text, QStringLiteral("\"mast-3:4001\" is neither a port number (7, COM7) nor "
                                                       "tcp://HOST:PORT or rfc2217://HOST:PORT."));
    EXPECT_TRUE(prompts.messages[1].text.startsWith(QStringLiteral("COM 7 is a port of this computer")));
    EXPECT_EQ(prompts.inputPrompts.size(), 3);
    EXPECT_EQ(w.Form().Port.Items().last(), QStringLiteral("Network port\u2026"));
    EXPECT_EQ(w.Form().Port.Index(), before) << "the choice before stays";
}

TEST_F(NetworkPortEntryTest, ARadioOnASerialServerIsDownloadedAndUploadedFromTheWindow)
{
    // A simulated radio behind a pseudo-terminal is served over RFC 2217, so the window reaches it
    // through the network port entry.
    sim::RadioEngine engine;
    sim::PtyRunner runner(engine);
    QString error;
    ASSERT_TRUE(runner.Start(&error)) << error.toStdString();
    Ser2netServer server;
    error = server.Start(runner.SlavePath(), Ser2netServer::Kind::Rfc2217);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();

    MainWindow &w = Start();
    prompts.textAnswers.emplace_back(server.Address());
    ChooseNetworkPort(w);
    ASSERT_EQ(w.Form().Port.Text(), server.Address());

    // Downloading reads the simulated radio, whose call sign is WQZX123.
    w.btDownload->click();
    EXPECT_EQ(w.StatusText->text(), QStringLiteral("Radio configuration downloaded with 0 errors."));
    EXPECT_EQ(w.Form().CallSign.Text(), QStringLiteral("WQZX123"));

    w.Form().CallSign.SetText(QStringLiteral("N0CALL"));
    // Without the wide channels the FCC check has nothing to ask.
    w.Form().Grid.SetCell(6, ChannelGridModel::kBandwidthColumn, QStringLiteral("12.5 KHz"));
    w.Form().Grid.SetCell(5, ChannelGridModel::kBandwidthColumn, QStringLiteral("12.5 KHz"));
    prompts.yesNoAnswers.push_back(true); // the changes shown before the writes
    w.btUpload->click();
    EXPECT_TRUE(prompts.messages.isEmpty());
    EXPECT_EQ(w.StatusText->text(), QStringLiteral("Radio updated with 0 errors."));
    // After the upload, the simulated radio's 'G' value must hold the new call sign, and the radio
    // must have saved exactly once.
    EXPECT_EQ(engine.State().Value('G'), QByteArray("N0CALL"));
    EXPECT_EQ(engine.SaveCount(), 1);
    runner.Stop();
}
