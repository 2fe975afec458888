/*
 * Tests the bridge's caster from the values the form shows when the button is clicked. The bridge
 * is checked, turned into a request, logged and handed to the probe. The button stays disabled,
 * reading "Testing...", until the probe's Finished signal restores it and reports the result in a
 * message box and the log. The probe is created with the button as its Qt parent.
 */
#include "app/gui/CasterTestButton.h"

#include "app/core/FormConfiguration.h"
#include "app/core/FormModel.h"
#include "caster/BridgeCasterRequest.h"
#include "caster/CasterProbe.h"
#include "config/BridgeCheck.h"
#include "util/LogSink.h"
#include "util/NumberFormat.h"
#include "util/Prompts.h"

namespace {
const QString kIdleText = QStringLiteral("Test Caster");

// Only a corrections stream or an accepting server counts as success; any other result kind is
// shown as a warning.
bool Succeeded(CasterResult::Kind kind)
{
    return kind == CasterResult::Kind::Corrections || kind == CasterResult::Kind::ServerAccepts;
}
} // namespace

CasterTestButton::CasterTestButton(FormModel &form, Prompts &prompts, QWidget *parent)
    : QPushButton(kIdleText, parent)
    , m_form(form)
    , m_prompts(prompts)
    , m_probe(new CasterProbe(this))
{
    setToolTip(QStringLiteral("Connects to the caster from this computer with the values above and asks for the "
                              "mount point, as the radio's modem would. Nothing is sent to the radio."));
    connect(this, &QPushButton::clicked, this, &CasterTestButton::StartTest);
}

void CasterTestButton::StartTest()
{
    // A click while a probe is running is ignored, so only one request is in flight at a time.
    if (m_probe->Running())
        return;
    // The values come from the form's configuration in the current number format, the same
    // conversion an upload uses.
    const NetworkBridge bridge = ConfigurationOfForm(m_form, CurrentNumberFormat()).configuration.network;
    const QStringList problems = BridgeProblems(bridge);
    if (!problems.isEmpty()) {
        m_prompts.ShowMessage(MessageKind::Error, QStringLiteral("The caster cannot be tested. Correct these values "
                                                                 "first:\r\n")
                                                      + problems.join(QStringLiteral("\r\n")));
        return;
    }
    const CasterRequest request = CasterRequestOf(bridge, kTimeoutSeconds);
    // An NTRIP request needs the password, so an unknown one stops the test before any connection
    // is tried.
    if (request.ntrip && !bridge.password.IsKnown()) {
        m_prompts.ShowMessage(MessageKind::Error,
                              QStringLiteral("No caster password is given: type it in the Password field to test "
                                             "the caster."));
        return;
    }
    LogLine(CasterTestStartText(request));
    setEnabled(false);
    setText(QStringLiteral("Testing..."));
    // A connection is made per test; the request goes with the lambda so the
    // answer is worded for the values that were tested.
    QObject::disconnect(m_probe, &CasterProbe::Finished, this, nullptr);
    connect(m_probe, &CasterProbe::Finished, this, [this, request](const CasterResult &result) {
        setText(kIdleText);
        setEnabled(true);
        const QString text = CasterResultText(request, result);
        LogLine(text);
        m_prompts.ShowMessage(Succeeded(result.kind) ? MessageKind::Information : MessageKind::Warning, text);
    });
    m_probe->Start(request);
}
