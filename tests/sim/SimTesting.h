#pragma once

// Shared by the simulator's tests: byte comparisons that print hex, and
// faults from their command-line form.

#include "HandFrames.h"
#include "sim/Faults.h"

#include <gtest/gtest.h>

#define EXPECT_BYTES(actual, expected) EXPECT_EQ((actual).toHex(' '), (expected).toHex(' '))

inline sim::FaultSpec ParsedFault(const char *text)
{
    sim::FaultSpec spec;
    QString error;
    EXPECT_TRUE(sim::FaultSpec::Parse(QLatin1String(text), spec, &error)) << qPrintable(error);
    return spec;
}
