// Download: reads the radio's whole configuration into the run's outcome.
#include "app/core/DownloadSteps.h"
#include "app/core/Workflows.h"
#include "radio/TavoRadio.h"
#include "radio/ValueTables.h"
#include "util/LogSink.h"
#include "util/TextHelpers.h"
#include "util/ShownText.h"

// Returns true without reading when the bridge was already read (c.network.enabled), or when the
// work mode is unknown or not the bridge mode. The reads lengthen the bar by their own count. A
// failed read only adds to `failed`; the run ends here only when RunStep says it must.
bool Workflows::ReadBridgeOfBridgeRadio(RadioConfiguration &c, bool unknownFails, RunOutcome &o, int &failed)
{
    const Setting<int> &mode = c.settings.workMode;
    if (c.network.enabled || !mode.IsKnown() || mode.Value() != kWorkModeNetworkBridge)
        return true;
    const std::vector<Step> steps = BridgeReadSteps(m_radio, c, unknownFails);
    ExtendProgress(static_cast<int>(steps.size()));
    for (const Step &step : steps) {
        bool ok = false;
        if (!RunStep(step, o, ok))
            return false;
        failed += ok ? 0 : 1;
    }
    return true;
}

// A Busy refusal returns before the guard is made, so the running transfer's port, progress and
// flags are left untouched.
RunOutcome Workflows::Download(const RunTarget &target, const DownloadOptions &options)
{
    RunOutcome o;
    o.kind = RunKind::Download;
    o.port = target.port;
    o.baud = target.baud;
    if (m_running) {
        o.ending = RunEnding::Busy;
        return o;
    }
    RunGuard guard(*this);
    StatusLine(QStringLiteral("Download from radio..."));
    RadioConfiguration &c = o.configuration;
    const std::vector<Step> steps = DownloadSteps(m_radio, c, options.networkBridge);
    // Two steps for opening and waking, plus one for each read step; the bridge reads found to be
    // needed later extend this.
    StartProgress(2 + static_cast<int>(steps.size()));
    return RunExchanges(o, [&] {
        if (!OpenAndWake(target, o))
            return;
        for (const Step &step : steps) {
            if (!RunStep(step, o))
                return;
        }
        int bridgeFailures = 0;
        if (!ReadBridgeOfBridgeRadio(c, true, o, bridgeFailures))
            return;
        // Done only with no error at all, wake retries and bridge reads included; any counted
        // error gives DoneWithErrors.
        o.ending = o.errors == 0 ? RunEnding::Done : RunEnding::DoneWithErrors;
    });
}
