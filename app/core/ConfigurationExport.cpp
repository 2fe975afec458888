#include "app/core/ConfigurationExport.h"

#include "app/core/FormModel.h"
#include "app/core/FormTexts.h"
#include "app/core/LogModel.h"
#include "app/core/VersionText.h"
#include "files/ConfigurationListing.h"
#include "files/FileNames.h"
#include "files/LocalDateTime.h"
#include "files/SafeWrite.h"
#include "files/TextFileLines.h"
#include "util/Prompts.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {
ListingContent ListingOfForm(const FormModel &form)
{
    ListingContent c;
    c.programName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    c.versionText = VersionText();
    c.dateTimeText = LocalDateTimeText(QDateTime::currentDateTime(), QLocale::system());
    c.serialNumber = form.gInfo.Cell(InfoGridModel::SerialRow, 1);
    c.model = form.gInfo.Cell(InfoGridModel::ModelRow, 1);
    c.firmware = form.gInfo.Cell(InfoGridModel::FirmwareRow, 1);
    c.hardware = form.gInfo.Cell(InfoGridModel::HardwareRow, 1);
    c.frequencyRange = form.gInfo.Cell(InfoGridModel::RangeRow, 1);
    static_cast<RadioSettingsTexts &>(c) = SettingsTextsOf(form);
    for (int i = 0; i < ListingContent::kChannels; ++i) {
        const ChannelRowTexts texts = form.Grid.RowTexts(i + ChannelGridModel::kFirstChannelRow);
        c.channels[i] = {texts.tx, texts.rx, texts.bandwidth};
    }
    return c;
}
} // namespace

void mExportConfigurationClick(FormModel &form, LogModel &log, Prompts &prompts,
                               const ShowFileInFolder &showInFolder)
{
    FileDialogRequest request;
    request.title = QStringLiteral("Export Configuration Listing");
    request.defaultExtension = QStringLiteral(".txt");
    request.filter = QStringLiteral("Text Files (*.txt)|*.txt|All Files (*.*)|*.*");
    request.initialFolder = FolderOfFile(form.SettingsFN);
    request.fileName =
        QStringLiteral("VexR_") + FileNameSafeText(form.gInfo.Cell(InfoGridModel::SerialRow, 1)) + QStringLiteral(".txt");
    const std::optional<QString> chosen = prompts.SaveFileName(request);
    if (!chosen)
        return;
    const QString &file = *chosen;
    form.SettingsFN = file;
    log.Stat(QStringLiteral("Save configuration to %1").arg(file));
    WriteFileAtomically(file, TextFileBytes(ConfigurationListingLines(ListingOfForm(form))));
    if (prompts.AskYesNo(MessageKind::Information,
                         QStringLiteral("Exported configuration report to %1\r\nWould you like to open the folder?")
                             .arg(file))
        && showInFolder) {
        showInFolder(file);
    }
    log.LogStat(QStringLiteral("Settings exported to %1").arg(file));
}
