#pragma once

#include <QString>

// A text that goes into a proposed file name (a serial number from the
// radio): path separators, "..", control characters and the characters that
// file systems refuse (<>:"/\|?*) are removed, and the rest is cut to 64
// characters, so the text can neither pick the folder nor break the name.
QString FileNameSafeText(const QString &text);

// "SN_{serial}.VexRadioConfig": the name proposed for a radio's
// configuration file, the serial number made safe as above.
QString ProposedConfigurationFileName(const QString &serialNumber);

// The folder that file dialogs start in for the last file name; empty when
// there is no last file.
QString FolderOfFile(const QString &fileName);
// The name without its folder.
QString NameOfFile(const QString &fileName);
