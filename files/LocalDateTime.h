#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

// A moment as files and listings show it: the locale's short date with the
// full year, a blank, the long time without a zone ("12/8/2021 3:45:12 PM" in
// English (United States), "08.12.2021 15:45:12" in German). Every kind of
// blank comes out as a plain space, so the text survives a one-byte file.
QString LocalDateTimeText(const QDateTime &moment, const QLocale &locale);
