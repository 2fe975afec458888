#pragma once

#include "caster/CasterResult.h"

#include <QByteArray>
#include <QString>

// Text a server sent, as a message may quote it: at most 200 characters,
// escaped as a terminal needs, and with the request's password, its Base64
// form and any Authorization value written as ********. A proxy or a broken
// caster may echo the request it got, login included.
QString QuotedFromServer(const QByteArray &bytes, const CasterRequest &request);
