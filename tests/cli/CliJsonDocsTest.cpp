// The examples of docs/cli-json.md, run: each "```sh" block's command runs
// against a prepared work folder and simulated radios, and what it prints
// must be the "```json" block that follows it.
//
// To add an example: write it in the page; put any file it reads in
// kFixtureFiles (a "```text" block under a line naming the file in
// backquotes shows it in the page, and must hold the same); and when its
// command is not in CliJsonDocs::Fixtures() yet, add the command there with
// what it needs (RadiosOfPortOption serves download,
// upload and several radios). A value that differs from machine to machine
// or run to run goes in kPerRunFields, its type is still checked.
#include "CliProcess.h"
#include "DocExamples.h"
#include "JsonCompare.h"
#include "Ser2netServer.h"
#include "caster/Str2StrCaster.h"
#include "cli/CliOptions.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>
#include <map>
#include <set>
#include <vector>

namespace {

// The files the examples name, written to the work folder before each runs.
const std::map<QString, QByteArray> kFixtureFiles = {
    {QStringLiteral("small.VexRadioConfig"),
     "SN=VX450-0042\r\n"
     "; Field kit, radio 2\r\n"
     "MODE=0 - Transceiver (Tx & Rx)\r\n"
     "CHANNEL=0\r\n"
     "PROTOCOL=6 - Trimtalk II\r\n"
     "FEC=Y\r\n"
     "OUTPOWER=2 - Low (5-watts)\r\n"
     "LINKRATE=9600 baud\r\n"
     "UART=115200 baud\r\n"
     "CALLSIGN=KD2XYZ\r\n"
     "CALLSIGNINT=15\r\n"
     "LOWVWARN=11.5\r\n"
     "TXVDISABLE=10.5\r\n"
     "; Channel Details (Tx, Rx, BW)\r\n"
     "1, 461.025000, 461.025000, 12.5\r\n"
     "2, 462.500000, 462.500000, 25.0\r\n"
     "3, 434.000000, 461.050000, 12.5\r\n"},
    {QStringLiteral("old.VexRadioConfig"),
     "CALLSIGN=WQZX123\r\n"
     "1, 461.025, 461.025, 12.5\r\n"
     "2, 461.050, 461.050, 12.5\r\n"},
    {QStringLiteral("new.VexRadioConfig"),
     "CALLSIGN=WQZX124\r\n"
     "OUTPOWER=Low\r\n"
     "1, 461.025, 461.025, 12.5\r\n"
     "2, 461.075, 461.050, 25.0\r\n"},
    {QStringLiteral("base.VexRadioConfig"),
     "SN=TR35U2307A0042\r\n"
     "MODE=1 - Tx Only\r\n"
     "CHANNEL=2\r\n"
     "PROTOCOL=6 - Trimtalk II\r\n"
     "FEC=Y\r\n"
     "LINKRATE=9600 baud\r\n"
     "CALLSIGN=WQZX123\r\n"
     "1, 461.025000, 461.025000, 12.5\r\n"
     "2, 461.050000, 461.050000, 12.5\r\n"
     "3, 464.500000, 469.500000, 12.5\r\n"},
    {QStringLiteral("rover.VexRadioConfig"),
     "MODE=2 - Rx Only\r\n"
     "CHANNEL=1\r\n"
     "PROTOCOL=6 - Trimtalk II\r\n"
     "FEC=Y\r\n"
     "LINKRATE=9600 baud\r\n"
     "1, 461.025000, 461.025000, 12.5\r\n"
     "2, 469.500000, 464.500000, 12.5\r\n"},
    {QStringLiteral("spare-rover.VexRadioConfig"),
     "MODE=0 - Transceiver (Tx & Rx)\r\n"
     "CHANNEL=2\r\n"
     "PROTOCOL=1 - Transparent MDS\r\n"
     "LINKRATE=19200 baud\r\n"
     "1, 461.025000, 461.025000, 12.5\r\n"
     "2, 461.050000, 461.050000, 12.5\r\n"
     "3, 464.500000, 469.500000, 25.0\r\n"},
    {QStringLiteral("bridge.VexRadioConfig"),
     "MODE=4 - Network Bridge / Repeater\r\n"
     "NETTYPE=1 - NTRIP\r\n"
     "NETPORT=42101\r\n"
     "NETADDRESS=127.0.0.1\r\n"
     "NETMOUNT=RTCM3_NEAR\r\n"
     "NETUSER=surveyor\r\n"
     "NETPASSWORD=s3cret\r\n"
     "NETAPN=internet\r\n"
     "NETAGENT=NTRIP TavoClient\r\n"},
};

// Values that differ between machines and runs, as paths with "[]" for any
// array index: only their type is compared.
const std::set<QString> kPerRunFields = {
    QStringLiteral("ports[].device"),
    QStringLiteral("ports[].description"),
    // Absolute paths, and the time in a backup's name.
    QStringLiteral("radios[].file"),
    QStringLiteral("radios[].backup"),
    QStringLiteral("radios[].seconds"),
    // What a caster sends in a second, and when.
    QStringLiteral("result.bytes"),
    QStringLiteral("result.seconds"),
    QStringLiteral("result.message"),
};

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char *name, const QByteArray &value)
        : m_name(name)
        , m_old(qgetenv(name))
        , m_hadOld(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, value);
    }
    ~ScopedEnv()
    {
        if (m_hadOld)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;

private:
    const char *m_name;
    QByteArray m_old;
    bool m_hadOld;
};

QString DocPath()
{
    return QStringLiteral(VEXR_CLI_JSON_DOC);
}

} // namespace

class CliJsonDocs : public CliProcess, public ::testing::WithParamInterface<DocExample> {
public:
    // What an example's command needs beyond its files.
    using Prepare = void (CliJsonDocs::*)(const DocExample &, const QJsonObject &expected);
    static const std::map<QString, Prepare> &Fixtures();

protected:
    void TearDown() override
    {
        for (auto &server : servers)
            server->Stop();
        caster.Stop();
        for (auto &radio : radios)
            radio->Stop();
        CliProcess::TearDown();
    }

    // Nothing beyond the files.
    void FilesOnly(const DocExample &, const QJsonObject &) {}

    // A simulated radio linked as each port the example's "ports" list
    // names; ports of the machine itself are left out of the comparison.
    void RadiosOfPortList(const DocExample &, const QJsonObject &expected)
    {
        std::set<int> linked;
        for (const QJsonValue entry : expected.value(QStringLiteral("ports")).toArray()) {
            const int port = entry.toObject().value(QStringLiteral("port")).toInt();
            linked.insert(port);
            StartRadioAt(port);
        }
        normalise = [linked](QJsonObject &document) {
            QJsonArray kept;
            for (const QJsonValue port : document.value(QStringLiteral("ports")).toArray()) {
                if (linked.count(port.toObject().value(QStringLiteral("port")).toInt()) > 0)
                    kept.append(port);
            }
            document.insert(QStringLiteral("ports"), kept);
        };
    }

    // A simulated radio, in the clean bench state, linked as each port of
    // the example's --port values ("7", "7,8", "33-35"), or served by
    // ser2net on loopback at each server address whose radio the document
    // shows answering; none for a value that is no port list (an example of
    // a usage error).
    void RadiosOfPortOption(const DocExample &example, const QJsonObject &expected)
    {
        const QStringList &arguments = example.arguments;
        for (qsizetype i = 0; i + 1 < arguments.size(); ++i) {
            if (arguments.at(i) != QLatin1String("--port"))
                continue;
            QString problem;
            for (const PortAddress &port : ParsePortList({arguments.at(i + 1)}, &problem)) {
                if (port.IsCom())
                    StartRadioAt(port.ComNumber());
                else if (Answers(expected, port))
                    ServeRadioAt(port);
            }
        }
    }

    static bool Answers(const QJsonObject &expected, const PortAddress &port)
    {
        for (const QJsonValue radio : expected.value(QStringLiteral("radios")).toArray()) {
            const QJsonObject o = radio.toObject();
            if (o.value(QStringLiteral("port")).toString() == port.Text())
                return o.value(QStringLiteral("result")).toString() != QLatin1String("no radio");
        }
        return false;
    }

    void ServeRadioAt(const PortAddress &port)
    {
        ASSERT_EQ(port.Host(), QStringLiteral("127.0.0.1")) << "examples serve radios on loopback";
        StartRadioAt(0);
        if (HasFatalFailure())
            return;
        servers.push_back(std::make_unique<Ser2netServer>());
        const QString error = servers.back()->Start(
            radios.back()->SlavePath(),
            port.GetKind() == PortAddress::Kind::Rfc2217 ? Ser2netServer::Kind::Rfc2217 : Ser2netServer::Kind::RawTcp,
            port.NetworkPort());
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    }

    // str2str as the caster the example's "server" names, with corrections
    // flowing into it.
    void CasterOfServer(const DocExample &, const QJsonObject &expected)
    {
        const QJsonObject server = expected.value(QStringLiteral("server")).toObject();
        caster.Start(static_cast<quint16>(server.value(QStringLiteral("port")).toString().toUInt()));
        if (HasFatalFailure())
            return;
        caster.FeedCorrections();
    }

    void StartRadioAt(int com)
    {
        engines.push_back(std::make_unique<sim::RadioEngine>(CleanState()));
        sim::RunnerOptions options;
        options.comNumber = com;
        radios.push_back(std::make_unique<sim::PtyRunner>(*engines.back(), options));
        QString error;
        ASSERT_TRUE(radios.back()->Start(&error)) << error.toStdString();
    }

    Str2StrCaster caster;
    std::vector<std::unique_ptr<sim::RadioEngine>> engines;
    std::vector<std::unique_ptr<sim::PtyRunner>> radios;
    std::vector<std::unique_ptr<Ser2netServer>> servers;
    // Applied to the program's document before the comparison.
    std::function<void(QJsonObject &)> normalise;
};

const std::map<QString, CliJsonDocs::Prepare> &CliJsonDocs::Fixtures()
{
    static const std::map<QString, Prepare> fixtures = {
        {QStringLiteral("ports"), &CliJsonDocs::RadiosOfPortList},
        {QStringLiteral("verify"), &CliJsonDocs::FilesOnly},
        {QStringLiteral("diff"), &CliJsonDocs::FilesOnly},
        {QStringLiteral("link-check"), &CliJsonDocs::FilesOnly},
        {QStringLiteral("download"), &CliJsonDocs::RadiosOfPortOption},
        {QStringLiteral("upload"), &CliJsonDocs::RadiosOfPortOption},
        {QStringLiteral("caster-test"), &CliJsonDocs::CasterOfServer},
    };
    return fixtures;
}

TEST(CliJsonDocsPage, EveryJsonBlockParsesAndEveryCommandHasItsDocument)
{
    const DocPage page = ReadDocPage(DocPath());
    ASSERT_TRUE(page.readable) << DocPath().toStdString();
    EXPECT_TRUE(page.problems.isEmpty()) << page.problems.join(QLatin1Char('\n')).toStdString();
    EXPECT_GE(page.jsonBlocks.size(), 3);
    EXPECT_EQ(page.examples.size(), page.jsonBlocks.size()) << "a json block without its command";
    for (const DocBlock &block : page.jsonBlocks) {
        QJsonParseError error{};
        QJsonDocument::fromJson(block.text.toUtf8(), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError)
            << "the json block at line " << block.line << ": " << error.errorString().toStdString() << " at "
            << error.offset;
    }
}

TEST(CliJsonDocsPage, TheFilesThePageShowsAreTheFixtureFiles)
{
    int shown = 0;
    for (const DocBlock &block : ReadDocPage(DocPath()).textBlocks) {
        for (const auto &[name, bytes] : kFixtureFiles) {
            if (!block.caption.contains(QLatin1Char('`') + name + QLatin1Char('`')))
                continue;
            ++shown;
            EXPECT_EQ(block.text + QLatin1Char('\n'), QString::fromUtf8(bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n")))
                << "the page's " << name.toStdString() << " at line " << block.line;
        }
    }
    EXPECT_GE(shown, 1);
}

TEST(CliJsonDocsPage, EveryExampleHasAFixture)
{
    for (const DocExample &example : ReadDocPage(DocPath()).examples) {
        EXPECT_TRUE(CliJsonDocs::Fixtures().count(example.Command()) > 0)
            << example.Name().toStdString() << " (" << example.commandLine.toStdString()
            << "): no fixture for '" << example.Command().toStdString() << "' in CliJsonDocsTest.cpp";
    }
}

TEST_P(CliJsonDocs, TheProgramPrintsTheDocumentOfTheExample)
{
    const DocExample &example = GetParam();
    const QJsonDocument expectedDocument = QJsonDocument::fromJson(example.json.toUtf8());
    ASSERT_TRUE(expectedDocument.isObject()) << "the example's document is no JSON object";
    const QJsonObject expected = expectedDocument.object();
    const auto fixture = Fixtures().find(example.Command());
    ASSERT_TRUE(fixture != Fixtures().end()) << "no fixture for '" << example.Command().toStdString() << "'";

    for (const QString &argument : example.arguments) {
        const auto file = kFixtureFiles.find(argument);
        if (file != kFixtureFiles.end())
            WriteBytes(WorkFile(argument), file->second);
    }
    (this->*(fixture->second))(example, expected);
    if (HasFatalFailure())
        return;

    // Numbers and system messages as the page shows them.
    const ScopedEnv locale("LC_ALL", "C.UTF-8");
    const Result r = Run(example.arguments);
    QJsonParseError error{};
    const QJsonDocument printed = QJsonDocument::fromJson(r.out.toUtf8(), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError)
        << "stdout is not one JSON document (" << error.errorString().toStdString() << "):\n"
        << r.out.toStdString() << "\nstderr:\n" << r.err.toStdString();
    ASSERT_TRUE(printed.isObject()) << r.out.toStdString();
    QJsonObject actual = printed.object();
    EXPECT_EQ(r.exitCode, actual.value(QStringLiteral("status")).toInt(-1)) << "the exit status is not the document's";
    if (normalise)
        normalise(actual);
    QStringList differences;
    CompareJson(expected, actual, kPerRunFields, differences);
    EXPECT_TRUE(differences.isEmpty()) << differences.join(QLatin1Char('\n')).toStdString() << "\nprinted:\n"
                                       << r.out.toStdString() << "\nstderr:\n" << r.err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Page, CliJsonDocs, ::testing::ValuesIn(ReadDocPage(DocPath()).examples),
                         [](const ::testing::TestParamInfo<DocExample> &info) {
                             return info.param.TestName(info.index).toStdString();
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(CliJsonDocs);
