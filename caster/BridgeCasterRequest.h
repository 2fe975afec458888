#pragma once

#include "caster/CasterProbe.h"
#include "config/RadioConfiguration.h"

// The request a radio with these bridge values would send its caster, to
// be tried from this computer first. The values must have passed the bridge
// check; an absent password is sent as none.
CasterRequest CasterRequestOf(const NetworkBridge &bridge, int timeoutSeconds);

// "Testing NTRIP caster {host}:{port}, mount point {mount}..." or "Testing
// TCP server {host}:{port}...", said as a test starts.
QString CasterTestStartText(const CasterRequest &request);
