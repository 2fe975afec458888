#include "channels/FccCheckCommand.h"

#include "channels/ChannelGridModel.h"
#include "util/LogSink.h"
#include "util/NumberText.h"
#include "util/Prompts.h"
#include "util/TextHelpers.h"

namespace {
constexpr int kMessageReportLength = 1200;
}

int LastChannel(const ChannelGridModel &grid)
{
    for (int row = ChannelGridModel::kLastChannelRow; row >= ChannelGridModel::kFirstChannelRow; --row) {
        if (!TrimBlanks(grid.Cell(row, ChannelGridModel::kTxColumn)).isEmpty())
            return row - 1;
    }
    return -1;
}

bool KeepCurrentChannelInTable(const ChannelGridModel &grid, QString &currentChannel, Prompts &prompts)
{
    const int last = LastChannel(grid);
    if (last >= TolerantInt(currentChannel, 0))
        return false;
    const QString old = currentChannel;
    currentChannel = QString::number(last);
    LogToMainForm(QStringLiteral("!Forced CurrentChannel to ") + currentChannel);
    prompts.ShowMessage(MessageKind::Information,
                        QStringLiteral("The current channel selection:\r\n %1\r\nwas higher than the last "
                                       "channel.\r\nChanged to %2")
                            .arg(old, currentChannel));
    return true;
}

void btFCCCheckClick(const ChannelGridModel &grid, FccFormValues &form, Prompts &prompts)
{
    StatusLine(QStringLiteral("Checking channel frequencies..."));
    KeepCurrentChannelInTable(grid, form.currentChannel, prompts);
    const QString report = FCCRuleCheck(grid, form);
    StatusLine(QString());
    LogLine(report);
    if (!report.isEmpty()) {
        prompts.ShowMessage(MessageKind::Warning,
                            QStringLiteral("The following possible error(s) were found in your device settings:\r\n")
                                + report.left(kMessageReportLength) + QStringLiteral("\r\nContinue?"));
    } else {
        prompts.ShowMessage(MessageKind::Information,
                            QStringLiteral("No obvious issues were found in your device settings.\r\n")
                                + report + QStringLiteral("\r\nContinue?"));
    }
}
