#pragma once

// What a script learns from vexr-cli's exit status.
enum ExitStatus : int {
    kExitOk = 0,            // done, no errors
    kExitCountedErrors = 1, // the radio run counted errors
    kExitUsage = 2,         // bad command line, or a file that cannot be read or written
    kExitNoRadio = 3,       // the port could not be opened, or the radio never answered
    kExitFccFindings = 4,   // the FCC check found something (verify; upload without --accept-fcc)
};
