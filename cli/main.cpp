// vexr-cli: the programmer's command-line companion.
#include "cli/CliOptions.h"
#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/ExitStatus.h"
#include "cli/FleetRun.h"
#include "cli/JsonOutput.h"
#include "radio/PresentPortsAccess.h"
#include "util/Error.h"
#include "util/NumberFormat.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <exception>

#ifdef Q_OS_WIN
#include <io.h>
// Both definitions give a non-zero value when the stream is a terminal.
#define VEXR_ISATTY(f) _isatty(_fileno(f))
#else
#include <unistd.h>
#define VEXR_ISATTY(f) isatty(fileno(f))
#endif

namespace {
// A run that ends before any command ran still owes --json its one
// document: the command (when one was named), the status and the error.
class EarlyEnd {
public:
    // Scans every argument after the program name: any "--json" switches on the JSON document, and
    // the first argument that matches a command name becomes the command.
    EarlyEnd(Console &console, const QStringList &arguments)
        : m_console(console)
    {
        // The list of command names is built once, on the first construction.
        static const QStringList kCommands = CommandNames();
        for (const QString &argument : arguments.mid(1)) {
            if (argument == QLatin1String("--json"))
                m_json = true;
            if (m_command.isEmpty() && kCommands.contains(argument))
                m_command = argument;
        }
    }

    // Prints `shown` through Err in every case. With --json it also prints a document whose errors
    // array holds the single message made from `code` and `text`. It returns `status`, so callers
    // can return its result directly.
    int Fail(int status, const QString &code, const QString &text, const QString &shown)
    {
        m_console.Err(shown);
        if (m_json) {
            PrintJson(m_console, QJsonObject{{QStringLiteral("command"),
                                              m_command.isEmpty() ? QJsonValue() : QJsonValue(m_command)},
                                             {QStringLiteral("status"), status},
                                             {QStringLiteral("errors"), QJsonArray{MessageJson(code, text)}}});
        }
        return status;
    }

private:
    // Held by reference, so the console must outlive this object; main keeps both in the same
    // scope.
    Console &m_console;
    bool m_json = false;
    QString m_command;
};
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vexr-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VEXR_VERSION));
    LoadNumberFormatFromLocale();

    QFile out;
    QFile err;
    // DontCloseHandle leaves stdout and stderr open when these QFile objects are closed or
    // destroyed.
    out.open(stdout, QIODevice::WriteOnly, QFileDevice::DontCloseHandle);
    err.open(stderr, QIODevice::WriteOnly, QFileDevice::DontCloseHandle);
    // The third argument is true only when stderr is a terminal.
    Console console(out, err, VEXR_ISATTY(stderr) != 0);

    // The raw bytes of argv are kept because QCoreApplication::arguments() gives text that is
    // already decoded, and the UTF-8 check needs the bytes.
    QList<QByteArray> rawArguments;
    for (int i = 1; i < argc; ++i)
        rawArguments.append(QByteArray(argv[i]));
    // Built before the first check, so even a bad argument encoding can still produce the JSON
    // document.
    EarlyEnd early(console, QCoreApplication::arguments());
    if (const std::optional<QString> bad = NonUtf8Argument(rawArguments))
        return early.Fail(kExitUsage, QStringLiteral("usage"), *bad, QStringLiteral("vexr-cli: %1").arg(*bad));

    const CliParse parse = ParseCommandLine(QCoreApplication::arguments());
    switch (parse.outcome) {
    case CliParse::Outcome::Help:
    case CliParse::Outcome::Version:
        // Help and version text go to stdout with exit status 0, never as JSON.
        console.Out(parse.text.trimmed());
        return kExitOk;
    case CliParse::Outcome::Usage:
        return early.Fail(kExitUsage, QStringLiteral("usage"), parse.text,
                          QStringLiteral("vexr-cli: %1\nTry 'vexr-cli --help'.").arg(parse.text));
    case CliParse::Outcome::Run:
        break;
    }
    if (const std::optional<QString> problem = RequestFileProblem(parse.request))
        return early.Fail(kExitUsage, QStringLiteral("file-not-written"), *problem, QStringLiteral("Error: %1").arg(*problem));
    if (const std::optional<QString> problem = SharedDeviceProblem(parse.request.ports))
        return early.Fail(kExitUsage, QStringLiteral("usage"), *problem, QStringLiteral("Error: %1").arg(*problem));

    // Said once, before a port command meets the failure it explains.
    const CliCommand command = parse.request.command;
    // The group hint goes through Err once, before any command that opens a port; the file-only
    // commands skip it.
    if (command != CliCommand::Verify && command != CliCommand::ExportCsv && command != CliCommand::ImportCsv) {
        if (const QString hint = SerialGroupHint(); !hint.isEmpty())
            console.Err(hint);
    }

    // The commands map every error they expect to a status; this is the
    // last line for anything else.
    try {
        // Exceptions of types derived from neither VexrError nor std::exception are not caught
        // here.
        return RunCommand(console, parse.request);
    } catch (const VexrError &e) {
        // Both catch blocks end with kExitCountedErrors and the code "failed", printed through
        // EarlyEnd so --json still gets its document.
        return early.Fail(kExitCountedErrors, QStringLiteral("failed"), e.Message(), QStringLiteral("Error: ") + e.Message());
    } catch (const std::exception &e) {
        // The what() text is decoded with the local 8-bit encoding.
        const QString text = QString::fromLocal8Bit(e.what());
        return early.Fail(kExitCountedErrors, QStringLiteral("failed"), text, QStringLiteral("Error: ") + text);
    }
}
