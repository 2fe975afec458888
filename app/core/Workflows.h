#pragma once

#include <QObject>
#include <QString>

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

    // Reads the radio's whole configuration into the form. Returns the error
    // count, or -1 when the request was refused because a run is going on.
    int Download1Click();
    // Writes the form into the radio. Returns the error count; -1 when the
    // request was refused, or the user declined the FCC liability question.
    int Upload1Click();

    bool Running() const { return m_running; }
    // Whether the last run got the radio to answer its wake-up; a run that
    // could not open the port, or that no radio answered, leaves it false.
    bool RadioAnswered() const { return m_radioAnswered; }

    static QString BusyText();

Q_SIGNALS:
    // Steps done of steps to do; (0, 0) when the run has ended.
    void ProgressChanged(int done, int total);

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

    int RunDownload();
    int RunUpload();
    // Wakes the radio, retrying once; tells the user when both tries fail.
    bool WakeRadio();
    void Step();
    void StartProgress(int total);

    TavoRadio &m_radio;
    FormModel &m_form;
    Prompts &m_prompts;
    bool m_running = false;
    bool m_radioAnswered = false;
    int m_done = 0;
    int m_total = 0;
};
