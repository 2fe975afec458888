#pragma once

// What a script learns from vexr-cli's exit status.
enum ExitStatus : int {
    kExitOk = 0, // done, no errors
    kExitCountedErrors = 1, // the radio run counted errors
    kExitUsage = 2, // bad command line, or a file that cannot be read or written
    // the port could not be opened (no such device, permission, in use, not a
    // serial port, a loop of links), or the radio never answered (silent,
    // garbled bytes, at another cable rate without --baud auto, programming
    // password refused)
    kExitNoRadio = 3,
    kExitFccFindings = 4, // the FCC check found something (verify; upload without --accept-fcc)
    kExitDisconnected = 5, // the device went away (unplugged) during the transfer
};
