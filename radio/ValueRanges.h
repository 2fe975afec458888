#pragma once

// The values the radio's byte registers take. The writers refuse anything
// outside them, and the configuration check names it before a port opens,
// so both read the same bounds from here.
constexpr int kHighestChannelNumber = 199;
constexpr int kHighestCallSignInterval = 255; // one byte of minutes
constexpr int kHighestWorkMode = 4;
constexpr int kFirstProtocol = 1;
constexpr int kLastProtocol = 10;
constexpr int kHighestPowerLevel = 2;
constexpr int kHighestRateIndex = 4;
constexpr int kHighestServerType = 1; // 0 TCP, 1 NTRIP
