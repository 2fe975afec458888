/*
 * Reads the configurations that a diff or a link check compares, from a file or from a radio on a
 * port. Each reader returns a DiffSide. Any failure goes through Failed, which prints the error on
 * stderr and records its status, its code and a copy of the message with plain line ends.
 * ReadDiffSides first parses every port name, then reads all files, then all radios, and stops at
 * the first side that fails.
 */
#include "cli/DiffSide.h"

#include "app/core/ConfigFileCommands.h"
#include "app/core/Workflows.h"
#include "cli/CliOptions.h"
#include "cli/CliSession.h"
#include "cli/Console.h"
#include "cli/ExitStatus.h"
#include "cli/RadioSetup.h"
#include "cli/WorkflowRun.h"
#include "radio/TavoRadio.h"
#include "util/Error.h"

namespace {
// A signal's status (128 + n) is the shell's convention and stays.
constexpr int kFirstSignalStatus = 128;

DiffSide Failed(CliSession &session, int status, const QString &code, const QString &message)
{
    session.Out().Err(QStringLiteral("Error: ") + message);
    DiffSide side;
    side.status = status;
    side.code = code;
    // Stderr gets the message as given; the stored copy has its CR and CR LF breaks turned into
    // "\n".
    side.message = PlainLines(message);
    return side;
}
} // namespace

DiffSide ReadDiffFile(CliSession &session, const QString &path)
{
    ConfigurationFileRead read;
    try {
        read = ReadConfigurationPath(path);
    } catch (const VexrError &e) {
        // A file that cannot be read is reported with the usage status.
        return Failed(session, kExitUsage, QStringLiteral("file-unreadable"), e.Message());
    }
    if (const QString warning = CutShortWarning(read, path); !warning.isEmpty())
        session.Out().Err(QStringLiteral("Warning: ") + warning);
    DiffSide side;
    side.configuration = read.configuration;
    side.configuration->channels = read.Table();
    return side;
}

DiffSide ReadDiffRadio(CliSession &session, const CliRequest &request, const PortAddress &port, bool withBridge)
{
    // A copy narrowed to this one port, so the radio and the workflow are set up for a single
    // radio.
    CliRequest one = request;
    one.port = port;
    one.ports = {port};
    const std::unique_ptr<TavoRadio> radio = MakeRadio(session, one);
    Workflows workflows(*radio, session.Prompts());
    SetBaudAnswer(workflows, one);
    Workflows::DownloadOptions options;
    options.networkBridge = withBridge;
    const CliRunEnd end = RunWorkflow(
        session, workflows, one, [&workflows, &one, options] { return workflows.Download(TargetOf(one), options); },
        ReportStream::Err);
    if (end.status == kExitOk) {
        DiffSide side;
        side.configuration = end.outcome.configuration;
        return side;
    }
    // A status of 128 or more comes from a signal and is kept, so 130 stays 130; any lower failing
    // status becomes kExitNoRadio.
    const int status = end.status >= kFirstSignalStatus ? end.status : int(kExitNoRadio);
    // Both failures share the code "radio-unreadable"; radioAnswered only picks the message that
    // separates "no radio" from "read in part".
    if (!end.outcome.radioAnswered) {
        return Failed(session, status, QStringLiteral("radio-unreadable"),
                      QStringLiteral("no radio could be read on %1; nothing was compared.").arg(port.Text()));
    }
    return Failed(session, status, QStringLiteral("radio-unreadable"),
                  QStringLiteral("the radio on %1 could not be read completely; nothing was compared.").arg(port.Text()));
}

DiffSides ReadDiffSides(CliSession &session, const CliRequest &request, const QStringList &names)
{
    DiffSides result;
    // Entries for files keep the default port, and the loops below tell files from radios by
    // IsNone().
    std::vector<PortAddress> ports(static_cast<size_t>(names.size()));
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (!IsRadioSource(names.at(i)))
            continue;
        QString message;
        ports.at(static_cast<size_t>(i)) = RadioSourcePort(names.at(i), &message);
        if (ports.at(static_cast<size_t>(i)).IsNone()) {
            session.Out().Err(QStringLiteral("Error: ") + message);
            result.failure = DiffSide{std::nullopt, kExitUsage, QStringLiteral("usage"), message};
            return result;
        }
    }
    std::vector<DiffSide> sides(static_cast<size_t>(names.size()));
    // Two passes over the names: files in the first (radios false), radios in the second.
    for (const bool radios : {false, true}) {
        for (qsizetype i = 0; i < names.size(); ++i) {
            const auto at = static_cast<size_t>(i);
            // In the file pass this skips entries that have a port; in the radio pass it skips
            // entries that do not.
            if (ports.at(at).IsNone() == radios)
                continue;
            sides.at(at) = radios ? ReadDiffRadio(session, request, ports.at(at)) : ReadDiffFile(session, names.at(i));
            if (!sides.at(at).configuration) {
                result.failure = sides.at(at);
                return result;
            }
        }
    }
    // This is reached only when every side was read, so each optional holds a value; the results
    // keep the order of `names`.
    for (DiffSide &side : sides)
        result.configurations.push_back(std::move(*side.configuration));
    return result;
}
