// Radio > Compare with Radio: the radio read as a download reads it, and how
// it differs from the window, with nothing written anywhere and nothing of
// the radio in the window unless the user takes it.
#include "app/core/FormRuns.h"
#include "app/core/RadioComparison.h"
#include "app/gui/ChannelGridView.h"
#include "app/gui/CompareDialog.h"
#include "app/gui/MainWindow.h"
#include "app/gui/RecordFormChange.h"

#include <QAction>

void MainWindow::ConnectCompareCommand()
{
    connect(CompareWithRadio1, &QAction::triggered, this, [this] { RunGuarded([this] { CompareWithRadio(); }); });
}

void MainWindow::CompareWithRadio()
{
    // What is being typed into a cell counts as what the window shows.
    Grid->FinishEditing();
    const RunOutcome outcome = ReadRadioForComparison(*m_workflows, m_form);
    // A window closing after a stopped run says nothing more.
    if (m_closeAfterTransfer)
        return;
    if (!RadioComparison::Comparable(outcome)) {
        ShowRunOutcome(ActivePrompts(), outcome);
        const QString notCompared = RadioComparison::NotComparedSentence(outcome);
        if (!notCompared.isEmpty())
            LogStat(notCompared);
        return;
    }

    RadioComparison comparison(outcome.configuration);
    comparison.Compare(m_form);
    const QString port = outcome.port.LogName();
    LogStat(comparison.Sentence(port));
    if (comparison.Rows().isEmpty()) {
        ActivePrompts().ShowMessage(MessageKind::Information, RadioComparison::SameConfigurationText());
        return;
    }
    const auto record = [this](const std::function<void()> &change) {
        RunGuarded([this, &change] {
            RecordFormChange(m_history.Stack(), m_form, QStringLiteral("Use Radio's Value"), change);
        });
    };
    auto *dialog = new CompareDialog(std::move(comparison), m_form, port, outcome.serialNumber, record, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Modal to the window, so what it compares cannot change behind it.
    dialog->open();
}
