#pragma once

#include "app/core/CommandResult.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class FormModel;
class Prompts;
class TavoRadio;

// The two long runs with the radio, Download and Upload, on the form model.
// The window, the command-line tool and the tests all run this same code.
// While a run waits for the radio, events are processed, so a second request
// can arrive: it is refused with a status text.
class Workflows : public QObject {
    Q_OBJECT
public:
    Workflows(TavoRadio &radio, FormModel &form, Prompts &prompts, QObject *parent = nullptr);

    // How the FCC liability question is answered: by the user, or by the
    // caller's own decision (the command-line tool's --accept-fcc).
    enum class FccAnswer { Ask, Accept, Decline };

    // What to do when the radio is silent at the chosen cable rate but
    // answers at another: ask the user, or the caller's own decision (the
    // command-line tool's --baud auto). Yes selects that rate in the form.
    enum class BaudAnswer { Ask, Accept, Decline };
    void SetBaudAnswer(BaudAnswer answer) { m_baudAnswer = answer; }

    // Reads the radio's whole configuration into the form; the result
    // carries it too.
    CommandResult Download();
    // Checks the form and writes it into the radio.
    CommandResult Upload(FccAnswer answer = FccAnswer::Ask);
    // Writes a configuration that has passed the upload checks.
    CommandResult UploadConfiguration(const RadioConfiguration &configuration, FccAnswer answer);

    // What an upload does around its writes: a backup of the radio first,
    // a read-back of everything written before the save command.
    struct UploadOptions {
        bool backup = true;
        bool verify = true;
        QString backupFolder; // empty: BackupFolder()
    };
    void SetUploadOptions(const UploadOptions &options) { m_uploadOptions = options; }

    // Picks what an upload writes into the radio by the radio's serial
    // number, read right after the wake-up; each radio of a plan can get its
    // own values. No value, with the reason in `problem`, ends the upload
    // before anything is written. The configuration it gives must have
    // passed the upload checks and have the shape of the one it replaces.
    using RadioChoice =
        std::function<std::optional<RadioConfiguration>(const QString &serialNumber, QString *problem)>;
    void SetRadioChoice(RadioChoice choice) { m_radioChoice = std::move(choice); }
    const UploadOptions &Options() const { return m_uploadOptions; }

    // Asks the running transfer to stop. It stops between two transactions,
    // never inside a frame, closes the port as it unwinds and reports
    // "Stopped after {k} of {n} steps."; a call arrives from inside the
    // transfer's waits, so it only sets a flag.
    void RequestStop();
    // Whether the next report stays unshown: the window is closing.
    void SetQuietReport(bool quiet) { m_quietReport = quiet; }

    bool Running() const { return m_running; }
    // Whether the last run got the radio to answer its wake-up; a run that
    // could not open the port, or that no radio answered, leaves it false.
    bool RadioAnswered() const { return m_radioAnswered; }
    // The other cable rate the radio answered at in the last run; 0 when
    // the chosen rate worked or no rate did.
    qint32 AnsweringBaud() const { return m_answeringBaud; }
    // Whether the last run's device went away (unplugged) before it ended.
    bool DeviceVanished() const;
    // "{device} was disconnected during the transfer."
    QString DisconnectedText() const;

    static QString BusyText();

Q_SIGNALS:
    // Steps done of steps to do; (0, 0) when the run has ended.
    void ProgressChanged(int done, int total);
    // A run started or ended.
    void RunningChanged(bool running);

private:
    // Marks a run as going on for its lifetime, so a nested request is
    // refused, and closes the port however the run ends.
    class RunGuard {
    public:
        explicit RunGuard(Workflows &owner);
        ~RunGuard();
        RunGuard(const RunGuard &) = delete;
        RunGuard &operator=(const RunGuard &) = delete;

    private:
        Workflows &m_owner;
    };

    // One step of a transfer: a register read or write; true when it went well.
    using Step = std::function<bool()>;
    std::vector<Step> DownloadSteps(RadioConfiguration &c, bool network);
    std::vector<Step> UploadSteps(const RadioConfiguration &c);
    CommandResult RunDownload();
    CommandResult RunUpload(const RadioConfiguration &configuration, FccAnswer answer);
    bool AskFcc(const QString &findings, FccAnswer answer);
    // Wakes the radio, retrying once, then looks for it at the other cable
    // rates; tells the user what it found when all that fails.
    bool WakeRadio();
    bool WakeAtChosenRate();
    bool UseOtherBaud(qint32 chosen, qint32 found);
    void ShowWakeFailure(qint32 baud, bool bytesArrived);
    // The closing report's own line about a device that went away, or empty.
    QString DisconnectedNote() const;
    void StepDone();
    void StartProgress(int total);
    // True when a stop was asked for: marks the result stopped with the counts.
    bool StopHere(CommandResult &result);
    // Reads the radio into `backup` and writes it as a backup file; false,
    // with the reason shown, when the upload must not go on.
    bool TakeBackup(CommandResult &result);
    // Puts the configuration the radio choice picks into `result`; false,
    // with the error counted, when there is none.
    bool ChooseForRadio(CommandResult &result);
    // Closing message of an upload; the window's box, unless quiet.
    void ReportUpload(CommandResult &result, bool allWritesRan);

    TavoRadio &m_radio;
    FormModel &m_form;
    Prompts &m_prompts;
    UploadOptions m_uploadOptions;
    RadioChoice m_radioChoice;
    bool m_running = false;
    bool m_stopRequested = false;
    bool m_quietReport = false;
    bool m_radioAnswered = false;
    qint32 m_answeringBaud = 0;
    BaudAnswer m_baudAnswer = BaudAnswer::Ask;
    int m_done = 0;
    int m_total = 0;
};
