#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class FlagField;
class FormModel;
class ListField;
class QUndoStack;
class TextField;

// Whether the window's configuration differs from the one last downloaded,
// opened or saved: the channel table's history stands away from its clean
// step, a watched value differs from what it was then, or a watched
// condition (an edit not yet in the history) holds.
//
// Whatever else joins the configuration later joins here with Watch or
// WatchCondition; Recheck is then connected to its change signal.
class UnsavedChanges : public QObject {
    Q_OBJECT
public:
    explicit UnsavedChanges(QUndoStack &history, QObject *parent = nullptr);

    void Watch(TextField &field);
    void Watch(ListField &field);
    void Watch(FlagField &field);
    // Any other value, read by `value`; it counts from its value now.
    void Watch(const std::function<QString()> &value);
    // True while its part holds changes that no value shows.
    void WatchCondition(const std::function<bool()> &modified);

    bool IsModified() const { return m_modified; }
    // What the window shows now is what was downloaded, opened or saved.
    void MarkClean();
    // Looks at every value again.
    void Recheck();

Q_SIGNALS:
    void ModifiedChanged(bool modified);

private:
    QStringList Values() const;

    QUndoStack &m_history;
    std::vector<std::function<QString()>> m_values;
    std::vector<std::function<bool()>> m_conditions;
    QStringList m_clean;
    bool m_modified = false;
};

// Watches the fields of the form that a configuration file or an upload
// carries: every radio setting, the network bridge and the serial number
// (Force Device SN). The port, the baud rate and the log page's switches are
// the program's own settings, not the radio's.
void WatchConfigurationFields(UnsavedChanges &changes, FormModel &form);
