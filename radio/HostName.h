#pragma once

#include <QString>

// A host name has at most 255 characters (the limit of a name in the DNS). A
// longer one is a pasting accident, and a message that quoted it whole would
// bury what it says; so it is quoted by its first 40 characters and its length.
constexpr int kLongestHostName = 255;

// Empty when `host` fits; otherwise "the host name \"{first 40}…\" has {n}
// characters; a host name has at most 255".
QString LongHostNameProblem(const QString &host);

// The same for the host of "tcp://HOST:PORT" or "rfc2217://HOST:PORT", as
// typed (the port may be missing or wrong); empty for any other text.
QString LongHostNameInAddress(const QString &address);
