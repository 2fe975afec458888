#pragma once

#include <QPushButton>

class CasterProbe;
class FormModel;
class Prompts;

// "Test Caster": tries the bridge's caster (or TCP server) from this
// computer with the values the form shows, in the background, and says in a
// box what came back, before the values go into a radio on a mast.
class CasterTestButton : public QPushButton {
    Q_OBJECT
public:
    CasterTestButton(FormModel &form, Prompts &prompts, QWidget *parent = nullptr);

    // How long the test waits for each of connection, answer and corrections.
    static constexpr int kTimeoutSeconds = 10;

    void StartTest();

private:
    FormModel &m_form;
    Prompts &m_prompts;
    CasterProbe *m_probe;
};
