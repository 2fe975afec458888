#include "app/core/ConfigFileCommands.h"

#include "app/core/FormModel.h"
#include "app/core/FormTexts.h"
#include "app/core/LogModel.h"
#include "app/core/VersionText.h"
#include "channels/ChannelEditing.h"
#include "channels/ChannelTexts.h"
#include "files/ComboMatch.h"
#include "files/ConfigurationReader.h"
#include "files/ConfigurationWriter.h"
#include "files/FieldText.h"
#include "files/FileNames.h"
#include "files/LocalDateTime.h"
#include "files/SafeWrite.h"
#include "files/TextFileLines.h"
#include "util/Error.h"
#include "util/Prompts.h"
#include "util/TextHelpers.h"

#include <QDir>
#include <QFile>

namespace {
const QString kExtension = QStringLiteral(".VexRadioConfig");
const QString kFilter = QStringLiteral("Radio Configuration Files|*.VexRadioConfig|All Files (*.*)|*.*");
constexpr int kLastSavedRow = 199;

QString SerialNumberCell(const FormModel &form)
{
    return form.gInfo.Cell(InfoGridModel::SerialRow, 1);
}

void SelectIn(ListField &list, const QString &value)
{
    list.SetIndex(SelectComboItem(list.Items(), list.Index(), value));
}

void ApplySetting(FormModel &form, const QString &key, const QString &value)
{
    if (key == QLatin1String("SN"))
        ClearAll1Click(form.Grid);
    else if (key == QLatin1String("MODE"))
        SelectIn(form.cbRadioMode, value);
    else if (key == QLatin1String("CHANNEL"))
        form.eCurrentChannel.SetText(value);
    else if (key == QLatin1String("PROTOCOL"))
        SelectIn(form.cbProtocol, value);
    else if (key == QLatin1String("FEC"))
        form.cbFEC.SetValue(FirstChar(value) == QLatin1Char('Y'));
    else if (key == QLatin1String("OUTPOWER"))
        SelectIn(form.cbOutputPower, value);
    else if (key == QLatin1String("LINKRATE"))
        SelectIn(form.cbLinkRate, value);
    else if (key == QLatin1String("UART"))
        SelectIn(form.cbUARTRate, value);
    else if (key == QLatin1String("CALLSIGN"))
        form.eCallSign.SetText(UpperCaseAscii(value));
    else if (key == QLatin1String("CALLSIGNINT"))
        form.eCallSignInterval.SetText(value);
    else if (key == QLatin1String("LOWVWARN"))
        form.eWarningVoltage.SetText(value);
    else if (key == QLatin1String("TXVDISABLE"))
        form.eTxDisable.SetText(value);
}

void ApplyEntry(FormModel &form, const ConfigurationEntry &entry)
{
    switch (entry.kind) {
    case ConfigurationEntry::Kind::Nothing:
        return;
    case ConfigurationEntry::Kind::Setting:
        ApplySetting(form, entry.key, entry.value);
        return;
    case ConfigurationEntry::Kind::Channel:
        form.Grid.SetRowTexts(entry.row, {entry.tx, entry.rx, entry.bandwidth});
        return;
    }
}

ConfigurationContent ContentOfForm(const FormModel &form, const QString &path)
{
    ConfigurationContent c;
    c.serialNumber = SerialNumberCell(form);
    c.versionText = VersionText();
    c.dateTimeText = LocalDateTimeText(QDateTime::currentDateTime(), QLocale::system());
    c.path = path;
    static_cast<RadioSettingsTexts &>(c) = SettingsTextsOf(form);
    for (int row = ChannelGridModel::kFirstChannelRow; row <= kLastSavedRow; ++row) {
        if (IsBlankRow(form.Grid, row))
            continue;
        const ChannelRowTexts texts = form.Grid.RowTexts(row);
        c.channels.append({row, texts.tx, texts.rx, texts.bandwidth});
    }
    return c;
}
} // namespace

std::optional<ConfigurationReadStop> ApplyConfiguration(QIODevice &in, FormModel &form)
{
    // One change notice for the grid, however many lines the file has.
    ChannelGridModel::Batch batch(form.Grid);
    ConfigurationLineReader reader;
    TextLineReader lines(in);
    QString line;
    int lineNumber = 0;
    while (lines.Next(line)) {
        ++lineNumber;
        ConfigurationEntry entry;
        try {
            entry = reader.Read(line);
        } catch (const VexrError &e) {
            return ConfigurationReadStop{lineNumber, e.Message()};
        }
        ApplyEntry(form, entry);
    }
    return std::nullopt;
}

void Open1Click(FormModel &form, LogModel &log, Prompts &prompts)
{
    FileDialogRequest request;
    request.defaultExtension = kExtension;
    request.filter = kFilter;
    request.initialFolder = FolderOfFile(form.SettingsFN);
    request.fileName = NameOfFile(form.SettingsFN);
    const std::optional<QString> chosen = prompts.OpenFileName(request);
    if (!chosen)
        return;
    const QString &file = *chosen;
    form.SettingsFN = file;
    log.Stat(QStringLiteral("Read frequencies from %1").arg(file));

    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        throw VexrError(QStringLiteral("Cannot open file \"%1\". %2").arg(QDir::toNativeSeparators(file),
                                                                        in.errorString()));
    }
    const std::optional<ConfigurationReadStop> stop = ApplyConfiguration(in, form);
    if (stop) {
        prompts.ShowMessage(MessageKind::Error,
                            QStringLiteral("Error reading line %1 of '%2'\r\n  %3\n\rRest of file skipped!")
                                .arg(QString::number(stop->line), file, stop->error));
        return;
    }
    if (in.error() != QFileDevice::NoError) {
        throw VexrError(QStringLiteral("Cannot read file \"%1\". %2").arg(QDir::toNativeSeparators(file),
                                                                        in.errorString()));
    }
    log.Stat(QStringLiteral("Frequencies read from file %1").arg(file));
}

void Save1Click(FormModel &form, LogModel &log, Prompts &prompts)
{
    FileDialogRequest request;
    request.title = QStringLiteral("Save to Frequency List File");
    // The filters show only this extension; a name typed without one must
    // end up with it, or Open would not list the file.
    request.defaultExtension = kExtension;
    request.filter = kFilter;
    request.initialFolder = FolderOfFile(form.SettingsFN);
    request.fileName = QStringLiteral("SN_") + FileNameSafeText(SerialNumberCell(form)) + kExtension;
    const std::optional<QString> chosen = prompts.SaveFileName(request);
    if (!chosen)
        return;
    const QString &file = *chosen;
    form.SettingsFN = file;
    log.Stat(QStringLiteral("Save frequencies to %1").arg(file));
    WriteFileAtomically(file, TextFileBytes(ConfigurationFileLines(ContentOfForm(form, file))));
    log.Stat(QStringLiteral("Frequency list saved to %1").arg(file));
}
