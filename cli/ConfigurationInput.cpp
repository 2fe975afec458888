#include "cli/ConfigurationInput.h"

#include "app/core/ConfigFileCommands.h"
#include "channels/ChannelConversion.h"
#include "channels/FccRuleCheck.h"
#include "cli/CliSession.h"
#include "cli/Console.h"
#include "util/Error.h"

bool OpenConfiguration(CliSession &session, const QString &file)
{
    const int errorsBefore = session.Prompts().ErrorsShown();
    session.Prompts().AnswerNextFileDialog(file);
    try {
        Open1Click(session.Form(), session.Log(), session.Prompts());
    } catch (const VexrError &e) {
        session.Out().Err(QStringLiteral("Error: ") + e.Message());
        return false;
    }
    // Open reports a line it cannot read in an error box and keeps the
    // lines before it.
    return session.Prompts().ErrorsShown() == errorsBefore;
}

bool ChannelTableCanBeSent(CliSession &session)
{
    tAFreqRec scratch{};
    try {
        GridToChannels(session.Form().Grid, scratch);
    } catch (const VexrError &e) {
        session.Out().Err(QStringLiteral("Error: ") + e.Message());
        return false;
    }
    return true;
}

QString FccFindings(const FormModel &form)
{
    return FCCRuleCheck(form.Grid,
                        FccFormValues{form.eCallSign.Text(), form.eCallSignInterval.Text(), form.eCurrentChannel.Text()});
}

void PrintFindings(CliSession &session, const QString &findings)
{
    // The 25 KHz summary is put in front with its own line break, so a
    // report of that summary alone ends in one.
    QString lines = findings;
    while (lines.endsWith(QLatin1Char('\n')) || lines.endsWith(QLatin1Char('\r')))
        lines.chop(1);
    if (!lines.isEmpty())
        session.Out().Out(lines);
}
