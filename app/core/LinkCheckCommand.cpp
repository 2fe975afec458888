/*
 * Runs the link check: the user picks a configuration file, says which radio transmits, and the
 * window's form is read as the other radio. Each step that fails or is cancelled returns before
 * checking: an unreadable file shows its error, a cancelled dialog or choice stops silently, and
 * unreadable form values are listed. CheckLink takes the transmitter first and the receiver
 * second; its findings are logged line by line and shown in one box, a warning if there are any,
 * information if none.
 */
#include "app/core/LinkCheckCommand.h"

#include "app/core/ConfigFileCommands.h"
#include "app/core/FormConfiguration.h"
#include "app/core/FormModel.h"
#include "app/core/LogModel.h"
#include "files/FileNames.h"
#include "files/LinkCheck.h"
#include "util/Error.h"
#include "util/Prompts.h"

#include <QFileInfo>

namespace {
const QString kTitle = QStringLiteral("Check Link Against");
const QString kWindowRadio = QStringLiteral("the window's radio");
const QString kLineBreak = QStringLiteral("\r\n");

// The configuration the file alone describes, as a radio would hold it
// after an upload of the file; nullopt, with the reason shown, when the
// file cannot be read.
std::optional<RadioConfiguration> ReadFileSide(const QString &path, Prompts &prompts, QString &warning)
{
    ConfigurationFileRead read;
    try {
        // Read failures arrive as VexrError; the message is shown here and nullopt tells the
        // caller to stop.
        read = ReadConfigurationPath(path);
    } catch (const VexrError &e) {
        prompts.ShowMessage(MessageKind::Error, e.Message());
        return std::nullopt;
    }
    // The warning is kept for the final box, where it is appended when not empty.
    warning = CutShortWarning(read, path);
    RadioConfiguration c = read.configuration;
    // The channels are replaced by read.Table(), whatever the configuration read held for them.
    c.channels = read.Table();
    return c;
}

// True when the window's radio transmits; nullopt when the user cancels.
std::optional<bool> AskWindowTransmits(Prompts &prompts, const QString &fileName)
{
    RowChoiceRequest request;
    request.title = kTitle;
    request.text = QStringLiteral("Which radio transmits the corrections (a base or a repeater) and which "
                                  "receives them (a rover)?");
    request.headings = {QStringLiteral("The window's radio"), fileName};
    request.rows = {{QStringLiteral("Transmits"), QStringLiteral("Receives")},
                    {QStringLiteral("Receives"), QStringLiteral("Transmits")}};
    request.acceptText = QStringLiteral("Check");
    const std::optional<int> row = prompts.ChooseRow(request);
    // A cancelled dialog and a row number outside the two offered rows both count as a cancel.
    if (!row || *row < 0 || *row >= request.rows.size())
        return std::nullopt;
    // Row 0 is the one where the window's radio transmits.
    return *row == 0;
}
} // namespace

void CheckLinkAgainstFile(FormModel &form, LogModel &log, Prompts &prompts)
{
    FileDialogRequest dialog = ConfigurationFileDialog(kTitle);
    // The dialog opens in the folder of the last configuration file the form used.
    dialog.initialFolder = FolderOfFile(form.LastConfigurationFile);
    const std::optional<QString> path = prompts.OpenFileName(dialog);
    if (!path)
        return;
    QString warning;
    const std::optional<RadioConfiguration> file = ReadFileSide(*path, prompts, warning);
    if (!file)
        return;
    const QString fileName = QFileInfo(*path).fileName();
    const std::optional<bool> windowTransmits = AskWindowTransmits(prompts, fileName);
    if (!windowTransmits)
        return;

    // The defaults go into the empty edits before the form is read, so the window is changed even
    // when the read then fails.
    FillDocumentedDefaults(form, CurrentNumberFormat());
    const FormReading window = ConfigurationOfForm(form, CurrentNumberFormat());
    // No partial check is made: each value of the window that could not be read is listed, one per
    // line.
    if (!window.errors.isEmpty()) {
        prompts.ShowMessage(MessageKind::Error, QStringLiteral("Nothing was checked. Correct these values first:")
                                                    + kLineBreak + window.errors.join(kLineBreak));
        return;
    }

    // The argument order sets the roles, transmitter first and receiver second, so the user's
    // choice only swaps the two arguments.
    const QList<LinkFinding> findings = *windowTransmits ? CheckLink(window.configuration, *file)
                                                         : CheckLink(*file, window.configuration);
    const QString roles = QStringLiteral("Transmits: %1\r\nReceives: %2")
                              .arg(*windowTransmits ? kWindowRadio : fileName, *windowTransmits ? fileName : kWindowRadio);
    QStringList lines;
    for (const LinkFinding &f : findings)
        lines << LinkFindingText(f);
    QString text = findings.isEmpty()
                       ? QStringLiteral("These radios can hear each other.\r\n\r\n") + roles
                       : QStringLiteral("These radios may not hear each other.\r\n\r\n") + roles
                             + QStringLiteral("\r\n\r\nEach line: the setting, the transmitter's value vs the "
                                              "receiver's value.\r\n")
                             + lines.join(kLineBreak);
    if (!warning.isEmpty())
        text += QStringLiteral("\r\n\r\n") + warning;

    // The log names the full path and the count of findings; the box names only the file name.
    log.Log(QStringLiteral("Link check against %1: %2 finding(s).").arg(*path).arg(findings.size()));
    for (const QString &line : lines)
        log.Log(QStringLiteral("  ") + line);
    prompts.ShowMessage(findings.isEmpty() ? MessageKind::Information : MessageKind::Warning, text);
}
